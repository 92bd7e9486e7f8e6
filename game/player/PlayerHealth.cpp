// The character's size, health, colour and damage: growth and shrink by units, colour gates, blocks,
// brick walls, spikes, fire, traps, stars and invincibility, death and revive.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/async/Coroutine.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneLights.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/boss/FXManager.h"
#include "game/boss/ShakePreset.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInfo.h"
#include "game/objects/Block.h"
#include "game/objects/ColorCollection.h"
#include "game/objects/ColorControlParticleSystem.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffect.h"
#include "game/player/PlayerRules.h"

namespace Tolvane {

namespace {

const GameSettings& Game() { return ApplicationManager::config().game; }

// Gives null when no level is loaded or the level has no info, so callers must test it. The
// pointer is borrowed for the length of a call and is not to be stored.
const LevelInfo* CurrentLevelInfo() {
    const Level* level = GameManager::level();
    return level ? level->currentLevelInfo().get() : nullptr;
}

void PlayEmoji(int mode) {
    if (FXManager* fx = FXManager::Instance()) fx->PlayEmoji(mode);
}

}  // namespace

// --- health and size -----------------------------------------------------------------------------------

void Player::SetHealth(float value) {
    // Stores the health and fits the collider, but neither resizes the model nor checks for death.
    // Callers start their own scale tween, and ScaleDown adds the death check.
    const float old = m_health;
    m_health = value;
    const float scale = m_health * Game().healthToScaleRatio;
    if (m_collider) {
        const engine::Vector3 size = m_collider->size();
        // The centre sits at half the height, which keeps the foot of the box at 0 for any size.
        // Health 200 at a ratio of 0.01 gives scale 2, height 3.64 and centre 1.82. The lower
        // limit stops a health below zero from producing a negative height.
        m_collider->setSize(engine::Vector3(size.x, std::max(0.0f, scale * 1.82f), size.z));
        m_collider->setCenter(engine::Vector3(0.0f, scale * 0.91f, 0.0f));
    }
    if (m_bossReady) return;   // no size event and no shadow change during the duel

    engine::Vector2 screen(0.0f);
    if (m_mainCamera && m_model) {
        // The point lies one unit above the model's origin and half a unit to its right. Without a
        // camera or a model the event carries (0, 0).
        const engine::Vector3 p = m_model->transform().position() + engine::kVectorUp + engine::kVectorRight * 0.5f;
        const engine::Vector3 s = m_mainCamera->WorldToScreenPoint(p);
        screen = engine::Vector2(s.x, s.y);
    }
    // An unchanged value counts as growth, because the comparison includes 0.
    onSizeChange.Invoke(value - old >= 0.0f, screen);
    // The shadow's reach follows the size: five times the scale, so 10 for a scale of 2.
    if (m_projector) m_projector->farClipPlane = m_health * 5.0f * Game().healthToScaleRatio;
}

void Player::TweenModelScale(float scale, float duration) {
    if (m_model) engine::Tweens::Scale(m_model->transform(), scale, duration).SetEase(engine::Ease::OutSine);
}

void Player::ScaleUp(float amount) {
    // Health goes first, since the tween below takes its target from the new m_health.
    SetHealth(m_health + PlayerRules::GrowthAmount(amount, IsBonusSlot()));
    if (m_model)
        engine::Tweens::Scale(m_model->transform(), m_health * Game().healthToScaleRatio, 0.3f).SetEase(scaleCurve);
    // While invincible the light tint comes from white, otherwise from the model's own colour.
    if (PlayerEffect* effect = m_playerEffect()) effect->Highlight(true, engine::Color::White(), 1.0f, Invincible());
    PlayEmoji(0);
}

void Player::ScaleDown(float amount) {
    SetHealth(m_health - amount);
    if (m_model)
        engine::Tweens::Scale(m_model->transform(), m_health * Game().healthToScaleRatio, 0.3f).SetEase(deScaleCurve);
    if (PlayerEffect* effect = m_playerEffect()) effect->Highlight(false, engine::Color::White(), 1.0f, false);
    // Checked last, because Die() may spend a second chance, which raises the health and starts a
    // scale tween of its own; that one must come after the shrink above.
    if (PlayerRules::TooSmall(m_health, Game().healthToScaleRatio)) Die();
}

void Player::SlowDown() {
    // Saved before the drop because it is the tween's end value: a speed of 0.9 falls to 0.15 at
    // once and climbs back to 0.9 in 0.85 s.
    const float before = m_currentSpeed;
    m_currentSpeed = 0.15f;
    engine::Tweens::To([this] { return m_currentSpeed; }, [this](float v) { m_currentSpeed = v; }, before, 0.85f)
        .SetEase(engine::Ease::InOutSine)
        .SetLink(gameObject());
}

// --- track contacts ------------------------------------------------------------------------------------

void Player::OnUnitCollided(int colorIndex, float unitSize) {
    if (m_destroyed) return;
    const float value = PlayerRules::UnitValue(unitSize, m_bossLevel);
    const GameSettings& game = Game();
    const bool accelerate = game.speedAccelerationActive == 1;
    // A unit of the character's own colour feeds it, any other shrinks it, and while invincible
    // each unit counts as a match.
    if (colorIndex == m_currentColorIndex || Invincible()) {
        Haptic(engine::HapticType::RigidImpact);
        ScaleUp(value);
        // Matches raise the speed to 1 at most and misses lower it to 0.5 at the least. With a
        // step of 0.1, 0.95 becomes 1 and 0.55 becomes 0.5.
        if (accelerate) m_currentSpeed = std::min(m_currentSpeed + game.speedPerSize, 1.0f);
    } else {
        Haptic(engine::HapticType::MediumImpact);
        ScaleDown(value);
        PlayEmoji(1);
        if (accelerate) m_currentSpeed = std::max(m_currentSpeed - game.speedPerSize, 0.5f);
    }
}

void Player::OnColorChanged(int colorIndex, engine::Vector3 /*position*/) {
    Haptic(engine::HapticType::SoftImpact);
    SetCurrentColorIndex(colorIndex);
}

void Player::SetCurrentColorIndex(int value) {
    if (value < 0 || value == m_currentColorIndex) return;   // a gate of the own colour changes nothing
    const LevelInfo* info = CurrentLevelInfo();
    // Tested before the index is stored, so an index outside the palette leaves both index and
    // colour as they were and the two stay in step.
    if (!info || value >= static_cast<int>(info->colorPalette.size())) return;
    m_currentColorIndex = value;
    // Each palette index shifts the level's entry by three presets: entry 1 with palette index 2
    // gives preset 7.
    SetCurrentColor(static_cast<int>(info->colorPalette[static_cast<size_t>(value)]) + Game().colorPaletteIndex * 3);
}

void Player::SetCurrentColor(int preset) {
    m_currentColor = preset;
    const engine::Color color = ColorCollection::ReturnColor(preset);
    if (PlayerEffect* effect = m_playerEffect()) effect->ChangeColor(color);
    engine::GameObject* anchor = m_gravityCenter();
    // The colour blend has already begun at this point; a missing effect or anchor costs just the
    // particles.
    if (!m_colorChangeFx || !anchor) return;
    engine::GameObject& fx = runtime().Instantiate(*m_colorChangeFx, &anchor->transform());
    if (auto* particles = fx.GetComponent<ColorControlParticleSystem>()) {
        particles->SetColor(color);
        particles->Play();
    }
}

void Player::TakeSpikeDamages(float damages) {
    // Spike contact does not hurt directly. It goes into m_spikeDamages along with the running
    // speed, and one hit is taken when the rule reports that it is due.
    if (PlayerRules::AccumulateSpikes(m_spikeDamages, m_speed, damages, Game().baseSpeed)) TakeDamage(1);
}

void Player::TakeDamage(int consecutiveCount) {
    if (Invincible()) return;
    const LevelInfo* info = CurrentLevelInfo();
    // Without level info the rule is given a fire damage of 0. The result goes through ScaleDown,
    // so this damage can kill, and invincibility is tested before any feedback plays.
    const float f = info ? info->fireFieldDamage : 0.0f;
    PlayEmoji(1);
    Haptic(engine::HapticType::MediumImpact);
    ScaleDown(PlayerRules::DamageAmount(f, consecutiveCount));
}

void Player::OnBlockCollided(Block& block) {
    // Compares the character's sideways position with the block's position and width, so a block
    // beside the path has no effect.
    if (!PlayerRules::BlockInFront(m_posX, block.transform().localPosition().x, block.width())) return;
    if (!PlayerRules::BreaksThrough(m_health, block.height(), Invincible())) {
        CustomDeathShake();
        Die();
        if (!m_destroyed) block.Destroy();   // forgiven: the block gives way as to an invincible character
        return;
    }
    block.Destroy();
    Shake(static_cast<int>(ShakePreset::Explosion), 9.0f);
    Haptic(engine::HapticType::MediumImpact);
    // An invincible character breaks the block with the same shake but loses neither health nor
    // speed.
    if (Invincible()) return;
    // The loss of a hit the character survives never kills it; only a later shrink can.
    SetHealth(m_health - block.height() * Game().wallHitHealthLostRatio);
    TweenModelScale(m_health * Game().healthToScaleRatio, 0.3f);
    SlowDown();
}

void Player::OnBrickWallEntered(int steps) {
    // Plays before the outcome is decided, so the wall bursts for a fatal hit as well. The effect
    // is placed in the world without a parent, stays where the wall was hit, and is removed after
    // 2 s.
    if (m_brickWallCollisionFX && m_model) {
        const engine::Transform& model = m_model->transform();
        const engine::Vector3 at = model.position() + transform().up() * model.localScale().y + transform().forward() * 0.25f;
        engine::GameObject& fx = runtime().Instantiate(*m_brickWallCollisionFX, at, transform().rotation());
        if (auto* particles = fx.GetComponent<engine::ParticleSystem>()) particles->Play();
        runtime().Destroy(fx, 2.0f);
    }
    if (!PlayerRules::BreaksThrough(m_health, PlayerRules::BrickWallThreshold(steps), Invincible())) {
        CustomDeathShake();
        Die();
        // Also reached when a second chance absorbed the death; the character then runs on without
        // the health loss and slowdown below.
        return;
    }
    Shake(static_cast<int>(ShakePreset::Explosion), 9.0f);
    Haptic(engine::HapticType::MediumImpact);
    if (Invincible()) return;
    // At a ratio of 0.05 this takes 50.
    SetHealth(m_health - 1000.0f * Game().wallHitHealthLostRatio);   // a fixed loss, whatever the wall's size
    TweenModelScale(m_health * Game().healthToScaleRatio, 0.3f);
    SlowDown();
    if (PlayerEffect* effect = m_playerEffect()) effect->Highlight(false, engine::Color::White(), 1.0f, false);
}

void Player::OnBlockZoneEntered() {
    if (Invincible()) return;
    // Starts the kick animation alone; the outcome is decided later by the collision handlers.
    if (auto* animator = m_animator()) animator->SetTrigger("WallKick");
}

void Player::OnBrickWallTriggered() { OnBlockZoneEntered(); }

void Player::OnTrapCollided() {
    // The second test keeps further contacts after death from shaking the camera again.
    if (Invincible() || m_destroyed) return;
    CustomDeathShake();
    Die();
}

void Player::OnTrapExpulsion(float shakeForce) {
    Shake(static_cast<int>(ShakePreset::Light), shakeForce);
    Haptic(engine::HapticType::LightImpact);
}

// --- stars and invincibility ---------------------------------------------------------------------------

void Player::OnStarCollect() {
    // In a boss level the star also turns on the magnet and sets the first palette colour;
    // OnBossReached switches the magnet off.
    if (m_bossLevel) {
        if (m_magnetObject) m_magnetObject->SetActive(true);
        SetCurrentColorIndex(0);
    }
    SetInvincible(true);
    Haptic(engine::HapticType::HeavyImpact);
    if (m_model) {
        engine::Transform& model = m_model->transform();
        // The 0.4 is added to the model's scale and not to the health, so the next tween that
        // takes its target from the health returns the model to its true size.
        engine::Tweens::Scale(model, model.localScale().x + 0.4f, 0.5f).SetEase(invincibleBounceCurve);
    }
    if (PlayerEffect* effect = m_playerEffect()) effect->Highlight(true, engine::Color::White(), 1.0f, false);
}

void Player::SetInvincible(bool value) {
    if (value) {
        // The full duration of a star. Callers that want less, such as UseSecondChance and
        // MoveAfterDelay, write the timer after this call, since an earlier value would be
        // overwritten.
        m_invincibleTimer = 4.75f;
        // Lifts a slowed character to normal speed and leaves a faster one alone.
        if (m_currentSpeed <= 1.0f) m_currentSpeed = 1.0f;
        engine::Tweens::To([](float v) { engine::Shader::SetGlobalFloat("Invincible", v); }, 0.0f, 1.0f, 0.5f)
            .SetEase(engine::Ease::OutSine)
            .SetLink(gameObject());
    }
    // For false this is the whole effect: the timer and the shader value stay as they are, and a
    // caller that ends invincibility early handles them itself.
    if (auto* animator = m_animator()) animator->SetBool("Invincible", value);
}

// --- death and revive ----------------------------------------------------------------------------------

void Player::Die() {
    // The order matters: UseSecondChance spends a chance when it succeeds, so a character already
    // dead must be turned away before it is called.
    if (m_destroyed || UseSecondChance()) return;
    if (auto* animator = m_animator()) animator->SetTrigger("KO");
    if (m_speedLine) m_speedLine->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    m_destroyed = true;   // stops the run at once; the level ends after the beat
    onDied.Invoke();
    // The handle is kept so that EndDeathBeat can cut the beat short.
    m_deathBeat = StartCoroutine(DeathBeat());
}

void Player::EndDeathBeat() {
    // Without a running beat nothing is touched, so a time scale set by something else survives.
    // Stopping the coroutine also cancels the LevelFailed call at its end.
    if (!m_deathBeat) return;
    StopCoroutine(m_deathBeat);
    m_deathBeat = {};
    // Killed before the scale is set, or the tween would write its own value over the 1.
    m_deathBeatTween.Kill();
    engine::Time::setTimeScale(1.0f);
}

engine::Coroutine Player::DeathBeat() {
    // The hit holds the world nearly still, then lets it go again, so the player sees what killed them
    // before the lose popup covers it. Counted in unscaled time, which the runtime's clock gives, never the
    // wall's: a headless run sees the same beat at any speed.
    const float before = engine::Time::timeScale();
    engine::Time::setTimeScale(kDeathBeatTimeScale);
    // The beat has three parts: the first 30 percent holds, the next 50 percent climbs back to the
    // earlier scale, and the last 20 percent runs at that scale. For a beat of 1 s that is 0.3,
    // 0.5 and 0.2 s.
    m_deathBeatTween =
        engine::Tweens::To([](float v) { engine::Time::setTimeScale(v); }, kDeathBeatTimeScale, before, kDeathBeatSeconds * 0.5f)
        .SetDelay(kDeathBeatSeconds * 0.3f)
        .SetEase(engine::Ease::InQuad)
        .SetUpdate(true);
    co_await engine::SecondsRealtime(kDeathBeatSeconds);
    // Cleared before the level is told, so a revive that follows finds no beat to stop and leaves
    // the time scale alone.
    m_deathBeat = {};
    // OnLevelEnd(false) comes from here, so this character's own level-end handler runs first.
    if (GameManager* manager = GameManager::instance()) manager->LevelFailed();
}

bool Player::UseSecondChance() {
    // Returning false lets Die() go on. No chance is spent once the boss is reached.
    if (m_bossReached || m_secondChances <= 0) return false;
    --m_secondChances;
    const float startingHealth = Game().baseLife;
    // Health is raised to the starting value but not cut: with a base of 100, 40 becomes 100 and
    // 250 stays.
    if (m_health < startingHealth) {
        SetHealth(startingHealth);
        TweenModelScale(m_health * Game().healthToScaleRatio, 0.3f);
    }
    SetInvincible(true);
    m_invincibleTimer = 1.5f;   // long enough to clear a trap's reach or a block line at running speed
    Haptic(engine::HapticType::HeavyImpact);
    onSecondChance.Invoke(m_secondChances);
    return true;
}

void Player::Revive(float newHealth) {
    EndDeathBeat();   // a revive that comes first ends the beat and gives the world its pace back
    SetHealth(newHealth);
    if (m_bossReached) {
        onPlayerHealthUpdate.Invoke(1.0f);
        m_healthForBoss = m_battleHealth;
        // In the fight this replaces the newHealth set above, so that argument decides the size on
        // the track alone.
        SetHealth(m_battleHealth);   // the fight restarts with the arrival health
        onPlayerHealthUpdate.Invoke(m_health / m_battleHealth);
        onPlayerReviveDuringBoss.Invoke();
    }
    if (m_model)
        engine::Tweens::Scale(m_model->transform(), m_health * Game().healthToScaleRatio, 0.3f).SetEase(scaleCurve);
    if (PlayerEffect* effect = m_playerEffect()) effect->Highlight(true, engine::Color::White(), 1.0f, false);
    // Set at once, while m_destroyed stays true until MoveAfterDelay ends, so for the next second
    // Update still ignores taps and units do not count.
    m_playing = true;
    if (auto* animator = m_animator()) animator->SetTrigger("Revive");
    StartCoroutine(MoveAfterDelay(1.0f));
}

engine::Coroutine Player::MoveAfterDelay(float delay) {
    co_await engine::Seconds(delay);
    // On the track the grace is in place before m_destroyed is cleared, so the character is
    // protected from its first moment back. In the boss fight no grace is given.
    if (!m_bossReached) {
        SetInvincible(true);
        m_invincibleTimer = 2.0f;   // a short grace instead of a star's
    }
    m_destroyed = false;
}

}  // namespace Tolvane
