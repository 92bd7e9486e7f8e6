// Level scenery and road pieces on scene objects: scrolling with wrap-around, facing the main camera,
// pinning a camera's x, road frames that follow the spline object's transform, and spike copies.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/RuntimeFixture.h"
#include "engine/render/Camera.h"
#include "game/levels/InfiniteScroller.h"
#include "game/levels/LockCameraX.h"
#include "game/levels/LookAtLevelCamera.h"
#include "game/track/BezierSpline.h"
#include "game/track/SpikeField.h"

namespace Tolvane {

// Writes the component's fields directly. A specialisation has to be declared in a namespace that
// encloses its template, which is why Tolvane is reopened here.
template <>
struct EditorValues<InfiniteScroller> {
    static void Set(InfiniteScroller& s, std::vector<engine::Ref<engine::GameObject>> transforms, float speed,
                    float localDistance) {
        s.m_transforms = std::move(transforms);
        s.m_speed = speed;
        s.m_localDistance = localDistance;
    }
};

template <>
struct EditorValues<LockCameraX> {
    static void SetX(LockCameraX& l, float x) { l.m_XPosition = x; }
};

template <>
struct EditorValues<LookAtLevelCamera> {
    static void SetReversed(LookAtLevelCamera& l, bool reversed) { l.m_reversed = reversed; }
};

}  // namespace Tolvane

using namespace Tolvane;
using engine::Vector3;

namespace {

// Compares with a tolerance, since turns built from Euler angles leave small sine and cosine
// rounding in the results.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Scenery : ::testing::Test, enginetest::RuntimeFixture {};

}  // namespace

// At 30 units per second one frame of 1/60 s moves the cloud 0.5. The direction comes from the
// cloud's own rotation, while the wrap looks at its local x.
TEST_F(Scenery, ScrollersMoveAlongTheirOwnRightAxisAndWrapAtTheDistance) {
    auto& root = runtime.CreateGameObject("Scroller");
    auto& cloud = runtime.CreateGameObject("Cloud", &root.transform());
    // With the move turned onto z, x stays at 9.5 and the wrap at 10 is not reached, so this frame
    // shows the movement alone.
    cloud.transform().setLocalRotation(engine::Quat::Euler(0, -90, 0));   // right axis along +z
    cloud.transform().setLocalPosition(Vector3(9.5f, 1, 2));
    // The scroller sits on the parent and moves the objects in its list; 10 is the local distance
    // at which they wrap.
    EditorValues<InfiniteScroller>::Set(root.AddComponent<InfiniteScroller>(), {cloud}, 30.0f, 10.0f);
    StepFrames(1);   // half a unit along +z
    ExpectNear(cloud.transform().localPosition(), {9.5f, 1, 2.5f});

    // Now the right axis is +x, so the same half unit brings x from 9.5 to exactly 10, which
    // already counts as reaching the limit.
    cloud.transform().setLocalRotation(engine::IdentityRotation());
    StepFrames(1);   // reaches x 10: back to −10, y and z kept
    ExpectNear(cloud.transform().localPosition(), {-10.0f, 1, 2.5f});
}

// All the objects stand at the origin, so the facing can only come from the camera's rotation: a
// sign's forward is the opposite of the camera's, and a reversed one shares it.
TEST_F(Scenery, BillboardsFaceTheMainCameraOrAwayWhenReversed) {
    auto& cameraObject = runtime.CreateGameObject("Camera");
    // The tag is what marks this camera as the main one.
    cameraObject.setTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().setRotation(engine::Quat::Euler(0, 90, 0));   // looking along +x
    auto& facing = runtime.CreateGameObject("Sign").AddComponent<LookAtLevelCamera>();
    auto& reversedObject = runtime.CreateGameObject("Back");
    // The object sleeps while the component is added and its flag set, so the flag is in place
    // before the component first wakes.
    reversedObject.SetActive(false);
    auto& reversed = reversedObject.AddComponent<LookAtLevelCamera>();
    EditorValues<LookAtLevelCamera>::SetReversed(reversed, true);
    reversedObject.SetActive(true);
    StepFrames(1);
    ExpectNear(facing.transform().forward(), {-1, 0, 0});
    ExpectNear(reversed.transform().forward(), {1, 0, 0});
}

// The follow offset gives y 0 + 2 = 2 and z 7 − 5 = 2, and the lock replaces x with −4. The
// position is thus the same for both hero places, and only the aim changes.
TEST_F(Scenery, ALockedRunCameraFollowsTheCharacterOnItsOwnXAndAimsFromThere) {
    auto& mainCamera = runtime.CreateGameObject("Main Camera");
    auto& brain = mainCamera.AddComponent<engine::CameraBrain>();
    auto& hero = runtime.CreateGameObject("Hero");
    auto& camObject = runtime.CreateGameObject("CM run");
    auto& cam = camObject.AddComponent<engine::VirtualCamera>();
    cam.setFollow(&hero.transform());
    cam.setLookAt(&hero.transform());
    cam.body().followOffset = {0.0f, 2.0f, -5.0f};
    // Without damping the camera reaches its target within the single frame that each case steps.
    cam.body().damping = Vector3{0.0f};
    EditorValues<LockCameraX>::SetX(camObject.AddComponent<LockCameraX>(), -4.0f);

    for (float heroX : {3.0f, -1.0f}) {
        hero.transform().setPosition({heroX, 0.0f, 7.0f});
        StepFrames(1);
        ExpectNear(brain.outputState().finalPosition(), {-4.0f, 2.0f, 2.0f});
        // The aim runs after the lock: the camera looks at the character from the locked place.
        const Vector3 towards = glm::normalize(Vector3(heroX + 4.0f, -2.0f, 5.0f));
        // Turning the forward axis by the final orientation gives the view direction. For the hero
        // at x 3 it runs from (−4, 2, 2) to (3, 0, 7), which is (7, −2, 5) before normalising.
        ExpectNear(brain.outputState().finalOrientation() * engine::kVectorForward, towards);
    }
}

TEST_F(Scenery, ASplineOnAnObjectTakesItsFramesFromTheObjectsTransform) {
    auto& road = runtime.CreateGameObject("Road");
    auto& spline = road.AddComponent<BezierSpline>();
    spline.Reset(20.0f);
    // The road is moved after Reset, so the spline has to apply the object's transform when it is
    // asked and not when it is built. The turn takes the road's +z to +x: distance 20 becomes (20,
    // 0, 0), plus the position (0, −10, 5).
    road.transform().SetPositionAndRotation(Vector3(0, -10, 5), engine::Quat::Euler(0, 90, 0));
    ExpectNear(spline.GetPointInWorldFromdist(20.0f), {20, -10, 5});
    ExpectNear(spline.GetRoadFrameFromDist(10.0f).point, {10, -10, 5});
    // The local frame leaves the transform out, so distance 10 is still 10 along z.
    ExpectNear(spline.GetLocalRoadFrameFromDist(10.0f).point, {0, 0, 10});
}

TEST_F(Scenery, ASpikeFieldOnAnObjectShowsOneCopyPerActiveSpikeAtItsPose) {
    auto spike = std::make_shared<engine::Template>();
    spike->name = "Spike";
    // The copies can be bare objects, as only their transforms and active flags are checked.
    spike->build = [](engine::GameObject&) {};
    BezierSpline spline;
    spline.Reset(40.0f);
    auto& field = runtime.CreateGameObject("Fire").AddComponent<SpikeField>();
    // Must be set before Configure, which is where the copies are made.
    field.m_spikeTemplate = spike;
    field.Configure(10.0f, 2.0f, 0.0f, 6.0f, spline);   // 4 spikes
    // The loop below indexes four entries, so a wrong count has to end the test here.
    ASSERT_EQ(field.spikeObjects().size(), 4u);
    for (size_t j = 0; j < 4; ++j) {
        // Copies and spikes run in parallel: entry j of one list is the pose of entry j of the
        // other.
        ExpectNear(field.spikeObjects()[j]->transform().position(), field.m_spikes[j].position);
        EXPECT_EQ(&*field.spikeObjects()[j]->transform().parent(), &field.transform());
    }
    field.Configure(10.0f, 1.0f, 0.0f, 6.0f, spline);   // 2 spikes: the other copies are hidden, not dropped
    // The list keeps its largest size, so its length is not the number of spikes in use; the first
    // two entries are active and the rest wait for a longer field.
    ASSERT_EQ(field.spikeObjects().size(), 4u);
    EXPECT_TRUE(field.spikeObjects()[1]->activeSelf());
    EXPECT_FALSE(field.spikeObjects()[2]->activeSelf());
    EXPECT_FALSE(field.spikeObjects()[3]->activeSelf());
}
