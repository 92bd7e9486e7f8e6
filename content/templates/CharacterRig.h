// Two small components of the character and boss models: ClipPose turns the animator's current state into a
// procedural pose of the primitive limbs (there are no skinned clips), and CharacterClipRelay hands the
// character's clip events (punches, finisher contact and flourish) to its Player.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tolvane {
class Player;
}

namespace Tolvane::Content {

class ClipPose : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    // Pivots at the shoulders and hips; they turn about their local x (forward swing) and z (raise).
    engine::Ref<engine::GameObject> torso, leftArm, rightArm, leftLeg, rightLeg;

protected:
    void LateUpdate() override;
};

class CharacterClipRelay : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<Player> player;
    // "PlayerPunch" (hit point), "PlayerFinisherContact" (effect index), "PlayerEffectMisc" (effect index).
    bool OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;
};

}  // namespace Tolvane::Content
