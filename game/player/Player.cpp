// The character's life cycle and running: creation and the sixteen subscriptions, reset and start of a
// run, the physics step (steering, height, advance along the road) and the body turn after each frame.
// Size and damage are in PlayerHealth.cpp, the boss fight, finisher, shop preview and footsteps in
// PlayerBoss.cpp.
#include "game/player/Player.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/boss/Boss.h"
#include "game/boss/BossZone.h"
#include "game/boss/BrickWallArea.h"
#include "game/boss/ScreenShakeHelper.h"
#include "game/boss/ShakePreset.h"
#include "game/core/ApplicationManager.h"
#include "game/core/CheatCanvas.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/LevelRules.h"
#include "game/objects/Block.h"
#include "game/objects/BlockLine.h"
#include "game/objects/ColorChangeArea.h"
#include "game/objects/ColoredUnit.h"
#include "game/objects/StarPickup.h"
#include "game/objects/Trap.h"
#include "game/objects/TrapPhysics.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerEffect.h"
#include "game/player/PlayerRules.h"
#include "game/player/WalkAnimationEventCaller.h"
#include "game/track/BezierSpline.h"
#include "game/ui/shop/SkinBtn.h"

namespace Tolvane {

using InputControllers::InputManager;

// --- active model set ----------------------------------------------------------------------------------

engine::Animator* Player::m_animator() const {
    // Each of these getters asks for the model set at the moment of the call, so fetch the result
    // again rather than keeping it. The chosen reference may be unset, which is why Play and
    // FixedUpdate test the pointer before using it.
    return (CheatCanvas::modelSwapActive() ? m_ABAnimator : m_baseAnimator).get();
}
engine::Renderer* Player::m_renderer() const {
    return (CheatCanvas::modelSwapActive() ? m_ABRenderer : m_baseRenderer).get();
}
const std::vector<engine::Ref<engine::ParticleSystem>>& Player::m_hitPSs() const {
    return CheatCanvas::modelSwapActive() ? m_ABHitPSs : m_baseHitPSs;
}
const std::vector<engine::Ref<engine::ParticleSystem>>& Player::m_walkPSs() const {
    return CheatCanvas::modelSwapActive() ? m_ABWalkPSs : m_baseWalkPSs;
}
PlayerEffect* Player::m_playerEffect() const {
    return (CheatCanvas::modelSwapActive() ? m_ABPlayerEffect : m_basePlayerEffect).get();
}
engine::GameObject* Player::m_crown() const {
    return (CheatCanvas::modelSwapActive() ? m_ABCrown : m_baseCrown).get();
}
engine::GameObject* Player::m_gravityCenter() const {
    return (CheatCanvas::modelSwapActive() ? m_ABGravityCenter : m_baseGravityCenter).get();
}

// --- helpers -------------------------------------------------------------------------------------------

void Player::Haptic(engine::HapticType type) const {
    if (!runtime().hasPlatform()) return;   // headless runs without platform services feel nothing
    if (auto& haptics = runtime().platform().haptics) haptics->Pulse(type);
}

void Player::Shake(int preset, float gain) const {
    if (!m_screenShaker) return;
    // A negative gain is the marker for "use the preset's own", so 0 is a real gain and is passed
    // on as 0.
    if (gain < 0.0f) m_screenShaker->Shake(static_cast<ShakePreset>(preset));
    else m_screenShaker->Shake(static_cast<ShakePreset>(preset), gain);
}

void Player::CustomDeathShake() const {
    if (m_screenShaker) m_screenShaker->Shake(3.0f, 0.6f, engine::Ease::OutSine, 1.0f);
}

bool Player::IsBonusSlot() const { return PlayerRules::IsBonusSlot(ApplicationManager::datas().level()); }

// --- creation ------------------------------------------------------------------------------------------

void Player::Awake() {
    if (m_magnetObject) m_magnetObject->SetActive(false);
    // May be null; Move then writes the transform directly instead of going through the body.
    m_ownRigidbody = GetComponent<engine::Rigidbody>();

    // The events belong to their classes and outlive the character, while each handler captures
    // `this`. The handles are therefore collected in m_subscriptions, which OnDestroy empties; a
    // subscription whose handle is not kept there would escape that clean-up.
    m_subscriptions.push_back(GameManager::OnLevelEnd.Subscribe([this](bool win) { OnLevelEnd(win); }));
    m_subscriptions.push_back(ColoredUnit::onUnitCollide.Subscribe([this](int c, float s) { OnUnitCollided(c, s); }));
    m_subscriptions.push_back(Block::onCollide.Subscribe([this](Block& b) { OnBlockCollided(b); }));
    m_subscriptions.push_back(
        ColorChangeArea::onColorChanged.Subscribe([this](int c, engine::Vector3 p) { OnColorChanged(c, p); }));
    m_subscriptions.push_back(
        Level::onBossReached.Subscribe([this](engine::Vector3 p, float f) { OnBossReached(p, f); }));
    m_subscriptions.push_back(BossZone::onBossPunch.Subscribe([this](float d) { OnBossPunch(d); }));
    m_subscriptions.push_back(BossZone::onBossDeath.Subscribe([this] { BossFinisher(); }));
    m_subscriptions.push_back(Trap::onCollide.Subscribe([this] { OnTrapCollided(); }));
    m_subscriptions.push_back(StarPickup::onStarCollect.Subscribe([this] { OnStarCollect(); }));
    m_subscriptions.push_back(WalkAnimationEventCaller::onWalk.Subscribe([this](bool left) { OnWalk(left); }));
    m_subscriptions.push_back(Boss::onRingCollision.Subscribe([this] { OnBossRingCollision(); }));
    m_subscriptions.push_back(UI::SkinBtn::onEquipUnlockableContentAction.Subscribe(
        [this](UnlockableContentType type, int index) { PreviewSelectedItem(type, index); }));
    m_subscriptions.push_back(BlockLine::onBlockZoneEntered.Subscribe([this] { OnBlockZoneEntered(); }));
    m_subscriptions.push_back(BrickWallArea::onBrickWallEntered.Subscribe([this](int s) { OnBrickWallEntered(s); }));
    m_subscriptions.push_back(BossZone::onBossFinishPlayerContact.Subscribe([this] { OnBossFinisherContact(); }));
    m_subscriptions.push_back(TrapPhysics::onPlayerHitTrap.Subscribe([this](float f) { OnTrapExpulsion(f); }));

    m_mainCamera = engine::Camera::main();
    // Looked up once. Without a main camera or a helper on it the pointer stays null, and Shake
    // and CustomDeathShake do nothing.
    m_screenShaker = m_mainCamera ? m_mainCamera->GetComponent<ScreenShakeHelper>() : nullptr;
    m_speedLineEmission = m_speedLine;

    if (m_baseCrown) m_baseCrown->SetActive(false);
    if (m_ABCrown) m_ABCrown->SetActive(false);
    // Exactly one set is shown: the swapped objects get the flag and the base ones its opposite.
    // The loops run over pointers to the references, and any object left unset in the editor is
    // skipped.
    const bool swapped = CheatCanvas::modelSwapActive();
    for (const auto* o : {&m_ABModel, &m_ABFXs, &m_ABWalkFXs})
        if (*o) (*o)->SetActive(swapped);
    for (const auto* o : {&m_baseModel, &m_baseFXs, &m_baseWalkFXs})
        if (*o) (*o)->SetActive(!swapped);
}

void Player::OnDestroy() {
    m_subscriptions.clear();
    // The shader value is global, not tied to this object, so a character destroyed while
    // invincible would otherwise leave its look switched on for whatever is drawn next.
    engine::Shader::SetGlobalFloat("Invincible", 0.0f);
}

// --- reset and start -----------------------------------------------------------------------------------

void Player::ResetPlayer() {
    const GameSettings& game = ApplicationManager::config().game;
    SetInvincible(false);
    SetHealth(game.baseLife);
    m_speed = game.baseSpeed;
    const Level* level = GameManager::level();
    // A missing level or level info counts as no boss level. The flag has to be settled before the
    // damage below, and FixedUpdate later uses it to stop the invincibility countdown.
    m_bossLevel = level && level->currentLevelInfo() && level->currentLevelInfo()->bossLevel;
    m_playing = false;
    m_destroyed = false;
    m_posY = 0.0f;
    m_speedY = 0.0f;
    m_posX = 0.0f;
    m_slideToApply = 0.0f;
    m_splineDist = 20.0f;   // the road's first 20 units are the start area
    // Base damage of 100 becomes 175 on a boss level and stays 100 elsewhere.
    m_damages = game.baseDamages * (m_bossLevel ? 1.75f : 1.0f);
    const GameManager* manager = GameManager::instance();
    // Without a GameManager the losing streak counts as 0.
    m_secondChances = SecondChances(manager ? manager->lossesInARow() : 0, ApplicationManager::datas().level());
    // Comes last because it places the character from m_splineDist and m_posX, both set above.
    ResetPosition();
}

void Player::ResetPosition() {
    if (m_splineToFollow) {
        const BezierSpline::RoadFrame frame = m_splineToFollow->GetRoadFrameFromDist(m_splineDist);
        // The root is written directly rather than through the rigidbody, so the position and
        // right axis read below already belong to the new road frame.
        transform().SetPositionAndRotation(frame.point, engine::Quat::LookRotation(frame.forward, frame.up));
    }
    m_headPosition = transform().position() + transform().right() * m_posX;
    if (m_body) m_body->transform().setPosition(m_headPosition);
}

void Player::Play() {
    // A shop preview never runs on into the run: left on, a finisher pose would replace every punch of the
    // duel and a dance every move.
    if (auto* animator = m_animator()) {
        animator->SetBool("Dance", false);
        animator->SetBool("Finisher", false);
    }
    StopChargeEffects();
    // The tween reads its starting value through the getter, so the factor must be 0 first for the
    // run to ease in from a standstill. The link ties the tween to the object, whose `this` both
    // lambdas capture.
    m_currentSpeed = 0.0f;
    m_playing = true;
    engine::Tweens::To([this] { return m_currentSpeed; }, [this](float v) { m_currentSpeed = v; }, 0.5f, 1.0f)
        .SetEase(engine::Ease::InSine)
        .SetLink(gameObject());
    if (m_speedLine) {
        // Started at rate 0 so that nothing shows yet; FixedUpdate sets the real rate from the
        // speed factor in each step.
        m_speedLine->Play();
        m_speedLine->emission().rateOverTime = 0.0f;
    }
}

void Player::SetLimits(float min, float max, float height) {
    // The limits apply to the character's centre, so its half-width is taken off both sides: a
    // lane of -3..3 with radius 0.5 gives -2.5..2.5. In a lane of -0.3..0.3 the same radius gives
    // 0.2 and -0.2, a crossed pair that FixedUpdate has to cope with.
    m_xLimitMin = min + radius;
    m_xLimitMax = max - radius;
    m_yLimitMin = height;
    // A lower floor leaves m_posY alone; the next step passes the new floor to StepHeight together
    // with gravity.
    if (height > m_posY) m_posY = height;   // lifted onto a raised floor at once
}

// --- the physics step ----------------------------------------------------------------------------------

void Player::FixedUpdate() {
    // The return also holds the invincibility countdown, so no protected time runs out before the
    // start or after a death.
    if (!m_playing || m_destroyed) return;
    const float dt = engine::Time::fixedDeltaTime();
    const GameSettings& game = ApplicationManager::config().game;

    // At the boss only steering, height and advance stop; the countdown, animator speed and speed
    // lines below still update.
    if (!m_bossReached && !m_bossReady) {
        // A lane narrower than the character keeps it at the lower bound rather than asserting.
        const float slide = std::exchange(m_slideToApply, 0.0f);
        // The order of min and max matters for crossed limits: with 0.2 and -0.2 and a position of
        // 0, min gives -0.2 and max then gives 0.2, the lower bound. std::clamp is undefined for
        // such a pair. The slide already carries the InputManager's own sensitivity, so two
        // factors multiply here.
        m_posX = std::max(m_xLimitMin, std::min(m_posX + slide * game.sensitivity, m_xLimitMax));
        PlayerRules::StepHeight(m_posY, m_speedY, m_yLimitMin, m_gravity, dt);
        // Height and side offset follow the root's own axes, not the world's, so the body stays on
        // the road where it climbs or banks.
        m_headPosition = transform().position() + transform().up() * m_posY + transform().right() * m_posX;
        if (m_body) m_body->transform().setPosition(m_headPosition);
        // The distance must grow before Move, which places the root at m_splineDist.
        m_splineDist += PlayerRules::Advance(m_currentSpeed, m_speed, dt, IsBonusSlot(), Invincible(),
                                             game.invincibleSpeedMultiplier);
        Move();
    }

    // Invincibility lasts until the boss arena on a bonus level.
    if (Invincible() && !m_bossLevel) {
        m_invincibleTimer -= dt;
        if (m_invincibleTimer <= 0.0f) {
            // Invincible() tests for a timer above 0, so the exact 0 keeps this block from running
            // again in the next step and starting the tweens twice.
            m_invincibleTimer = 0.0f;
            // Protection has already ended here; only the look fades for another 0.5 s, and the
            // animator flag is cleared once the fade is complete.
            engine::Tweens::To([](float v) { engine::Shader::SetGlobalFloat("Invincible", v); }, 1.0f, 0.0f, 0.5f)
                .SetEase(engine::Ease::OutSine)
                .SetLink(gameObject())
                .OnComplete([this] { SetInvincible(false); });
            // Brings the speed factor back to the 0.5 of a normal run, from whatever it has
            // reached. With the setting at 1 the factor is left as it is.
            if (game.speedAccelerationActive != 1)
                engine::Tweens::To([this] { return m_currentSpeed; }, [this](float v) { m_currentSpeed = v; }, 0.5f, 1.0f)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLink(gameObject());
        }
    }

    if (auto* animator = m_animator()) animator->SetFloat("Speed", m_currentSpeed);
    if (m_speedLineEmission) {
        // The curve may overshoot, so its value is held to 0..1 and the rate to 0..200; a weight
        // of 0.25 gives 50.
        const float weight = std::clamp(static_cast<float>(speedLineInterpolationCurve.Evaluate(m_currentSpeed)), 0.0f, 1.0f);
        m_speedLineEmission->emission().rateOverTime = 200.0f * weight;
    }
}

void Player::Move() {
    // Without a road the root stays where it is and no progress is reported.
    if (m_splineToFollow) {
        const BezierSpline::RoadFrame frame = m_splineToFollow->GetRoadFrameFromDist(m_splineDist);
        const engine::Quaternion rotation = engine::Quat::LookRotation(frame.forward, frame.up);
        if (m_ownRigidbody) {
            m_ownRigidbody->MovePosition(frame.point);
            m_ownRigidbody->MoveRotation(rotation);
        } else {
            transform().SetPositionAndRotation(frame.point, rotation);
        }
        // Progress does not start at 0, because the run begins at distance 20: on a road of 400
        // units the first value is just above 0.05, and at distance 410 it is 1.025.
        onPlayerProgress.Invoke(m_splineDist / m_splineToFollow->TotalLength());
    }
}

// --- body turn -----------------------------------------------------------------------------------------

bool Player::Steering() const { return m_playing && !m_destroyed && !m_bossReached && !m_bossReady; }

// Slides of 2, 3 and -1 in three frames between two physics steps add up to 4, which the next
// FixedUpdate takes whole.
void Player::LateUpdate() {
    // Each frame's slide is added up until a physics step takes it; a frame without game time (paused)
    // adds nothing, and a slide made while the character cannot steer is dropped, not saved for later.
    if (!Steering()) m_slideToApply = 0.0f;
    else if (engine::Time::deltaTime() > 0.0f) m_slideToApply += InputManager::moveDelta().x;

    // Looser than Steering(): the body goes on turning at the boss, where slides no longer move
    // the character.
    if (!m_playing || !m_body) return;
    // Uses this frame's slide alone, not the sum kept for physics, since the turn is worked out
    // once per frame.
    const float target = PlayerRules::BodyTurnTarget(InputManager::moveDelta().x, m_speed, engine::Time::deltaTime());
    engine::Transform& body = m_body->transform();
    // Smooths along the shorter way round, so from 350 to a target of 10 the body turns 20
    // degrees, not 340. refVelocityRotation carries the turning speed from frame to frame and must
    // not be reset in between, or the motion jerks. Infinity means no cap on that speed.
    const float yaw = engine::Mathf::SmoothDampAngle(body.localEulerAngles().y, target, refVelocityRotation, 0.2f,
                                                     std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
    // Sets the whole local rotation, so any pitch or roll given to the body elsewhere is wiped
    // each frame while playing.
    body.setLocalRotation(engine::Quat::Euler(0.0f, yaw, 0.0f));
}

}  // namespace Tolvane
