// Virtual cameras: follow offsets in their binding axes, damping, aim, extensions at the body stage, and the
// noise stage (gain 0 is still, shake in camera-local axes, never fed back into tracking).
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/VectorMath.h"
#include "../core/RuntimeFixture.h"

using namespace engine;

namespace {

// A hero followed by a single camera, so the brain shows that camera without blending. The
// references depend on one another in the order they are declared: each object has to come before
// the component added to it.
struct Tracking : ::testing::Test, enginetest::RuntimeFixture {
    GameObject& mainCamera = runtime.CreateGameObject("Main Camera");
    CameraBrain& brain = mainCamera.AddComponent<CameraBrain>();
    GameObject& hero = runtime.CreateGameObject("Hero");
    GameObject& camObject = runtime.CreateGameObject("Run");
    VirtualCamera& cam = camObject.AddComponent<VirtualCamera>();
    Tracking() {
        cam.setFollow(&hero.transform());
        cam.body().followOffset = {0.0f, 2.0f, -5.0f};
        // Without damping the camera reaches its goal in one frame, so tests can expect exact
        // positions. Those about lag set their own.
        cam.body().damping = Vector3{0.0f};
    }
    // The final position includes noise, while the camera's rawPosition does not. The noise tests
    // measure the difference between the two.
    Vector3 Output() const { return brain.outputState().finalPosition(); }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(Tracking, TheOffsetIsReadInTheBindingAxes) {
    // The hero faces +x (a quarter turn right) and leans forward; the offset (0, 2, -5) follows accordingly.
    hero.transform().setPosition({1.0f, 0.0f, 1.0f});
    // This yaw turns +z onto +x, so the 5 units behind the hero point along -x. From (1, 0, 1)
    // that gives (-4, 2, 1), while the world-space offset is simply added and gives (1, 2, -4).
    hero.transform().setRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
    struct Row {
        CameraBindingMode mode;
        Vector3 expected;
    } rows[] = {
        {CameraBindingMode::WorldSpace, {1.0f, 2.0f, -4.0f}},
        {CameraBindingMode::TargetSpace, {-4.0f, 2.0f, 1.0f}},
        {CameraBindingMode::TargetYaw, {-4.0f, 2.0f, 1.0f}},
    };
    // The same camera goes through all modes in turn. This works because zero damping leaves
    // nothing of the previous mode's position.
    for (const Row& r : rows) {
        cam.body().bindingMode = r.mode;
        StepFrames(1);
        ExpectNear(Output(), r.expected);
    }
    // Pitch: target space tilts the offset, the yaw-only binding keeps the camera level.
    hero.transform().setRotation(Quat::Euler(30.0f, 90.0f, 0.0f));
    cam.body().bindingMode = CameraBindingMode::TargetYaw;
    StepFrames(1);
    ExpectNear(Output(), {-4.0f, 2.0f, 1.0f});
    cam.body().bindingMode = CameraBindingMode::TargetSpace;
    StepFrames(1);
    // The pitch of 30 degrees swings the 5 units behind the hero through a height of 5 * sin 30 =
    // 2.5. The check takes the absolute difference, so it asks for a clear tilt without fixing its
    // direction.
    EXPECT_GT(std::abs(Output().y - 2.0f), 0.5f);
}

// Damping is the time in seconds after which 1% of the distance is left, set for each axis on its
// own.
TEST_F(Tracking, DampingClosesNinetyNinePercentInItsTimePerAxis) {
    cam.body().damping = {1.0f, 0.0f, 1.0f};
    cam.body().bindingMode = CameraBindingMode::WorldSpace;
    StepFrames(1);   // the first update lands on the target
    ExpectNear(Output(), {0.0f, 2.0f, -5.0f});
    hero.transform().setPosition({10.0f, 4.0f, 0.0f});
    StepFrames(1);
    // One frame leaves exp(-ln 100 / 60), about 0.926, of the 10 units, so x has moved by about
    // 0.74.
    EXPECT_NEAR(Output().x, 10.0f * (1.0f - std::exp(-std::log(100.0f) / 60.0f)), 1e-3f);
    EXPECT_NEAR(Output().y, 6.0f, 1e-4f);   // no damping on y
    // Together with the frame above these are 60, a full second: 1% of 10 is left and x is 9.9.
    StepFrames(59);
    EXPECT_NEAR(Output().x, 9.9f, 1e-2f);
    // Re-enabling forgets the lag.
    hero.transform().setPosition({-10.0f, 4.0f, 0.0f});
    // No frame runs between the two calls, yet the next update must land on the target like a
    // first one, instead of trailing in from x = 9.9.
    camObject.SetActive(false);
    camObject.SetActive(true);
    StepFrames(1);
    EXPECT_NEAR(Output().x, -10.0f, 1e-4f);
}

TEST_F(Tracking, AimLooksAtTheTargetOrKeepsTheCamerasRotation) {
    auto& boss = runtime.CreateGameObject("Boss");
    // The boss is at the camera's own height and straight ahead of (0, 2, -5), so the aim must be
    // exactly +z.
    boss.transform().setPosition({0.0f, 2.0f, 20.0f});
    cam.setLookAt(&boss.transform());
    StepFrames(1);
    const Vector3 forward = brain.outputState().finalOrientation() * kVectorForward;
    ExpectNear(forward, kVectorForward);

    // The boss is now level with the camera and directly to its right, a turn of 90 degrees.
    boss.transform().setPosition({25.0f, 2.0f, -5.0f});
    cam.aim().damping = 0.5f;
    StepFrames(1);
    const Vector3 lagging = brain.outputState().finalOrientation() * kVectorForward;
    // A forward z above 0.5 means that less than 60 of the 90 degrees have been turned after one
    // frame.
    EXPECT_GT(lagging.z, 0.5f);   // still turning
    // A full second is twice the aim's damping time, which leaves far less than the tolerance.
    StepFrames(60);
    ExpectNear(brain.outputState().finalOrientation() * kVectorForward, kVectorRight, 1e-2f);

    // Without a target the view takes the camera object's own rotation. It arrives in a single
    // frame although the aim damping is still 0.5.
    cam.setLookAt(nullptr);
    camObject.transform().setRotation(Quat::Euler(0.0f, -90.0f, 0.0f));
    StepFrames(1);
    ExpectNear(brain.outputState().finalOrientation() * kVectorForward, -kVectorRight);
}

// Replaces x after the body stage and leaves the other stages alone, so the result tells whether
// aiming starts from the changed position.
class HoldX : public CameraExtension {
public:
    void PostPipelineStage(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        if (stage == CameraStage::Body) state.rawPosition.x = 10.0f;
    }
};

TEST_F(Tracking, AnExtensionAtTheBodyStageMovesTheCameraBeforeItAims) {
    camObject.AddComponent<HoldX>();
    auto& boss = runtime.CreateGameObject("Boss");
    boss.transform().setPosition({10.0f, 2.0f, 20.0f});
    cam.setLookAt(&boss.transform());
    // Following alone would put the camera at x = 3, from where the boss at x = 10 lies off to the
    // right. Only an aim computed from the held x = 10 looks straight along +z.
    hero.transform().setPosition({3.0f, 0.0f, 0.0f});
    StepFrames(1);
    ExpectNear(Output(), {10.0f, 2.0f, -5.0f});
    ExpectNear(brain.outputState().finalOrientation() * kVectorForward, kVectorForward);
}

// One layer on the camera's sideways axis: frequency 2, amplitude 1, not constant. The other axes
// keep their defaults, so movement on them would mean that the axes were mixed up.
std::shared_ptr<NoiseProfile> SidewaysShake() {
    auto p = std::make_shared<NoiseProfile>();
    NoiseParams3 layer;
    layer.x = {2.0f, 1.0f, false};
    p->positionNoise.push_back(layer);
    return p;
}

TEST_F(Tracking, NoiseShakesInCameraAxesAndNeverFeedsBackIntoTracking) {
    camObject.transform().setRotation(Quat::Euler(0.0f, 90.0f, 0.0f));   // no look-at: it keeps this turn,
                                                                         // so its right is the world's -z
    auto& noise = camObject.AddComponent<CameraNoise>();
    noise.setNoiseProfile(SidewaysShake());
    StepFrames(1);
    // The hero stands still, so the raw position must stay at this value for the rest of the test.
    const Vector3 raw = cam.state().rawPosition;
    float largest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        const Vector3 shake = Output() - raw;
        // The quarter turn maps the camera's right onto world z. Shake on world x or y would mean
        // that the noise was applied in the wrong axes.
        EXPECT_NEAR(shake.x, 0.0f, 1e-4f);
        EXPECT_NEAR(shake.y, 0.0f, 1e-4f);
        largest = std::max(largest, std::abs(shake.z));
        ExpectNear(camObject.transform().position(), raw);   // tracking sees the raw position only
        ExpectNear(cam.state().rawPosition, raw);
    }
    // Without this check the loop above would also pass if no noise were applied at all.
    EXPECT_GT(largest, 0.01f);

    noise.SetAmplitudeGain(0.0f);
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        // The tolerance is a hundred times tighter than above, since a gain of 0 has to remove the
        // shake and not just make it small.
        ExpectNear(Output(), raw, 1e-6f);
    }
}

TEST_F(Tracking, FrequencyGainSpeedsUpNoiseTimeAndOrientationNoiseTurnsTheView) {
    auto profile = std::make_shared<NoiseProfile>();
    NoiseParams3 turn;
    turn.y = {1.0f, 10.0f, true};   // a steady +-5 degree sway about the camera's up
    profile->orientationNoise.push_back(turn);
    auto& noise = camObject.AddComponent<CameraNoise>();
    noise.setNoiseProfile(profile);
    noise.SetFrequencyGain(0.0f);   // noise time stands still: a fixed turn
    // The orientation taken after these frames is the reference. Frames that follow must not
    // change it while noise time stands still.
    StepFrames(2);
    const Quaternion a = brain.outputState().finalOrientation();
    StepFrames(10);
    EXPECT_LT(Quat::Angle(a, brain.outputState().finalOrientation()), 1e-3f);
    // An amplitude of 10 spans the whole swing, so the view may lie at most 5 degrees from the raw
    // orientation, which is free of noise.
    EXPECT_LE(Quat::Angle(cam.state().rawOrientation, a), 5.0f + 1e-3f);
    noise.SetFrequencyGain(1.0f);
    // 15 frames are 0.25 s, a quarter of a cycle at frequency 1 and gain 1.
    StepFrames(15);   // a quarter of a cycle later the sway has moved
    EXPECT_GT(Quat::Angle(a, brain.outputState().finalOrientation()), 1.0f);
}

TEST(NoiseProfileJson, LoadsLayersAndNamesBadEntries) {
    auto p = LoadNoiseProfile("shake", R"({"position": [{"x": {"frequency": 2, "amplitude": 0.5}}],
                                           "orientation": [{"z": {"frequency": 1, "amplitude": 3, "constant": true}}]})");
    ASSERT_EQ(p->positionNoise.size(), 1u);
    EXPECT_EQ(p->positionNoise[0].x.frequency, 2.0f);
    // An axis the JSON does not mention gets amplitude 0 and so adds no shake.
    EXPECT_EQ(p->positionNoise[0].y.amplitude, 0.0f);
    EXPECT_TRUE(p->orientationNoise[0].z.constant);
    try {
        LoadNoiseProfile("shake", R"({"position": [{"y": {"amplitude": "big"}}]})");
        // Reached only if the load did not throw, which must count as a failure here.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        // The whole text is compared, so the profile's name, the layer's index, the axis and the
        // field all belong to what callers can rely on.
        EXPECT_STREQ(e.what(), "NoiseProfile 'shake' - position[0].y: \"amplitude\" must be a number");
    }
}

}  // namespace
