// A star: collected by the character's touch, it shrinks away (bigger on bonus levels) and tells the
// character to become invincible. A touch while it still shrinks collects it again.
#include "game/objects/StarPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"

namespace Tolvane {

void StarPickup::Start() {
    const Level* level = GameManager::level();
    if (level && level->currentLevelInfo() && level->currentLevelInfo()->bossLevel)
        transform().setLocalScale(transform().localScale() * 2.0f);
}

void StarPickup::SetCollected(bool value) {
    m_collected = value;
    if (value) Collect();
}

void StarPickup::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) SetCollected(true);
}

void StarPickup::Collect() {
    engine::Tweens::Scale(transform(), 0.0f, 0.3f)
        .SetEase(collectScaleCurve)
        .OnComplete([this] { engine::Destroy(gameObject()); });
    if (collectPs) engine::Instantiate(*collectPs, transform().position(), engine::IdentityRotation());
    onStarCollect();
}

}  // namespace Tolvane
