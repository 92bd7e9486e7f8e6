// The boss arena: set-up from the level, the walk-in and the ring, the attack rhythm, punches and the
// knock-out, and the shown model set.
#include "game/boss/BossZone.h"

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLights.h"
#include "engine/tween/PunchTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/boss/Boss.h"
#include "game/boss/BossAssets.h"
#include "game/boss/DuelFraming.h"
#include "game/boss/FinisherPart.h"
#include "game/boss/FinisherWall.h"
#include "game/core/ApplicationManager.h"
#include "game/core/CheatCanvas.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffect.h"
#include "game/ui/results/LosePopup.h"

namespace Tolvane {

// --- active model set --------------------------------------------------------------------------------

engine::Animator* BossZone::m_bossAnimator() const {
    // The switch is read on each call, as in the accessors that follow, so the rest of the arena
    // works on the shown model without knowing which it is. A reference may be unset, so callers
    // test for null.
    return CheatCanvas::modelSwapActive() ? m_ABbossAnimator.get() : m_baseBossAnimator.get();
}
engine::Renderer* BossZone::m_bossRenderer() const {
    return CheatCanvas::modelSwapActive() ? m_ABbossRenderer.get() : m_baseBossRenderer.get();
}
// Returns the list itself, not a copy; single entries may be empty and are tested where they are
// played.
const std::vector<engine::Ref<engine::ParticleSystem>>& BossZone::m_hitPSs() const {
    return CheatCanvas::modelSwapActive() ? m_ABHitPSs : m_baseHitPSs;
}
PlayerEffect* BossZone::m_bossEffect() const {
    return CheatCanvas::modelSwapActive() ? m_ABBossEffect.get() : m_baseBossEffect.get();
}
engine::GameObject* BossZone::m_crown() const {
    return CheatCanvas::modelSwapActive() ? m_ABCrown.get() : m_baseCrown.get();
}
engine::BlobShadowProjector* BossZone::m_projector() const {
    return CheatCanvas::modelSwapActive() ? m_abProjector.get() : m_baseProjector.get();
}

// --- creation and set-up -----------------------------------------------------------------------------

void BossZone::Awake() {
    // The handlers capture this, so their subscriptions are kept in a member list of the arena.
    m_subscriptions.push_back(GameManager::OnLevelEnd.Subscribe([this](bool win) { OnLevelEnd(win); }));
    m_subscriptions.push_back(
        Level::onBossReached.Subscribe([this](engine::Vector3 pos, float f) { OnBossReached(pos, f); }));
    m_subscriptions.push_back(Level::onBossInSight.Subscribe([this] { OnBossInSight(); }));
    m_subscriptions.push_back(
        Player::onPlayerPunch.Subscribe([this](float damages, bool headHit) { OnPlayerPunch(damages, headHit); }));
    m_subscriptions.push_back(
        Player::onPlayerFinisherContact.Subscribe([this](float height) { OnPlayerFinisherContact(height); }));
    m_subscriptions.push_back(Boss::onRingCollision.Subscribe([this] { OnRingCollision(); }));
    m_subscriptions.push_back(FinisherPart::onMilestoneBreak.Subscribe([this] { Highlight(); }));
    m_subscriptions.push_back(
        Player::onPlayerMiscPsPlay.Subscribe([this](engine::TemplateRef miscPs) { OnPlayerMiscPsPlay(std::move(miscPs)); }));
    m_subscriptions.push_back(Player::onPlayerDeathFromBoss.Subscribe([this] { OnPlayerDeath(); }));
    m_subscriptions.push_back(Player::onPlayerReviveDuringBoss.Subscribe([this] { ResetBoss(); }));
    m_subscriptions.push_back(UI::LosePopup::onRetry.Subscribe([this] { OnRetry(); }));

    // The setter is used so that the health bar hears of the starting value. The base must be
    // above zero: it is the divisor of the reported share, and a health of 0 or less runs the
    // whole knock-out.
    setBossHealth(m_bossBaseHealth);

    // The renderer's current block is read first and only the colour replaced, so other overrides
    // survive. A property block also tints this renderer alone and leaves the shared material
    // untouched.
    if (engine::Renderer* body = m_bossRenderer()) {
        engine::MaterialPropertyBlock block;
        body->GetPropertyBlock(block);
        block.SetColor("_Color", m_bossColor);
        body->SetPropertyBlock(block);
    }
    const bool swapped = CheatCanvas::modelSwapActive();
    if (auto* crown = m_baseCrown.get()) crown->SetActive(!swapped);
    if (auto* crown = m_ABCrown.get()) crown->SetActive(swapped);
    m_speedLineEmission = m_speedLine;
}

void BossZone::Start() {
    // The rest position is kept unscaled, since FrameFighters multiplies it by the character's
    // size.
    if (auto* target = m_playerTargetPosition.get()) m_playerTargetRest = target->transform().localPosition();
    // The authored offsets must be saved before the first knock-out, as setBossHealth overwrites
    // both on this camera with the side view of the finishing blow.
    if (auto* camera = m_finisherVCamera.get()) {
        m_flightOffset = camera->body().followOffset;
        m_flightAim = camera->aim().trackedObjectOffset;
    }
    SetupCamera();
}

// The duel camera follows a focus point that FrameFighters moves, while the finisher camera
// follows the boss until a knock-out ties it to the arena. A missing focus or boss is passed on as
// null.
void BossZone::SetupCamera() {
    if (auto* camera = m_bossVCamera.get()) {
        engine::Transform* focus = m_cameraFocusPoint ? &m_cameraFocusPoint->transform() : nullptr;
        camera->setFollow(focus);
        camera->setLookAt(focus);
    }
    if (auto* camera = m_finisherVCamera.get()) {
        engine::Transform* bossBody = boss ? &boss->transform() : nullptr;
        camera->setFollow(bossBody);
        camera->setLookAt(bossBody);
    }
}

namespace {

// From the character's right and a little behind and above it: both fighters side by side, so that even a
// character many times the boss's size does not stand in front of it.
const engine::Vector3 kDuelDirection(1.0f, 0.35f, -0.25f);
// The finishing blow from the side and a little ahead of the boss, so neither fighter hides the other's fist.
const engine::Vector3 kFinishDirection(1.0f, 0.3f, 0.15f);
// The boss's own finisher over its shoulder, the defeated character facing the camera.
const engine::Vector3 kDefeatDirection(-0.55f, 0.42f, 1.0f);
// Multiplied by the model's scale: at 1.5 the framed body is 2.73 units high.
constexpr float kBodyHeight = 1.82f;   // of a figure at scale 1
// The boss is framed up to the top of its name plate, which rides above its head (FitNamePlate).
constexpr float kBossWithPlateHeight = 2.9f;

}  // namespace

// Works out three views of the same two fighters, one per camera. It relies on Start for the
// character's rest position and on SetupSettings for the boss's scale and standing place, so it
// must come after both. Without a player or a shown animator the cameras and stored views stay as
// they were.
void BossZone::FrameFighters() {
    const Level* level = GameManager::level();
    const Player* player = level ? level->player() : nullptr;
    engine::Animator* animator = m_bossAnimator();
    if (!player || !animator) return;
    // Uses the health the character has at this moment, so the framing fits the size it brings to
    // the duel.
    const float playerScale = player->Health() * ApplicationManager::config().game.healthToScaleRatio;
    // One axis is enough, because SetupSettings gives the model the same scale on all three.
    const float bossScale = animator->transform().localScale().x;
    // At a player scale of 3 the character is placed at 1.5 times its rest position and framed
    // 5.46 units high.
    const DuelFighter character{m_playerTargetRest * (playerScale * 0.5f), kBodyHeight * playerScale};
    const DuelFighter rival{m_bossTargetPosition ? m_bossTargetPosition->transform().localPosition() : engine::Vector3(0.0f),
                            kBossWithPlateHeight * bossScale};
    DuelScreen screen;
    if (auto* camera = m_bossVCamera.get()) {
        screen.fieldOfView = camera->lens().fieldOfView;
        const DuelView view = FrameDuel(character, rival, kDuelDirection, screen);
        // The focus moves to the point looked at and the offset is measured from there, so focus
        // plus offset gives the computed camera position.
        if (auto* focus = m_cameraFocusPoint.get()) focus->transform().setLocalPosition(view.lookAt);
        camera->body().followOffset = view.position - view.lookAt;
    }
    if (auto* camera = m_finisherVCamera.get()) {
        screen.fieldOfView = camera->lens().fieldOfView;
        const DuelView view = FrameDuel(character, rival, kFinishDirection, screen);
        // Only stored for now: setBossHealth applies it at the knock-out. The position is kept
        // whole, not relative to the aim, because the camera then follows the arena itself.
        m_finishView = view.position;
        m_finishAim = view.lookAt;
    }
    if (auto* camera = m_bossWinVCamera.get()) {
        screen.fieldOfView = camera->lens().fieldOfView;
        const DuelView view = FrameDuel(character, rival, kDefeatDirection, screen);
        m_defeatView = view.position;
        m_defeatAim = view.lookAt;
    }
}

void BossZone::SetupSettings(const LevelInfo& levelinfo) {
    // The base must be set before the health, as the setter divides by it; in this order the bar
    // starts at exactly 1.
    m_bossBaseHealth = levelinfo.bossHealth;
    setBossHealth(levelinfo.bossHealth);
    m_damages = ApplicationManager::config().game.bossDamages;
    m_attackSpeed = levelinfo.bossAttackSpeed;
    m_isSuperBoss = levelinfo.bossLevel;

    const float ratio = ApplicationManager::config().game.healthToScaleRatio;
    // A health of 100, a ratio of 0.02 and a size factor of 1 give a scale of 2. The standing
    // place is then multiplied by 1, its authored distance, and the shadow's far plane becomes 10,
    // five times the scale. The place is multiplied where it stands, so another call on the same
    // target starts from the moved position.
    const float s = m_bossHealth * ratio * CheatCanvas::bossSizeFactor();
    engine::Animator* animator = m_bossAnimator();
    if (animator) animator->transform().setLocalScale(engine::Vector3(s));
    // A bigger boss stands further away.
    if (auto* target = m_bossTargetPosition.get())
        target->transform().setLocalPosition(target->transform().localPosition() * (s * 0.5f));
    if (boss) boss->FitNamePlate(s);
    if (auto* projector = m_projector())
        projector->farClipPlane = m_bossHealth * 5.0f * ratio * CheatCanvas::bossSizeFactor();
    // Sets the walking speed that OnBossReached later eases down to 0.
    if (animator) animator->SetFloat("Speed", 1.0f);
}

// --- walk-in -----------------------------------------------------------------------------------------

void BossZone::OnBossInSight() {
    // A slow approach of five seconds, which OnBossReached cuts short if the player arrives before
    // it ends.
    if (m_bossTransform && m_bossTargetPosition)
        engine::Tweens::Move(m_bossTransform->transform(), m_bossTargetPosition->transform().position(), 5.0f);
    if (boss) boss->FadeOriginGroup(1.0f, 2.0f);
}

void BossZone::OnBossReached(engine::Vector3 /*pos*/, float /*f*/) {
    onBossHealthUpdate.Invoke(1.0f);
    // Framed on arrival, so the views use the health the player reached the arena with.
    FrameFighters();

    if (m_bossTransform && m_bossTargetPosition) {
        engine::Transform& walker = m_bossTransform->transform();
        // The approach begun in OnBossInSight may still be running; left alive, it would write the
        // same position as the new move.
        engine::Tweens::Kill(engine::TweenKey(walker));
        engine::Tweens::Move(walker, m_bossTargetPosition->transform().position(), 1.0f)
            .SetEase(engine::Ease::OutSine)
            .SetLink(gameObject())
            .OnComplete([this] {
                // Update holds back attacks until this flag is set, so the boss cannot strike
                // while it is still walking to its place.
                if (engine::Animator* animator = m_bossAnimator()) animator->SetBool("BattleReady", true);
                m_battleReady = true;
            });
    }
    if (boss) boss->FadeOriginGroup(1.0f, 2.0f);

    if (engine::Animator* animator = m_bossAnimator()) {
        // The lambdas hold a Ref and test it on each use, since the animator may disappear while
        // the speed is easing; the getter then answers 0.
        engine::Ref<engine::Animator> walking(animator);
        engine::Tweens::To([walking] { return walking ? walking->GetFloat("Speed") : 0.0f; },
                           [walking](float v) {
                               if (walking) walking->SetFloat("Speed", v);
                           },
                           0.0f, 1.0f)
            .SetEase(engine::Ease::Linear)
            .SetTarget(*animator);
    }

    if (auto* ring = m_ring.get()) {
        // The open arena is exchanged for the closed one only when the ring has reached world
        // height 0. The finisher wall is brought to its parent's origin in the same step, before
        // the closed arena is switched on.
        engine::Tweens::MoveY(ring->transform(), 0.0f, 1.5f)
            .SetEase(engine::Ease::OutQuad)
            .SetLink(gameObject())
            .OnComplete([this] {
                if (auto* open = m_openArena.get()) open->SetActive(false);
                if (auto* wall = m_finisherWall.get()) wall->transform().setLocalPosition(engine::Vector3(0.0f));
                if (auto* closed = m_closedArena.get()) closed->SetActive(true);
                if (auto* fx = m_ringFx.get()) fx->Play();
            });
    }
}

// --- the fight ---------------------------------------------------------------------------------------

void BossZone::Update() {
    // Tested ahead of the guard below, because a knock-out sets m_levelEnd and Update would return
    // before seeing the touch.
    if (m_flightSkippable && InputControllers::InputManager::touchDown()) SkipFlight();
    if (!m_battleReady || m_levelEnd) return;
    // The attack speed is in attacks per second: 0.5 means a wait of just over two seconds. The
    // timer grows only past the guard above, so time spent walking in or after the end does not
    // count towards an attack.
    if (m_timer > 1.0f / m_attackSpeed) {
        if (engine::Animator* animator = m_bossAnimator()) {
            animator->SetInteger("AttackAnim", engine::Random::Range(0, 4));
            animator->SetTrigger("Attack");
        }
        m_timer = 0.0f;
    }
    m_timer += engine::Time::deltaTime();
}

// Reached from the attack clip's event, so damage lands at the moment of impact and not when
// Update triggers the attack. An index outside the list, or an empty slot, costs only the effect;
// the punch is still reported.
void BossZone::OnBossHit(int hitFXIndex) {
    HapticPulse(engine::HapticType::MediumImpact);
    const auto& effects = m_hitPSs();
    if (hitFXIndex >= 0 && hitFXIndex < static_cast<int>(effects.size()))
        if (auto* fx = effects[static_cast<size_t>(hitFXIndex)].get()) fx->Play();
    onBossPunch.Invoke(m_damages);
}

void BossZone::HitReaction() {
    if (PlayerEffect* effect = m_bossEffect()) effect->Highlight(true, engine::Color::White(), 0.8f, true);
    engine::Animator* animator = m_bossAnimator();
    if (!animator || m_bossHealth <= 0.0f) return;   // a knocked-out boss is on its way up, not to be jolted
    engine::Transform& model = animator->transform();
    // The running jolt is stopped before the position is reset, or it would go on writing over the
    // rest position. The new one pushes the model back by 0.15 of its scale, 0.3 units at scale 2.
    m_hitJolt.Kill();
    model.setLocalPosition(engine::Vector3(0.0f));   // jolts add to where they start: start each from rest
    m_hitJolt = engine::Tweens::PunchPosition(model, -engine::kVectorForward * (0.15f * model.localScale().x), 0.25f, 2, 0.5f);
}

void BossZone::OnPlayerPunch(float damages, bool headHit) {
    if (engine::Animator* animator = m_bossAnimator()) animator->SetTrigger(headHit ? "HeadHit" : "StomachHit");
    // Comes before the health is lowered, so the blow that knocks the boss out still jolts it;
    // HitReaction skips the jolt once health is 0 or less.
    HitReaction();
    // After the end a punch still plays its animation and flash but takes no health, which keeps
    // the knock-out below from running again.
    if (!m_levelEnd) setBossHealth(m_bossHealth - damages);
}

// More than a plain setter: every change is reported as a share of the base, 30 of 120 being 0.25,
// and reaching 0 or less ends the fight. The share is not clamped, so a punch of 25 against a
// health of 10 reports a value below 0.
void BossZone::setBossHealth(float value) {
    m_bossHealth = value;
    onBossHealthUpdate.Invoke(value / m_bossBaseHealth);
    if (m_bossHealth > 0.0f) return;

    if (engine::Animator* animator = m_bossAnimator()) {
        // An attack triggered but not yet begun is withdrawn, so that it cannot play after the
        // knock-out.
        animator->ResetTrigger("Attack");
        animator->SetTrigger("KO");
        // The speed belongs to the finisher the player selected; an index without a preset gets
        // the default record.
        animator->setSpeed(FinisherPresetOrDefault(ApplicationManager::datas().selectedFinisher()).bossAnimSpeed);
    }
    // Set before the event goes out, so listeners already find the fight over and Update starts no
    // further attack.
    m_levelEnd = true;
    onBossDeath.Invoke();
    if (auto* camera = m_finisherVCamera.get()) {
        // Until the finishing blow it holds the arena in the side view that shows both fighters.
        camera->setFollow(&transform());
        camera->setLookAt(&transform());
        // These values come from FrameFighters, so the duel must have been framed before the boss
        // can be knocked out in view.
        camera->body().followOffset = m_finishView;
        camera->aim().trackedObjectOffset = transform().rotation() * m_finishAim;
        camera->setPriority(20);
    }
    if (boss) boss->FadeOriginGroup(0.0f, 0.5f);
}

// Raised by the boss's body when its fall ends, which keeps the animation in step with the
// landing.
void BossZone::OnRingCollision() {
    if (engine::Animator* animator = m_bossAnimator()) animator->SetTrigger("FallFlat");
}

// Lifts the guard in Update and lets punches lower the boss's health again; the health itself is
// not touched here.
void BossZone::OnRetry() { m_levelEnd = false; }

void BossZone::OnLevelEnd(bool win) {
    // Win or lose, attacks and damage to the boss stop; only a win goes on to the confetti.
    m_levelEnd = true;
    if (!win || !m_confettiShowerTemplate) return;
    // Without a ring the arena's own position serves as the base. The confetti starts 15 units
    // above it and becomes a child of the arena.
    const engine::Vector3 base = m_ring ? m_ring->transform().position() : transform().position();
    SpawnAt(*m_confettiShowerTemplate, base + engine::kVectorUp * 15.0f, &transform());
}

}  // namespace Tolvane
