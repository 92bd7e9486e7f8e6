// The magnet of bonus levels, on a child of the character: the pickups that enter its trigger volume are
// pulled into the character's body, where the character's own trigger absorbs them. Switched on by a star.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Tolvane {

class BonusCollider : public engine::Component {
protected:
    void OnEnable() override;    // plays m_absorbtionFx
    void OnDisable() override;   // stops it
    // Keeps the trigger volume on the body.
    void FixedUpdate() override;
    // A pickup's collider (unit, gem or star, found on the collider's object or above it): starts an
    // AbsorbCoroutine for the pickup's object. Anything else is left where it is.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend struct EditorValues<BonusCollider>;

    // Over d = delay + random [-0.2, 0.4] s, pulls the object in by (timer ÷ d)⁴ each frame, then snaps it to
    // the body; ends quietly if the object is destroyed meanwhile.
    engine::Coroutine AbsorbCoroutine(engine::Ref<engine::GameObject> target, float delay);

    float m_absorptionDelay = 0.3f;
    engine::Ref<engine::GameObject> m_bodyTransform;       // transform: the point objects are pulled to
    engine::Ref<engine::GameObject> m_colliderTransform;   // transform: the magnet's trigger volume
    engine::Ref<engine::ParticleSystem> m_absorbtionFx;
};

}  // namespace Tolvane
