// Relays the walk clip's "LeftStep" and "RightStep" events as the class-level onWalk.
#include "game/player/WalkAnimationEventCaller.h"

namespace Tolvane {

bool WalkAnimationEventCaller::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName == "LeftStep") {
        LeftStep();
        return true;
    }
    if (animationEvent.functionName == "RightStep") {
        RightStep();
        return true;
    }
    return false;
}

}  // namespace Tolvane
