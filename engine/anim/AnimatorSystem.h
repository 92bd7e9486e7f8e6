// Advances every enabled Animator in the host's slots: Normal and UnscaledTime animators after the timed
// sequences resume (scaled and real frame time), AnimatePhysics animators in every physics step. Animators
// add themselves when enabled; Runtime::Current().GetOrAddSystem<AnimatorSystem>() finds it.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/ComponentRegistry.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class AnimatorSystem final : public RuntimeSystem {
public:
    void Register(Animator& animator) { m_animators.Add(animator); }
    void Unregister(Animator& animator) { m_animators.Remove(animator); }
    size_t animatorCount() const { return m_animators.size(); }

    void FixedStep(Runtime& runtime) override;
    void AfterCoroutines(Runtime& runtime) override;

private:
    ComponentRegistry<Animator> m_animators;
};

}  // namespace engine
