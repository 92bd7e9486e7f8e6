// A loose part of a trap: an invincible character knocks it away with an impulse, a hit effect and a shake,
// and it shrinks to nothing 1 s later. Kinematic while the trap works.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Tolvane {

class TrapPhysics : public engine::Component {
public:
    // m_shakeForce. Raised after the part was knocked away.
    static inline engine::Event<float> onPlayerHitTrap;

protected:
    // Only while the level's character is invincible and the collider is tagged "Player": non-kinematic,
    // impulse F × (r1 forward + r2 right + r3 up) and a random impulse torque, hit effect, the event, then
    // after 1 s a 1 s InOutSine shrink to 0 that makes the body kinematic again. A second knock while
    // flying adds another impulse and another shrink.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend struct EditorValues<TrapPhysics>;

    engine::Ref<engine::Collider> m_collider;   // editor value the code never reads
    engine::Ref<engine::Rigidbody> m_rigidBody;
    engine::TemplateRef m_hitFx;
    float m_expulsionForce = 25.0f;
    float m_shakeForce = 1.0f;
};

}  // namespace Tolvane
