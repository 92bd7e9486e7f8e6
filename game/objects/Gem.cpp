// A gem. On the road the character's touch sends it flying up and ahead and it counts once the flight
// ends; in the finisher wall the flying boss counts it at a larger value and it stays, hidden.
#include "game/objects/Gem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/boss/FXManager.h"

namespace Tolvane {

namespace {
void Pulse(engine::HapticType type) {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (runtime && runtime->hasPlatform() && runtime->platform().haptics) runtime->platform().haptics->Pulse(type);
}
}  // namespace

void Gem::SetBodyScale(float scaleFactor) {
    if (!m_renderer) return;
    engine::Transform& body = m_renderer->transform();
    body.setLocalScale(body.localScale() * scaleFactor);
}

void Gem::BossCollect(float step) {
    if (m_collisionPS) m_collisionPS->Play();
    Pulse(engine::HapticType::Selection);
    onGemCollected(step * 5.0f);
    if (m_renderer) m_renderer->setEnabled(false);
    if (m_endPS) m_endPS->Play();
}

void Gem::OnTriggerEnter(engine::Collider& other) {
    if (m_collected || !other.CompareTag("Player")) return;
    if (!m_isWallGem)
        if (FXManager* fx = FXManager::Instance()) fx->PlayEmoji(2);
    if (m_collisionPS) m_collisionPS->Play();
    m_collected = true;
    Pulse(engine::HapticType::LightImpact);
    engine::Transform& self = transform();
    const engine::Vector3 end = self.localPosition() + engine::kVectorUp * 7.5f + self.forward() * 5.0f;
    engine::Tweens::LocalMove(self, end, 0.5f).SetEase(engine::Ease::OutSine).OnComplete([this] {
        onGemCollected(1.0f);
        if (m_renderer) m_renderer->setEnabled(false);
        if (m_endPS) m_endPS->Play();
        engine::Destroy(gameObject());
    });
}

}  // namespace Tolvane
