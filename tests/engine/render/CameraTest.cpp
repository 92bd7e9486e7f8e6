// Camera projection: screen points and world points convert both ways, the view's centre is straight
// ahead, and rays through a screen point pass through what is drawn there.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

using namespace engine;

namespace {

// The fixture sets up a 540 by 960 screen and one tagged camera, moved and turned away from the
// axes; the tests then project points through it and compare within small tolerances. Screen
// points carry the depth ahead of the camera in z, which is what lets a projection be undone. The
// last test adds a second camera to check how the main one is chosen.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A new fixture, with its own runtime, is built for each test, so disabling the camera in one does
// not affect another.
struct CameraFixture : ::testing::Test {
    Runtime runtime;
    Camera* camera = nullptr;
    void SetUp() override {
        RenderWorld::Of(runtime).SetScreenSize(540, 960);
        GameObject& go = runtime.CreateGameObject("Main Camera");
        go.setTag("MainCamera");
        // Turning about two axes exposes swapped axes or wrong signs that an unrotated camera
        // would hide.
        go.transform().SetPositionAndRotation({3, 4, -10}, Quat::Euler(20, 30, 0));
        camera = &go.AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(CameraFixture, WorldAndScreenPointsRoundTrip) {
    const Vector3 points[] = {{0, 0, 0}, {5, -2, 20}, {-8, 10, 50}, {3.5f, 4.2f, -8.0f}};
    for (const Vector3& world : points) {
        SCOPED_TRACE(world.x);
        const Vector3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
        const Ray ray = camera->ScreenPointToRay(screen);
        // With a unit direction, the dot product is the distance along the ray to the point
        // nearest `world`, so GetPoint lands on `world` only if the ray passes through it.
        const float along = glm::dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
    }
}

TEST_F(CameraFixture, AheadIsTheScreenCentreAndRightAndUpKeepTheirSides) {
    const Transform& t = camera->transform();
    const Vector3 ahead = camera->WorldToScreenPoint(t.position() + t.forward() * 10.0f);
    ExpectNear(ahead, {270, 480, 10}, 1e-3f);
    const Vector3 right = camera->WorldToScreenPoint(t.position() + t.forward() * 10.0f + t.right());
    const Vector3 up = camera->WorldToScreenPoint(t.position() + t.forward() * 10.0f + t.up());
    EXPECT_GT(right.x, 270.0f);
    EXPECT_NEAR(right.y, 480.0f, 1e-3f);
    EXPECT_GT(up.y, 480.0f);
    // A 60-degree vertical field: the top edge of the screen is tan(30°) × depth above the centre.
    const Vector3 top = camera->WorldToScreenPoint(t.position() + t.forward() * 10.0f + t.up() * (10.0f * std::tan(glm::radians(30.0f))));
    // At depth 10 that is 10 × 0.577 = 5.77 units up, which adds half the height to the centre:
    // 480 + 480 = 960. Screen y therefore grows upwards.
    EXPECT_NEAR(top.y, 960.0f, 1e-2f);
}

TEST_F(CameraFixture, MainIsTheEnabledCameraTaggedMainCamera) {
    GameObject& other = runtime.CreateGameObject("Other");
    // This camera has no tag but sorts first, so choosing the front of the list as main would fail
    // here.
    other.AddComponent<Camera>().depth = -1.0f;
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(RenderWorld::Of(runtime).cameras().front(), other.GetComponent<Camera>()) << "lowest depth first";
    camera->setEnabled(false);
    // There is no fallback to the other camera, so callers must expect null.
    EXPECT_EQ(Camera::main(), nullptr);
}
