// The stand-alone simplified controller: a straight run along world z steered by a virtual stick anchored
// where the finger went down, and a duel in which every fourth tap (by default) attacks.
#include "game/player/PlayerLogicSave.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "game/boss/BossZone.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/InputManager.h"

namespace Tolvane {

using InputControllers::InputManager;

// The value is stored unclamped, so a punch can take it below zero and OnBossPunch still sees
// that. Example: a duel entered at 80 health and a drop to 60 give fill 60 / 80 = 0.75 and, with
// the default ratio 0.01, body scale 0.6.
void PlayerLogicSave::setHealth(float value) {
    m_health = value;
    if (m_playerHealthBarFillImage) m_playerHealthBarFillImage->setFillAmount(m_health / m_battleHealth);
    if (m_body) m_body->transform().setLocalScale(engine::Vector3(1.0f) * m_health * m_healthToScaleRatio);
}

void PlayerLogicSave::Awake() {
    // Both handlers capture this, so their subscriptions must not outlive the component;
    // m_subscriptions holds them until OnDestroy clears it.
    m_subscriptions.push_back(GameManager::OnLevelEnd.Subscribe([this](bool win) { OnLevelEnd(win); }));
    m_subscriptions.push_back(BossZone::onBossPunch.Subscribe([this](float d) { OnBossPunch(d); }));
}

void PlayerLogicSave::OnDestroy() { m_subscriptions.clear(); }

void PlayerLogicSave::Start() {
    m_levelEnded = false;
    m_health = m_startingHealth;
    m_screenWidth = static_cast<float>(engine::Screen::width());
    if (m_renderer) m_material = m_renderer->material();
}

void PlayerLogicSave::Update() {
    if (!m_tmpGameStarted || m_levelEnded) return;
    if (!m_bossReached) {
        const float width = m_screenWidth > 0.0f ? m_screenWidth : 1.0f;
        // Positions are kept as shares of the screen width, so the stick feels the same at any
        // resolution. A finger that lands at 0.5 and moves to 0.6 gives 0.1 × 5 = half deflection.
        if (InputManager::touchDown()) m_baseX = InputManager::touchPosition().x / width;
        if (InputManager::isTouching()) {
            const float x = InputManager::touchPosition().x / width;
            m_newX = x;
            // Full deflection at a fifth of the screen width from where the finger went down.
            m_moveDelta.x = std::clamp(x - m_baseX, -0.2f, 0.2f) * 5.0f;
        }
        // Lifting the finger centres the stick; without this the last sideways speed would persist
        // into the following physics steps.
        if (InputManager::touchUp()) m_moveDelta.x = 0.0f;
    } else if (m_bossReady && InputManager::touchDown()) {
        // The count is raised before the strict comparison: with m_hitNeeded at 3, taps one to
        // three pass and the fourth attacks and restarts the count.
        if (++m_hitCount > m_hitNeeded) {
            m_hitCount = 0;
            if (m_animator) m_animator->SetTrigger("Attack");
        }
    }
}

void PlayerLogicSave::FixedUpdate() {
    // From here on the tween started by ArriveAtBoss moves the character, and the run must not
    // compete with it.
    if (m_bossReached) return;
    engine::Vector3 next = transform().position() +
                           engine::Vector3(m_moveDelta.x, 0.0f, 1.0f) * m_speed * engine::Time::fixedDeltaTime();
    next.x = std::clamp(next.x, -5.0f, 5.0f);
    if (m_rigidbody) m_rigidbody->MovePosition(next);
    else transform().setPosition(next);
}

void PlayerLogicSave::PlayerPunch() {
    if (m_hitPS) m_hitPS->Play();
    onPlayerPunch.Invoke(m_damages);
}

void PlayerLogicSave::OnLevelEnd(bool /*win*/) { m_levelEnded = true; }

void PlayerLogicSave::OnBossPunch(float damage) {
    setHealth(m_health - damage);
    if (m_health <= 0.0f)
        if (GameManager* manager = GameManager::instance()) manager->LevelFailed();
}

void PlayerLogicSave::OnBossReached(engine::Vector3 /*position*/, float /*f*/) {
    m_bossReached = true;
    // The health brought to the boss becomes the bar's full mark, so it has to be recorded before
    // the duel's punches call setHealth.
    m_battleHealth = m_health;
    StartCoroutine(ArriveAtBoss());
}

engine::Coroutine PlayerLogicSave::ArriveAtBoss() {
    const Level* level = GameManager::level();
    const BossZone* zone = level ? level->bossZone() : nullptr;
    if (const engine::GameObject* target = zone ? zone->playerTargetPosition() : nullptr)
        engine::Tweens::Move(transform(), target->transform().position(), 1.0f);
    // The wait matches the tween's duration. Taps are ignored by Update until m_bossReady is set,
    // and a missing level, zone or target skips the move but not the wait.
    co_await engine::Seconds(1.0f);
    m_bossReady = true;
    if (m_playerHealthBarContainer) m_playerHealthBarContainer->SetActive(true);
}

}  // namespace Tolvane
