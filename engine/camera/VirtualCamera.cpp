// The virtual camera's pipeline: body (follow offset with damping), aim (look at with damping), noise.
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"
#include "engine/core/VectorMath.h"

namespace engine {

namespace {
// The share of a gap to close this step so that `seconds` close 99% of it, whatever the frame rate.
float DampShare(float seconds, float deltaTime) {
    // Tested before the delta, so an undamped axis closes its whole gap even in a frame of zero
    // length.
    if (seconds <= 0.0f) return 1.0f;
    if (deltaTime <= 0.0f) return 0.0f;
    // For seconds = 1 and a delta of 0.5 this gives 1 - 1/10 = 0.9. Two such steps leave 0.1 * 0.1
    // = 1% of the gap, just as one step of a full second does.
    return 1.0f - std::exp(-std::log(100.0f) * deltaTime / seconds);
}

Quaternion Binding(CameraBindingMode mode, const Transform& target, const Vector3& up) {
    switch (mode) {
        case CameraBindingMode::WorldSpace: return IdentityRotation();
        case CameraBindingMode::TargetSpace: return target.rotation();
        case CameraBindingMode::TargetYaw: {
            const Vector3 flat = Vec3::ProjectOnPlane(target.forward(), up);
            // A target facing along the up axis leaves almost nothing after projection, hence no
            // heading to build a rotation from.
            return Vec3::SqrMagnitude(flat) > 1e-8f ? Quat::LookRotation(flat, up) : IdentityRotation();
        }
    }
    return IdentityRotation();
}

Transform* Target(const Ref<GameObject>& ref) {
    // Resolved on each call rather than cached, so a target that has gone reads as null.
    GameObject* go = ref.get();
    return go ? &go->transform() : nullptr;
}
}  // namespace

void VirtualCamera::OnEnable() {
    // Without this, a camera enabled again would glide in from where it stood before it was
    // disabled.
    m_previousValid = false;
    runtime().GetOrAddSystem<CameraSystem>().Register(*this);
}

void VirtualCamera::OnDisable() {
    // Uses GetSystem, not GetOrAddSystem, so that disabling a camera never creates the system just
    // to leave it.
    if (auto* system = runtime().GetSystem<CameraSystem>()) system->Unregister(*this);
}

void VirtualCamera::Prioritize() {
    if (auto* system = runtime().GetSystem<CameraSystem>()) system->Prioritize(*this);
}

Transform* VirtualCamera::follow() const { return Target(m_follow); }
void VirtualCamera::setFollow(Transform* target) { m_follow = target ? Ref<GameObject>(target->gameObject()) : Ref<GameObject>(); }
Transform* VirtualCamera::lookAt() const { return Target(m_lookAt); }
void VirtualCamera::setLookAt(Transform* target) { m_lookAt = target ? Ref<GameObject>(target->gameObject()) : Ref<GameObject>(); }

void VirtualCamera::RunExtensions(CameraStage stage, float deltaTime) {
    for (CameraExtension* e : gameObject().GetComponents<CameraExtension>()) {
        Ref<Component> alive(e);
        if (e->enabled()) e->PostPipelineStage(*this, stage, m_state, deltaTime);
        // A hook may tear this camera down. The remaining extensions are then skipped, and
        // UpdateCameraState repeats the test to stop its own work.
        if (isTornDown()) return;
    }
}

void VirtualCamera::UpdateCameraState(const Vector3& worldUp, float deltaTime) {
    // A negative delta, or no valid history, cuts straight to the targets. A zero delta still
    // counts as damped and holds the damped axes where they were.
    const bool damp = m_previousValid && deltaTime >= 0.0f;
    // Starting from a fresh state drops last frame's corrections, so shake cannot pile up.
    m_state = CameraState{};
    m_state.lens = m_lens;

    // Body.
    Vector3 position = transform().position();
    if (Transform* target = follow()) {
        const Quaternion binding = Binding(m_body.bindingMode, *target, worldUp);
        const Vector3 desired = target->position() + binding * m_body.followOffset;
        // With an identity binding, a previous position of 0, a desired (10, 4, 0), damping (1, 0,
        // 1) and a delta of 0.5, the gap becomes (9, 4, 0): x closes 90% while y arrives at once.
        if (damp) {
            // Damped per binding axis, so a camera can trail along the road yet hold its height rigidly.
            Vector3 gap = Quat::Inverse(binding) * (desired - m_previousPosition);
            gap.x *= DampShare(m_body.damping.x, deltaTime);
            gap.y *= DampShare(m_body.damping.y, deltaTime);
            gap.z *= DampShare(m_body.damping.z, deltaTime);
            position = m_previousPosition + binding * gap;
        } else {
            position = desired;
        }
    }
    m_state.rawPosition = position;
    RunExtensions(CameraStage::Body, deltaTime);
    if (isTornDown()) return;

    // Aim.
    Quaternion rotation = transform().rotation();
    if (Transform* target = lookAt(); target && m_aim.mode == CameraAimMode::LookAtTarget) {
        // Measured from the state's position once the Body extensions have run, not from the local
        // variable.
        const Vector3 towards = target->position() + m_aim.trackedObjectOffset - m_state.rawPosition;
        // A target at the camera's own position gives no direction to look along. The damped case
        // then keeps the last aim, the other keeps the transform's rotation.
        if (Vec3::SqrMagnitude(towards) > 1e-8f) {
            const Quaternion desired = Quat::LookRotation(towards, worldUp);
            rotation = damp ? Quat::Slerp(m_previousRotation, desired, DampShare(m_aim.damping, deltaTime)) : desired;
        } else if (damp) {
            rotation = m_previousRotation;
        }
    }
    m_state.rawOrientation = rotation;
    RunExtensions(CameraStage::Aim, deltaTime);
    if (isTornDown()) return;

    // Tracking works from the raw values only: the noise below never feeds back into the next frame.
    transform().SetPositionAndRotation(m_state.rawPosition, m_state.rawOrientation);
    m_previousPosition = m_state.rawPosition;
    m_previousRotation = m_state.rawOrientation;
    m_previousValid = true;

    if (auto* noise = GetComponent<CameraNoise>(); noise && noise->enabled()) noise->Apply(m_state, deltaTime);
    // The history is already saved, so what these extensions change in the state lasts for this
    // update only.
    RunExtensions(CameraStage::Noise, deltaTime);
}

}  // namespace engine
