// Camera projection in the left-handed world: view, perspective and the point conversions.
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// Converts points between world, viewport and screen through the camera's own space, using the
// object's pose, the lens fields and RenderWorld's screen size. Matrices are rebuilt on each call,
// so a changed field takes effect at once. Screen conversions pass through viewport fractions, and
// a ray comes from two unprojected points. Enabling a camera registers it with RenderWorld, whose
// list main() searches.
Camera* Camera::main() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return nullptr;
    auto* world = runtime->GetSystem<RenderWorld>();
    if (!world) return nullptr;
    for (Camera* camera : world->cameras())
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

Vector4 Camera::pixelRect() const {
    const RenderWorld& world = RenderWorld::Of(runtime());
    const float w = static_cast<float>(world.screenWidth());
    const float h = static_cast<float>(world.screenHeight());
    // A rect of {0.5, 0, 0.5, 1} on a 1920 by 1080 screen gives {960, 0, 960, 1080}.
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

float Camera::aspect() const {
    const Vector4 r = pixelRect();
    // A viewport without height gets a square aspect instead of a division by zero.
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Matrix4x4 pose = glm::translate(Matrix4x4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

Matrix4x4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // With this projection clip.w equals the view depth, so it is zero in the camera's own plane.
    // Behind the camera it is negative and x and y come out mirrored; callers can tell by a
    // negative z.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Vector4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // The view-space point at depth z whose projection lands on the viewport point.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // With a 90 degree field of view, aspect 2 and depth 10, viewport x = 1 gives 1 * 1 * 2 * 10 =
    // 20 units to the right.
    const float x = (viewport.x * 2.0f - 1.0f) * tanHalf * aspect() * viewport.z;
    const float y = (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z;
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(x, y, viewport.z, 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector4 r = pixelRect();
    const float vx = r.z > 0.0f ? (screen.x - r.x) / r.z : 0.0f;
    const float vy = r.w > 0.0f ? (screen.y - r.y) / r.w : 0.0f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::OnEnable() { RenderWorld::Of(runtime()).Register(*this); }

void Camera::OnDisable() {
    // Unlike OnEnable, this looks the system up and accepts null, so disabling a camera works when
    // the runtime has no RenderWorld.
    if (auto* world = runtime().GetSystem<RenderWorld>()) world->Unregister(*this);
}

}  // namespace engine
