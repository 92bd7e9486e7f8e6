// A virtual camera: a candidate view that the CameraBrain can make live. It has a priority, a follow target
// it keeps an offset from (with per-axis damping), a look-at target it aims at (with damping), a lens, and
// optional noise (CameraNoise) and extensions (CameraExtension) on its object. Each update writes its raw
// position and rotation to its own transform; the noise is kept out of it.
#pragma once

#include <cstdint>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// The axes the follow offset and its damping are expressed in: the world's, the target's, or the target's
// turned about the world up only (no pitch or roll).
enum class CameraBindingMode : int32_t { WorldSpace = 0, TargetSpace = 1, TargetYaw = 2 };
enum class CameraAimMode : int32_t { KeepRotation = 0, LookAtTarget = 1 };

struct CameraBody {
    CameraBindingMode bindingMode = CameraBindingMode::TargetSpace;
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    // Seconds to close 99% of a gap along each binding axis; 0 follows rigidly.
    Vector3 damping{1.0f, 1.0f, 1.0f};
};

struct CameraAim {
    CameraAimMode mode = CameraAimMode::LookAtTarget;
    Vector3 trackedObjectOffset{0.0f};   // added to the look-at target's position
    float damping = 0.0f;                // seconds to close 99% of the turn; 0 aims rigidly
};

class VirtualCamera : public Component {
public:
    int priority() const { return m_priority; }
    // Takes effect at the brain's next update (the same frame when set before LateUpdate).
    void setPriority(int priority) { m_priority = priority; }
    // Makes this camera the most recently enabled of its priority, so it wins ties.
    void Prioritize();

    // Empty (or gone) follow: the camera stays where its transform is. Empty look-at: it keeps its rotation.
    Transform* follow() const;
    void setFollow(Transform* target);
    Transform* lookAt() const;
    void setLookAt(Transform* target);

    CameraBody& body() { return m_body; }
    const CameraBody& body() const { return m_body; }
    CameraAim& aim() { return m_aim; }
    const CameraAim& aim() const { return m_aim; }
    const LensSettings& lens() const { return m_lens; }
    void setLens(const LensSettings& lens) { m_lens = lens; }

    // The state of the last update, noise included.
    const CameraState& state() const { return m_state; }
    // Forgets the damping history, so the next update lands on its targets at once.
    void ResetDamping() { m_previousValid = false; }
    // Runs the pipeline (body, aim, noise) for this frame; the brain calls it once per update.
    void UpdateCameraState(const Vector3& worldUp, float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RunExtensions(CameraStage stage, float deltaTime);

    int m_priority = 10;
    Ref<GameObject> m_follow;
    Ref<GameObject> m_lookAt;
    CameraBody m_body;
    CameraAim m_aim;
    LensSettings m_lens;
    CameraState m_state;
    bool m_previousValid = false;
    Vector3 m_previousPosition{0.0f};
    Quaternion m_previousRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
