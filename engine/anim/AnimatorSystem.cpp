// The animator slots of the frame.
#include "engine/anim/AnimatorSystem.h"

#include "engine/core/Runtime.h"

namespace engine {

// Steps the registered animators from two runtime callbacks, with each animator's update mode
// deciding which callback and which clock moves it. The active check runs when the animator's turn
// comes, so one disabled by an earlier animator's step is skipped.
void AnimatorSystem::FixedStep(Runtime& runtime) {
    const float dt = runtime.time().fixedDeltaTime;
    m_animators.ForEach([dt](Animator& a) {
        if (a.isActiveAndEnabled() && a.updateMode() == AnimatorUpdateMode::AnimatePhysics) a.Advance(dt);
    });
}

void AnimatorSystem::AfterCoroutines(Runtime& runtime) {
    const float scaled = runtime.time().deltaTime;
    const float unscaled = runtime.time().unscaledDeltaTime;
    m_animators.ForEach([=](Animator& a) {
        if (!a.isActiveAndEnabled()) return;
        if (a.updateMode() == AnimatorUpdateMode::Normal) a.Advance(scaled);
        if (a.updateMode() == AnimatorUpdateMode::UnscaledTime) a.Advance(unscaled);
    });
}

}  // namespace engine
