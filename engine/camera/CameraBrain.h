// The camera brain: sits on the scene's main camera object, picks the live virtual camera every frame
// (highest priority, ties to the most recently enabled), blends from the previous one by the default or a
// custom blend, and writes the result to its own transform and to outputState(), which the renderer's
// camera reads. Runs after LateUpdate (CameraSystem), on scaled time unless ignoreTimeScale.
//
// Events are raised during the brain's update, after the new live camera is chosen and before any camera
// is updated, so a listener may still prepare the incoming camera (give it noise) for this very frame.
#pragma once

#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class CameraBrain : public Component {
public:
    const CameraBlendDefinition& defaultBlend() const { return m_defaultBlend; }
    void setDefaultBlend(const CameraBlendDefinition& blend) { m_defaultBlend = blend; }
    std::vector<CustomCameraBlend>& customBlends() { return m_customBlends; }
    bool ignoreTimeScale() const { return m_ignoreTimeScale; }
    void setIgnoreTimeScale(bool ignore) { m_ignoreTimeScale = ignore; }
    Vector3 worldUp() const { return m_worldUp; }
    void setWorldUp(const Vector3& up) { m_worldUp = up; }

    // A camera went live: (incoming, outgoing); outgoing is null for the first camera or a vanished one.
    // With a blend it is raised on the blend's first frame.
    Event<VirtualCamera*, VirtualCamera*> onCameraActivated;
    // A camera went live without a blend (the first one, or a Cut); temporal effects may reset.
    Event<CameraBrain&> onCameraCut;

    VirtualCamera* activeVirtualCamera() const { return m_active.get(); }
    bool IsLive(const VirtualCamera& camera) const;
    bool isBlending() const { return m_blend.active; }
    // Weight of the incoming camera: 1 when not blending.
    float blendWeight() const;
    float blendDuration() const { return m_blend.active ? m_blend.duration : 0.0f; }
    float timeInBlend() const { return m_blend.active ? m_blend.elapsed : 0.0f; }
    // The outgoing camera of the running blend; null when not blending or when it blends from a snapshot
    // (an interrupted blend, a backed-out blend, a vanished camera).
    VirtualCamera* blendingFrom() const { return m_blend.active ? m_blend.from.get() : nullptr; }

    const CameraState& outputState() const { return m_output; }

    // One brain update of `deltaTime` seconds; CameraSystem calls it.
    void ManualUpdate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Blend {
        bool active = false;
        Ref<VirtualCamera> from;   // empty: blend from `snapshot`
        CameraState snapshot;      // the outgoing view when the blend began (kept fresh while `from` lives)
        CameraBlendDefinition definition;
        float duration = 0.0f;
        float elapsed = 0.0f;
    };
    void Activate(VirtualCamera* incoming, VirtualCamera* outgoing);

    CameraBlendDefinition m_defaultBlend;
    std::vector<CustomCameraBlend> m_customBlends;
    bool m_ignoreTimeScale = false;
    Vector3 m_worldUp = kVectorUp;
    Ref<VirtualCamera> m_active;
    bool m_hadLive = false;
    Blend m_blend;
    CameraState m_output;
};

}  // namespace engine
