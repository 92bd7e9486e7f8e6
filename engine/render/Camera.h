// A perspective camera on its object's transform: looks along the object's +z with +y up. The renderer
// draws every enabled camera in depth order; gameplay projects points with it (WorldToScreenPoint,
// ScreenPointToRay). Screen points are in pixels from the bottom-left corner of the window.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

enum class CameraClearFlags : int32_t { Skybox = 0, SolidColor = 1 };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport: x, y, width, height as fractions of the screen
    float depth = 0.0f;                    // cameras draw from the lowest depth up

    // The first enabled camera tagged "MainCamera" on an active object, or null.
    static Camera* main();

    // The viewport in pixels (x, y, width, height) on the current screen size (Screen.h).
    Vector4 pixelRect() const;
    float pixelWidth() const { return pixelRect().z; }
    float pixelHeight() const { return pixelRect().w; }
    float aspect() const;

    // World to the camera's own left-handed space (x right, y up, z forward); scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    // Camera space to clip space with normalised depth -1 (near) .. 1 (far).
    Matrix4x4 projectionMatrix() const;

    // x, y in viewport fractions (0..1) / pixels; z = distance in front of the camera along its forward.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The inverse: a screen point with z = distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
