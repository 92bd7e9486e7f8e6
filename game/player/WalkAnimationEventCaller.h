// On the character's animated model: turns the walk clip's two footstep events into the class-level onWalk,
// which the character answers with footstep dust.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tolvane {

class WalkAnimationEventCaller : public engine::Component, public engine::AnimationEventReceiver {
public:
    static inline engine::Event<bool> onWalk;   // true for the left foot

    void LeftStep() { onWalk.Invoke(true); }
    void RightStep() { onWalk.Invoke(false); }

    // "LeftStep" and "RightStep" clip events.
    bool OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;
};

}  // namespace Tolvane
