// The animation-event relay on the boss's animated model: its clips' events reach the arena's
// OnBossHit(hit index) and OnFinisherContactPlayer() through it.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace Tolvane {

class BossZone;

// Content wires the clips: attack clips call OnBossHit with a hit-effect index at impact, the finisher clip
// calls OnFinisherContactPlayer. Other events are not the arena's and are left to other receivers.
class AnimationEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    // "OnBossHit" (intParameter) and "OnFinisherContactPlayer".
    bool OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;

private:
    friend struct EditorValues<AnimationEvent>;

    engine::Ref<BossZone> m_bossZone;
};

}  // namespace Tolvane
