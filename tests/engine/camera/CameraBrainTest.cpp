// The camera brain: live camera choice and blend weights over frames, custom blends, backing out of a blend,
// first activation as a cut, and when activation events are raised.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "../core/RuntimeFixture.h"

using namespace engine;

namespace {

// One step of the fixture. The frame counts below rest on it: 30 frames are half a second and 120
// are the whole default blend.
constexpr float kFrame = 1.0f / 60.0f;
// The expected weight is worked out from the blend's progress u, from 0 to 1, and not taken from
// the brain's own blend code.
float EaseInOut(float u) { return Mathf::SmoothStep(0.0f, 1.0f, u); }

// A running scene with a brain on the main camera. The members are initialised in the order they
// are declared, so mainCamera must stay above brain. The pointers in cams do not own their
// cameras: once a test destroys one, its entry must not be used again.
struct Rig : enginetest::RuntimeFixture {
    GameObject& mainCamera = runtime.CreateGameObject("Main Camera");
    CameraBrain& brain = mainCamera.AddComponent<CameraBrain>();
    std::vector<VirtualCamera*> cams;
    // Cameras A, B, C... enabled in order, each standing at x = 10 * its index.
    void Make(const std::vector<int>& priorities) {
        // Since the cameras are enabled in index order, the last one made is the most recent and
        // wins a tie in priority.
        for (size_t i = 0; i < priorities.size(); ++i) {
            auto& go = runtime.CreateGameObject(std::string(1, char('A' + i)));
            // The spacing of 10 makes the output's x readable as progress: between A and B, x = 5
            // is a weight of one half.
            go.transform().setPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
            auto& cam = go.AddComponent<VirtualCamera>();
            cam.setPriority(priorities[i]);
            cams.push_back(&cam);
        }
    }
    // Gives the name "none" when no camera is live, so rows and checks can compare plain text.
    std::string Live() const {
        VirtualCamera* c = brain.activeVirtualCamera();
        return c ? c->gameObject().name() : "none";
    }
};

// One scenario: the cameras and time settings before the first frame, a change, and the live
// camera and weight expected some frames later. A weight of 1 means that no blend is running.
struct LiveRow {
    const char* name;
    std::vector<int> priorities;
    float timeScale;
    bool ignoreTimeScale;
    std::function<void(std::vector<VirtualCamera*>&)> change;   // after the first frame
    int frames;                                                 // frames run after the change
    const char* live;
    float weight;
};

class LiveCamera : public ::testing::TestWithParam<LiveRow> {};

// The first frame settles on a camera before the change is made, so a switch caused by the change
// is a real handover and not a first activation.
TEST_P(LiveCamera, FollowsPrioritiesEnableOrderAndTime) {
    const LiveRow& row = GetParam();
    Rig rig;
    rig.Make(row.priorities);
    rig.brain.setIgnoreTimeScale(row.ignoreTimeScale);
    Time::setTimeScale(row.timeScale);
    rig.StepFrames(1);
    // Rows without a change leave the function empty, and calling an empty std::function throws.
    if (row.change) row.change(rig.cams);
    rig.StepFrames(row.frames);
    EXPECT_EQ(rig.Live(), row.live);
    EXPECT_NEAR(rig.brain.blendWeight(), row.weight, 1e-4f);
}

// The frame that starts a blend already counts towards it, so one frame of the 2 s default has a
// progress of (1/60) / 2. After 30 frames progress is 0.25 and the eased weight 3 * 0.0625 - 2 *
// 0.015625 = 0.15625. The row for the blend's end runs 121 frames, one more than the 120 needed,
// so that rounding in the summed time cannot matter. At time scale 0 the new camera is live at
// once but stays at weight 0.
INSTANTIATE_TEST_SUITE_P(
    CameraBrain, LiveCamera,
    ::testing::Values(
        LiveRow{"HighestPriorityWinsAndTheFirstIsACut", {10, 20, 5}, 1.0f, false, {}, 0, "B", 1.0f},
        LiveRow{"NegativePrioritiesCompareToo", {-5, -1}, 1.0f, false, {}, 0, "B", 1.0f},
        LiveRow{"TieGoesToTheMostRecentlyEnabled", {10, 10}, 1.0f, false, {}, 0, "B", 1.0f},
        LiveRow{"PrioritizeWinsTheTieAndBlends", {10, 10}, 1.0f, false, [](auto& c) { c[0]->Prioritize(); }, 1, "A",
                EaseInOut(kFrame / 2.0f)},
        LiveRow{"ReenablingMakesACameraTheMostRecent", {10, 10}, 1.0f, false,
                [](auto& c) {
                    // Off and on again with no frame in between is enough to renew the camera's
                    // place in the enable order, so A now wins the tie against B.
                    c[0]->setEnabled(false);
                    c[0]->setEnabled(true);
                },
                1, "A", EaseInOut(kFrame / 2.0f)},
        LiveRow{"APriorityEditDoesNotReorderTies", {5, 10}, 1.0f, false, [](auto& c) { c[0]->setPriority(10); }, 1, "B", 1.0f},
        LiveRow{"DefaultBlendIsEaseInOutOverTwoSeconds", {10, 5}, 1.0f, false, [](auto& c) { c[1]->setPriority(20); }, 60,
                "B", EaseInOut(0.5f)},
        LiveRow{"TheBlendEndsAfterTwoSeconds", {10, 5}, 1.0f, false, [](auto& c) { c[1]->setPriority(20); }, 121, "B", 1.0f},
        LiveRow{"BlendsFreezeAtTimeScaleZero", {10, 5}, 0.0f, false, [](auto& c) { c[1]->setPriority(20); }, 30, "B", 0.0f},
        LiveRow{"IgnoreTimeScaleKeepsBlending", {10, 5}, 0.0f, true, [](auto& c) { c[1]->setPriority(20); }, 30, "B",
                EaseInOut(0.25f)},
        LiveRow{"SwitchingOffTheLiveCameraHandsOver", {20, 10}, 1.0f, false,
                [](auto& c) { c[0]->gameObject().SetActive(false); }, 30, "B", EaseInOut(0.25f)}),
    [](const auto& info) { return std::string(info.param.name); });

// An entry naming both cameras beats a wildcard wherever it stands in the list. Between entries of
// the same kind the earlier one wins.
TEST(CameraBlendLookup, PicksTheClosestEntryByName) {
    const CameraBlendDefinition fallback(CameraBlendStyle::EaseInOut, 2.0f);
    const std::string any(kAnyCamera);
    // The exact entry stands after a wildcard that also matches Run to Boss, and the pair from any
    // camera to Boss appears twice with different times. Reordering the list would take away what
    // the rows below check.
    const std::vector<CustomCameraBlend> list = {
        {any, "Boss", {CameraBlendStyle::Linear, 1.0f}},
        {"Run", any, {CameraBlendStyle::HardIn, 3.0f}},
        {"Run", "Boss", {CameraBlendStyle::Cut, 0.0f}},
        {any, "Boss", {CameraBlendStyle::EaseOut, 9.0f}},
        {any, any, {CameraBlendStyle::HardOut, 4.0f}},
    };
    struct Row {
        const char *from, *to;
        CameraBlendStyle style;
        float time;
    } rows[] = {
        {"Run", "Boss", CameraBlendStyle::Cut, 0.0f},       // exact beats wildcards
        {"Start", "Boss", CameraBlendStyle::Linear, 1.0f},  // any-to-this, first entry wins
        {"Run", "Wall", CameraBlendStyle::HardIn, 3.0f},    // this-to-any
        {"Start", "Wall", CameraBlendStyle::HardOut, 4.0f}, // any-to-any
    };
    for (const Row& r : rows) {
        const CameraBlendDefinition& d = FindCameraBlend(list, fallback, r.from, r.to);
        EXPECT_EQ(d.style, r.style) << r.from << " -> " << r.to;
        EXPECT_EQ(d.time, r.time) << r.from << " -> " << r.to;
    }
    // With an empty list there is not even a wildcard to match, so the fallback and its 2 s come
    // back.
    EXPECT_EQ(FindCameraBlend({}, fallback, "A", "B").time, 2.0f);
}

TEST(CameraBlendCurves, StartAtZeroEndAtOneAndKeepTheirShape) {
    using S = CameraBlendStyle;
    // Custom is left out because its shape comes from the curve it is given; it is checked on its
    // own below.
    for (S s : {S::EaseInOut, S::EaseIn, S::EaseOut, S::HardIn, S::HardOut, S::Linear}) {
        const CameraBlendDefinition d(s, 1.0f);
        EXPECT_NEAR(d.Weight(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(d.Weight(1.0f), 1.0f, 1e-6f);
        // Compares each point with the one 0.05 before it, so a curve that dips anywhere along
        // these steps fails. The small allowance is for rounding.
        for (float u = 0.05f; u < 1.0f; u += 0.05f) EXPECT_LE(d.Weight(u - 0.05f), d.Weight(u) + 1e-6f);
    }
    EXPECT_NEAR(CameraBlendDefinition(S::HardIn, 1.0f).Weight(0.5f), 0.125f, 1e-6f);    // u^3
    EXPECT_NEAR(CameraBlendDefinition(S::HardOut, 1.0f).Weight(0.5f), 0.875f, 1e-6f);   // 1 - (1 - u)^3
    CameraBlendDefinition custom(S::Custom, 1.0f);
    // The line runs from -1 to 2, so it gives -0.7 at 0.1 and 1.7 at 0.9. Weight must clamp these
    // to 0 and 1, or a custom curve could push the view beyond either camera.
    custom.customCurve = AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 2.0f);
    EXPECT_EQ(custom.Weight(0.1f), 0.0f);
    EXPECT_EQ(custom.Weight(0.9f), 1.0f);
}

// A blend of 2 s that is reversed after 0.5 s takes 0.5 s to return, not the full 2 s.
TEST(CameraBrainBlends, BackingOutTakesAsLongAsTheBlendHadRun) {
    Rig rig;
    rig.Make({10, 5});
    rig.StepFrames(1);
    rig.cams[1]->setPriority(20);
    rig.StepFrames(30);   // half a second into A -> B
    ASSERT_TRUE(rig.brain.isBlending());
    // Both values must be read before the priority changes, since the next frame replaces this
    // blend with the one leading back.
    const float spent = rig.brain.timeInBlend();
    const float outX = rig.brain.outputState().finalPosition().x;
    // B drops below A's 10 again, which makes A the live camera while the view is still on its way
    // to B.
    rig.cams[1]->setPriority(5);
    rig.StepFrames(1);
    EXPECT_EQ(rig.Live(), "A");
    EXPECT_FLOAT_EQ(rig.brain.blendDuration(), spent);
    EXPECT_EQ(rig.brain.blendingFrom(), nullptr);   // from where the view had got to
    // At progress 0.25 the view was at about x = 1.56. One frame into the return it must have left
    // that point without having jumped to A at x = 0.
    EXPECT_LT(rig.brain.outputState().finalPosition().x, outX);
    EXPECT_GT(rig.brain.outputState().finalPosition().x, 0.0f);
    // With the frame above this makes 29 of the 30 frames the return lasts, so it must still be
    // blending. The next step is the thirtieth and ends it.
    rig.StepFrames(28);
    EXPECT_TRUE(rig.brain.isBlending());
    rig.StepFrames(1);
    EXPECT_FALSE(rig.brain.isBlending());
    EXPECT_FLOAT_EQ(rig.brain.outputState().finalPosition().x, 0.0f);
}

TEST(CameraBrainBlends, AnOutgoingCameraSwitchedOffStillShapesItsBlend) {
    Rig rig;
    rig.Make({20, 10});
    // A linear blend of one second makes the weight equal to the seconds elapsed, so 30 frames
    // give exactly one half.
    rig.brain.setDefaultBlend({CameraBlendStyle::Linear, 1.0f});
    rig.StepFrames(1);
    rig.cams[0]->gameObject().SetActive(false);
    rig.StepFrames(30);
    // The camera is switched off but still exists, so the brain goes on naming it as the source
    // and taking its position into the blend.
    EXPECT_EQ(rig.brain.blendingFrom(), rig.cams[0]);
    EXPECT_NEAR(rig.brain.outputState().finalPosition().x, 5.0f, 1e-3f);   // halfway from A (x 0) to B (x 10)
    // The brain also writes its output to the transform of the object it sits on.
    EXPECT_NEAR(rig.mainCamera.transform().position().x, 5.0f, 1e-3f);
}

// Unlike a camera that is switched off, a destroyed one cannot supply a state any more, so the
// blend starts from the last view and names no source camera.
TEST(CameraBrainBlends, ADestroyedLiveCameraHandsOverFromTheLastView) {
    Rig rig;
    rig.Make({20, 10});
    rig.brain.setDefaultBlend({CameraBlendStyle::Linear, 1.0f});
    rig.StepFrames(1);
    // Destroy is deferred to the end of the frame, which is why the first step below still shows
    // A.
    rig.runtime.Destroy(rig.cams[0]->gameObject());
    rig.StepFrames(1);   // A still stands this frame; it is torn down at the frame's end
    EXPECT_FLOAT_EQ(rig.brain.outputState().finalPosition().x, 0.0f);
    rig.StepFrames(30);
    EXPECT_EQ(rig.Live(), "B");
    EXPECT_EQ(rig.brain.blendingFrom(), nullptr);
    // One frame moves the view by 10 / 60, about 0.17, so the tolerance of 0.2 allows for the
    // handover falling one frame earlier or later.
    EXPECT_NEAR(rig.brain.outputState().finalPosition().x, 5.0f, 0.2f);
    // This removes the camera at once, so the next frame already finds none. The blend does not
    // advance either: x stays near 5.
    rig.runtime.DestroyImmediate(rig.cams[1]->gameObject());
    rig.StepFrames(1);   // nothing left to show: the last view stays
    EXPECT_EQ(rig.Live(), "none");
    EXPECT_NEAR(rig.brain.outputState().finalPosition().x, 5.0f, 0.2f);
}

TEST(CameraBrainEvents, ActivationsAndCutsArriveInTheFrameTheLiveCameraChanges) {
    Rig rig;
    rig.Make({10, 5, 1});
    // The wildcard makes each switch to C a cut, while A to B has no entry and uses the default
    // blend.
    rig.brain.customBlends().push_back({std::string(kAnyCamera), "C", {CameraBlendStyle::Cut, 0.0f}});
    std::vector<std::string> log;
    auto name = [](VirtualCamera* c) { return c ? c->gameObject().name() : std::string("null"); };
    // Both listeners write to the same log, so it records the order of the two events as well as
    // their frames.
    auto s1 = rig.brain.onCameraActivated.Subscribe([&](VirtualCamera* in, VirtualCamera* out) {
        log.push_back(std::to_string(rig.runtime.frameCount()) + " " + name(in) + "<-" + name(out) +
                      (rig.brain.isBlending() ? " blending" : ""));
    });
    auto s2 = rig.brain.onCameraCut.Subscribe([&](CameraBrain&) { log.push_back(std::to_string(rig.runtime.frameCount()) + " cut"); });

    rig.StepFrames(3);
    rig.cams[1]->setPriority(20);
    rig.StepFrames(3);
    rig.cams[2]->setPriority(30);
    rig.StepFrames(1);
    // Three frames precede each of the changes, so B arrives in frame 4 and C in frame 7. The 2 s
    // blend to B is still running by then, and the cut ends it: the line for C does not say
    // "blending". A first activation has no outgoing camera and counts as a cut, and the
    // activation comes before the cut event.
    EXPECT_EQ(log, (std::vector<std::string>{"1 A<-null", "1 cut", "4 B<-A blending", "7 C<-B", "7 cut"}));
}

TEST(CameraBrainEvents, AListenerCanPrepareTheIncomingCameraForItsFirstFrame) {
    Rig rig;
    rig.Make({10});
    // The event must be raised before the brain takes the incoming camera's state for the frame.
    // Otherwise the lens set here would show up one frame late.
    auto sub = rig.brain.onCameraActivated.Subscribe([](VirtualCamera* in, VirtualCamera*) {
        in->setLens({30.0f, 0.1f, 500.0f});
    });
    rig.StepFrames(1);
    EXPECT_EQ(rig.brain.outputState().lens.fieldOfView, 30.0f);
    EXPECT_EQ(rig.brain.outputState().lens.farClipPlane, 500.0f);
}

}  // namespace
