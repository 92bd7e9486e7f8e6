// The boss clips' event relay to the arena.
#include "game/boss/AnimationEvent.h"

#include "engine/anim/AnimatorController.h"
#include "game/boss/BossZone.h"

namespace Tolvane {

// Matches functionName exactly against two names and forwards each to the arena. False means the
// event was not handled here, either because the name is another's or because no arena is linked.
bool AnimationEvent::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
    BossZone* zone = m_bossZone.get();
    if (!zone) return false;
    if (animationEvent.functionName == "OnBossHit") {
        zone->OnBossHit(animationEvent.intParameter);
        return true;
    }
    if (animationEvent.functionName == "OnFinisherContactPlayer") {
        zone->OnFinisherContactPlayer();
        return true;
    }
    return false;
}

}  // namespace Tolvane
