// Live camera choice, blends and the output of the camera brain.
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

void CameraBrain::OnEnable() { runtime().GetOrAddSystem<CameraSystem>().Register(*this); }

void CameraBrain::OnDisable() {
    if (auto* system = runtime().GetSystem<CameraSystem>()) system->Unregister(*this);
}

bool CameraBrain::IsLive(const VirtualCamera& camera) const {
    return m_active.get() == &camera || (m_blend.active && m_blend.from.get() == &camera);
}

float CameraBrain::blendWeight() const {
    if (!m_blend.active) return 1.0f;
    return m_blend.definition.Weight(m_blend.duration > 0.0f ? m_blend.elapsed / m_blend.duration : 1.0f);
}

void CameraBrain::Activate(VirtualCamera* incoming, VirtualCamera* outgoing) {
    if (!m_hadLive) {
        m_blend = {};   // the very first live camera is a cut
        return;
    }
    const std::string fromName = outgoing ? outgoing->gameObject().name() : std::string();
    const CameraBlendDefinition& definition =
        FindCameraBlend(m_customBlends, m_defaultBlend, fromName, incoming->gameObject().name());
    Blend next;
    next.active = true;
    next.definition = definition;
    next.duration = definition.time;
    next.snapshot = m_output;
    if (m_blend.active && m_blend.from.get() == incoming) {
        // Backing out: return from where the blend has got to in the time it took to get there.
        next.duration = m_blend.elapsed;
    } else if (!m_blend.active && outgoing) {
        next.from = outgoing;
        next.snapshot = outgoing->state();
    }
    // Otherwise (a third camera interrupts, or the outgoing one vanished) blend from the current view.
    if (definition.IsCut() || next.duration <= CameraBlendDefinition::kMinimumTime) next = {};
    m_blend = next;
}

void CameraBrain::ManualUpdate(float deltaTime) {
    auto& system = runtime().GetOrAddSystem<CameraSystem>();
    VirtualCamera* chosen = system.Choose();
    VirtualCamera* previous = m_active.get();
    if (chosen != previous || (!chosen && m_active)) {
        m_active = chosen;
        if (chosen) {
            Activate(chosen, previous);
            const bool cut = !m_blend.active;
            m_hadLive = true;
            onCameraActivated.Invoke(chosen, previous);
            if (cut) onCameraCut.Invoke(*this);
            if (isTornDown()) return;
        } else {
            m_blend = {};
        }
    }

    // Standby cameras keep tracking, so a camera that goes live has a settled view; an outgoing camera
    // that was switched off still takes part in its blend.
    const Vector3 up = m_worldUp;
    for (const Ref<VirtualCamera>& ref : system.Cameras())
        if (VirtualCamera* c = ref.get(); c && c->isActiveAndEnabled()) c->UpdateCameraState(up, deltaTime);
    if (VirtualCamera* from = m_blend.from.get(); m_blend.active && from && !from->isActiveAndEnabled())
        from->UpdateCameraState(up, deltaTime);
    if (isTornDown()) return;

    VirtualCamera* live = m_active.get();
    if (m_blend.active) {
        // The clock runs in the update the blend starts, so its first frame already shows some of it.
        m_blend.elapsed += deltaTime;
        if (VirtualCamera* from = m_blend.from.get()) m_blend.snapshot = from->state();
        if (m_blend.elapsed >= m_blend.duration || !live) {
            m_blend = {};
        }
    }
    if (live) {
        m_output = m_blend.active ? BlendCameraStates(m_blend.snapshot, live->state(), blendWeight()) : live->state();
        transform().SetPositionAndRotation(m_output.finalPosition(), m_output.finalOrientation());
    }
}

}  // namespace engine
