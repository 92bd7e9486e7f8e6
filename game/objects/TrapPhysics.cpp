// A loose trap part: an invincible character knocks it flying, and it shrinks away and freezes again two
// seconds later. While the character is vulnerable the part stays put and the lethal volume decides.
#include "game/objects/TrapPhysics.h"

#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/Player.h"

namespace Tolvane {

void TrapPhysics::OnTriggerEnter(engine::Collider& other) {
    Level* level = GameManager::level();
    Player* player = level ? level->player() : nullptr;
    if (!player || !player->Invincible() || !other.CompareTag("Player")) return;

    if (m_rigidBody) {
        m_rigidBody->setIsKinematic(false);
        const engine::Transform& self = transform();
        const float f = m_expulsionForce;
        const engine::Vector3 push = self.forward() * (f * engine::Random::Range(1.0f, 2.0f)) +
                                     self.right() * (f * engine::Random::Range(-1.5f, 1.5f)) +
                                     self.up() * (f * engine::Random::Range(0.0f, 0.5f));
        m_rigidBody->AddForce(push, engine::ForceMode::Impulse);
        m_rigidBody->AddTorque(engine::Quat::EulerAngles(engine::Random::rotation()), engine::ForceMode::Impulse);
    }
    if (m_hitFx) engine::Instantiate(*m_hitFx, transform().position(), engine::IdentityRotation());
    onPlayerHitTrap(m_shakeForce);

    engine::Ref<engine::Rigidbody> body = m_rigidBody;
    engine::Tweens::Scale(transform(), 0.0f, 1.0f)
        .SetDelay(1.0f)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([body] {
            if (body) body->setIsKinematic(true);
        });
}

}  // namespace Tolvane
