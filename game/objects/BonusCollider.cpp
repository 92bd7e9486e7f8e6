// The bonus levels' magnet: follows the character's body and pulls the pickups that enter it (units, gems,
// stars) into the body, where the character's own trigger volume absorbs them as a normal contact.
#include "game/objects/BonusCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/objects/ColoredUnit.h"
#include "game/objects/Gem.h"
#include "game/objects/StarPickup.h"

namespace Tolvane {

void BonusCollider::OnEnable() {
    if (m_absorbtionFx) m_absorbtionFx->Play();
}

void BonusCollider::OnDisable() {
    if (m_absorbtionFx) m_absorbtionFx->Stop();
}

void BonusCollider::FixedUpdate() {
    if (m_colliderTransform && m_bodyTransform)
        m_colliderTransform->transform().setPosition(m_bodyTransform->transform().position());
}

namespace {

// The pickup a collider belongs to (a unit, a gem or a star, on the collider's object or above it), or
// none: walls, bricks, traps and the character's own volumes are never pulled.
engine::GameObject* PickupOf(const engine::Collider& collider) {
    if (auto* unit = collider.GetComponentInParent<ColoredUnit>()) return &unit->gameObject();
    if (auto* gem = collider.GetComponentInParent<Gem>()) return &gem->gameObject();
    if (auto* star = collider.GetComponentInParent<StarPickup>()) return &star->gameObject();
    return nullptr;
}

}  // namespace

void BonusCollider::OnTriggerEnter(engine::Collider& other) {
    if (engine::GameObject* pickup = PickupOf(other))
        StartCoroutine(AbsorbCoroutine(engine::Ref<engine::GameObject>(*pickup), m_absorptionDelay));
}

engine::Coroutine BonusCollider::AbsorbCoroutine(engine::Ref<engine::GameObject> target, float delay) {
    const float duration = delay + engine::Random::Range(-0.2f, 0.4f);
    float timer = 0.0f;
    // (timer ÷ d)⁴ of the remaining way each frame: slow at first, snapping in at the end.
    while (timer < duration && target) {
        if (m_bodyTransform) {
            const engine::Vector3 body = m_bodyTransform->transform().position();
            const engine::Vector3 at = target->transform().position();
            const float t = duration > 0.0f ? timer / duration : 1.0f;
            target->transform().setPosition(at - (at - body) * (t * t * t * t));
        }
        co_await engine::NextFrame();
        timer += engine::Time::deltaTime();
    }
    if (target && m_bodyTransform) target->transform().setPosition(m_bodyTransform->transform().position());
}

}  // namespace Tolvane
