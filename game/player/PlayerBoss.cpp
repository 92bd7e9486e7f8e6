// The character's side of the boss fight: arrival at the arena, tapping and punches, boss blows, the
// finisher with its slow motion and hit-stop, the dance on a win, the shop preview and the footsteps.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Haptics.h"
#include "engine/render/RenderWorld.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/PunchTweens.h"
#include "engine/tween/Tweens.h"
#include "game/boss/BossAssets.h"
#include "game/boss/BossZone.h"
#include "game/boss/FinisherPreset.h"
#include "game/boss/ShakePreset.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffect.h"
#include "game/player/PlayerRules.h"

namespace Tolvane {

// The shared catalogue of finisher presets (empty before the application manager exists).
const std::vector<FinisherPreset>& Player::FinisherPresets() { return Tolvane::FinisherPresets(); }


namespace {

// The global time scale, tweened on unscaled time so that the slow motion does not slow itself.
engine::TweenHandle TweenTimeScale(float from, float to, float duration) {
    return engine::Tweens::To([](float v) { engine::Time::setTimeScale(v); }, from, to, duration).SetUpdate(true);
}

}  // namespace

// The preset is worked out again on each call from the stored level and selection. BossFinisher,
// PlayerEffectMisc and PlayerFinisherContact each call this, so they agree on one preset as long
// as neither value changes between the approach and the contact.
const FinisherPreset& Player::CurrentFinisherPreset() const {
    const GameDatas& datas = ApplicationManager::datas();
    const int n = datas.level();
    std::vector<int> bossWon;
    // Outside a bonus slot the list stays empty and the rule gets just the level and the selected
    // finisher.
    if (PlayerRules::IsBonusSlot(n))
        bossWon = datas.GetUnlockableContentIndexes(UnlockableContentType::Finisher, ClaimType::Boss, true);
    // An empty boss-won list falls back to the selected finisher.
    const int index = PlayerRules::FinisherIndex(n, bossWon, datas.selectedFinisher());
    const std::vector<FinisherPreset>& presets = FinisherPresets();
    // An index out of range is pulled to the nearest end: with 5 presets, 7 becomes 4 and -1
    // becomes 0. The catalogue must hold at least one preset, since the clamp needs an upper bound
    // of 0 or more.
    return presets.at(static_cast<size_t>(std::clamp(index, 0, static_cast<int>(presets.size()) - 1)));
}

// --- arrival -------------------------------------------------------------------------------------------

void Player::OnBossReached(engine::Vector3 /*position*/, float /*f*/) {
    // The getter supplies the start value, so the run eases out from whatever speed the character
    // has, over the same second as the walk to the target below.
    engine::Tweens::To([this] { return m_currentSpeed; }, [this](float v) { m_currentSpeed = v; }, 0.0f, 1.0f)
        .SetEase(engine::Ease::OutSine)
        .SetLink(gameObject());
    // From here on UseSecondChance refuses to help, Revive restarts the fight instead of the run,
    // MoveAfterDelay gives no grace period, and PlayerFinisherContact plays its hit-stop and
    // launches the boss.
    m_bossReached = true;
    if (Invincible()) {
        m_invincibleTimer = 0.0f;
        // SetInvincible(false) clears just the animator flag and leaves the global shader value
        // alone, so the glow needs its own fade from 1 to 0.
        engine::Tweens::To([](float v) { engine::Shader::SetGlobalFloat("Invincible", v); }, 1.0f, 0.0f, 0.3f)
            .SetEase(engine::Ease::OutSine)
            .SetLink(gameObject())
            .OnComplete([this] { SetInvincible(false); });
    }
    // The arrival health is the full bar of the duel: OnBossPunch divides by it, so a blow of 50
    // against 200 reports 0.75, and Revive restores it.
    m_battleHealth = m_health;
    m_healthForBoss = m_health;
    Haptic(engine::HapticType::Success);
    SetInvincible(false);

    if (m_body) {
        engine::Tweens::LocalMove(m_body->transform(), engine::Vector3(0.0f), 1.0f);
        engine::Tweens::LocalRotate(m_body->transform(), engine::Vector3(0.0f), 1.0f);
    }

    // A bigger character stands further from the boss.
    const Level* level = GameManager::level();
    BossZone* zone = level ? level->bossZone() : nullptr;
    engine::GameObject* target = zone ? zone->playerTargetPosition() : nullptr;
    if (target) {
        const float modelScale = m_model ? m_model->transform().localScale().x : 1.0f;
        // The factor is half the model scale: at scale 2 the target keeps its local position, at
        // scale 1 it moves to half of it, at scale 3 to one and a half times. The result is
        // written back to the target itself, so a second call would multiply again. It must come
        // before the move below, which reads the target's world position once.
        target->transform().setLocalPosition(target->transform().localPosition() * (modelScale * 0.5f));
        engine::Tweens::Move(transform(), target->transform().position(), 1.0f)
            .SetEase(engine::Ease::OutSine)
            .OnComplete([this] {
                if (auto* animator = m_animator()) animator->SetBool("BossReady", true);
                onPlayerHealthUpdate.Invoke(1.0f);
                // The duel opens from this callback, after the walk has ended. Without a target
                // the walk is skipped and this method does not start the duel.
                StartCoroutine(StartDuelAfterDelay());
            });
    }

    // Both heights are fixed from the health at arrival, so blows taken during the duel do not
    // lower the flight that PlayerFinisherContact sends later.
    const int punchLevel = ApplicationManager::datas().GetUpgradeLevel(UpgradeType::END_PUNCH);
    const PlayerRules::FlightHeights heights = PlayerRules::BossFlightHeights(m_health, punchLevel, IsBonusSlot());
    // The punch upgrade strengthens the duel's punches, read here because it may be bought after the reset.
    const GameConfig& config = ApplicationManager::config();
    // PlayerPunch sends this amount with each punch that lands while the fight is on.
    m_damages = PlayerRules::PunchDamages(config.game.baseDamages, m_bossLevel, punchLevel,
                                          config.GetValuePerLevel(UpgradeType::END_PUNCH));
    m_baseHeight = heights.base;
    m_incrementalHeight = heights.incremental;
    // Ends the magnet that OnStarCollect switches on in a boss level.
    if (m_magnetObject) m_magnetObject->SetActive(false);
}

engine::Coroutine Player::StartDuelAfterDelay() {
    // Counted from the end of the one-second walk, so taps start to count about two seconds after
    // the arrival.
    co_await engine::Seconds(1.0f);
    // The flag lets Update accept taps and makes SetHealth skip its size event and shadow change.
    // It is set before the events go out, so their listeners already find the duel open.
    m_bossReady = true;
    onBossDuelStart.Invoke();
    onPlayerReachedBoss.Invoke(m_incrementalHeight + m_baseHeight);
}

// --- the duel ------------------------------------------------------------------------------------------

void Player::Update() {
    if (m_destroyed || !m_playing || !m_bossReady) return;   // taps before the duel do not count
    const bool tapped = InputControllers::InputManager::touchDown();
    if (tapped) ++m_hitCount;
    const float needed = ApplicationManager::config().game.touchesNeededToHit;
    // Sent before the counter is reset, so listeners also see the completing tap. With 3 touches
    // needed they get 1, 2 and 3; the first two wind up with shares 1/3 and 2/3, and the third
    // attacks and starts again from 0.
    if (tapped) onPlayerTap.Invoke(m_hitCount, needed);
    if (static_cast<float>(m_hitCount) < needed) {
        if (tapped) WindUp(static_cast<float>(m_hitCount) / needed);
    } else {
        m_hitCount = 0;
        Haptic(engine::HapticType::RigidImpact);
        if (auto* animator = m_animator()) {
            // The variant is written before the trigger, so it is in place when the attack starts.
            // Nothing is dealt here: the damage goes out through PlayerPunch.
            animator->SetInteger("AttackAnim", engine::Random::Range(0, 4));
            animator->SetTrigger("Attack");
        }
    }
}

void Player::WindUp(float share) {
    // Both the flash and the kick back grow with the share of taps made. At share 0.5 the flash
    // strength is 0.5 and the kick 0.14, multiplied by the model scale so that a big character
    // recoils in proportion.
    if (PlayerEffect* effect = m_playerEffect()) effect->Highlight(true, engine::Color::White(), 0.25f + 0.5f * share, true);
    if (!m_body) return;
    engine::Transform& body = m_body->transform();
    // The old punch must be killed before the position is reset, or it would go on writing its own
    // offsets over the rest position.
    m_windUpTween.Kill();
    body.setLocalPosition(engine::Vector3(0.0f));   // punches add to where they start: start each from rest
    const float scale = m_model ? m_model->transform().localScale().x : 1.0f;
    m_windUpTween = engine::Tweens::PunchPosition(body, -engine::kVectorForward * (0.08f + 0.12f * share) * scale, 0.25f, 2, 0.5f);
}

void Player::PlayerPunch(int hitFXIndex) {
    Haptic(engine::HapticType::LightImpact);
    // An index outside the list, or an empty entry, loses just the particle effect; the shake and
    // the damage still follow. Indexes 0 and 1 send false as the event's second value, 2 and above
    // send true.
    const auto& hits = m_hitPSs();
    if (hitFXIndex >= 0 && hitFXIndex < static_cast<int>(hits.size()) && hits[static_cast<size_t>(hitFXIndex)])
        hits[static_cast<size_t>(hitFXIndex)]->Play();
    Shake(static_cast<int>(ShakePreset::Subtle), 2.0f);
    // A punch landing after the fight ended shows its effects but deals nothing.
    if (m_playing) onPlayerPunch.Invoke(m_damages, hitFXIndex > 1);
}

void Player::OnBossPunch(float damages) {
    SetHealth(m_health - damages);   // the scale stays: boss blows do not shrink the model
    // The share is not limited to 0: a blow of 30 at 20 health, from a full 200, reports -0.05, so
    // listeners must accept values below zero.
    onPlayerHealthUpdate.Invoke(m_health / m_battleHealth);
    if (m_health <= 0.0f) {
        // Drops an attack that was requested but has not started, so it cannot play after the
        // defeat. Die() is not used here: the event reports the defeat, and the KO animation waits
        // for OnBossFinisherContact.
        if (auto* animator = m_animator()) animator->ResetTrigger("Attack");
        onPlayerDeathFromBoss.Invoke();
    }
    Shake(static_cast<int>(ShakePreset::Subtle), 2.0f);
}

void Player::OnBossFinisherContact() {
    if (auto* animator = m_animator()) animator->SetTrigger("KO");
    StartCoroutine(FailAfterDelay());
}

engine::Coroutine Player::FailAfterDelay() {
    // Leaves time for the KO animation before the level fails. Unlike Die(), this path has no
    // slow-motion beat and marks the character destroyed after the level has been told.
    co_await engine::Seconds(1.5f);
    if (GameManager* manager = GameManager::instance()) manager->LevelFailed();
    m_destroyed = true;
}

// --- the finisher --------------------------------------------------------------------------------------

void Player::StopChargeEffects() {
    // Only emission stops, so particles already in the air can finish. The list keeps its entries
    // until CreateChargeEffects replaces them.
    for (const auto& ps : m_chargePs)
        if (ps) ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

void Player::CreateChargeEffects(const FinisherPreset& preset) {
    // The list gets one slot per preset entry, filled with null, so slot i belongs to entry i even
    // when some are skipped; StopChargeEffects passes over the nulls. The previous references are
    // lost here, which is why the preview stops its old effects first.
    m_chargePs.assign(preset.chargePs.size(), nullptr);
    const auto& hits = m_hitPSs();
    const int anchorIndex = preset.chargeTransformIndex;
    // With an unusable anchor the slots stay null and the finisher goes on without charge effects.
    if (anchorIndex < 0 || anchorIndex >= static_cast<int>(hits.size()) || !hits[static_cast<size_t>(anchorIndex)]) return;
    engine::Transform& anchor = hits[static_cast<size_t>(anchorIndex)]->transform();
    for (size_t i = 0; i < preset.chargePs.size(); ++i) {
        if (!preset.chargePs[i]) continue;
        engine::GameObject& copy = runtime().Instantiate(*preset.chargePs[i], &anchor);
        // The template's own rotation is read and then applied in world space, so the copy follows
        // the anchor's position without starting out turned by the anchor's rotation.
        const engine::Quaternion templateRotation = copy.transform().localRotation();
        copy.transform().SetPositionAndRotation(anchor.position(), templateRotation);
        m_chargePs[i] = copy.GetComponent<engine::ParticleSystem>();
    }
}

// Starts the finisher: slow motion, a step towards the boss, then the animation once that step
// ends. PlayerFinisherContact undoes the animator mode and the time scale, so the two belong
// together.
void Player::BossFinisher() {
    engine::Animator* animator = m_animator();
    if (animator) animator->ResetTrigger("Attack");
    // Closes the duel for the player: Update ignores further taps, and a punch still in flight
    // deals no damage.
    m_playing = false;
    Haptic(engine::HapticType::RigidImpact);
    const FinisherPreset& preset = CurrentFinisherPreset();

    // The getter makes the slowdown start from the current time scale, whatever it is, and
    // unscaled time keeps its length at the preset's duration.
    engine::Tweens::To([] { return engine::Time::timeScale(); }, [](float v) { engine::Time::setTimeScale(v); },
                       preset.timeScale, preset.slowtimeDuration)
        .SetEase(preset.ease)
        .SetUpdate(true);

    if (m_model) {
        engine::Transform& model = m_model->transform();
        const engine::Vector3 local = model.localPosition();
        // The target is built from the forward and right axes alone, so the local height goes to
        // 0. From (0.2, 0.5, 1) with offsets X 0.3 and Z 1 the model moves to (0.5, 0, 2).
        const engine::Vector3 approach = engine::kVectorForward * (local.z + preset.offsetZ) +
                                         engine::kVectorRight * (local.x + preset.offsetX);
        const float animIndex = static_cast<float>(preset.animIndex);
        // This tween is not set to unscaled time, so the slow motion started above stretches the
        // preset's delay. The index is copied for the callback, which then does not depend on the
        // preset.
        engine::Tweens::LocalMove(model, approach, preset.delay)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([this, animIndex] {
                if (auto* a = m_animator()) {
                    a->SetFloat("FinisherIndex", animIndex);
                    a->SetBool("Finisher", true);
                }
                if (PlayerEffect* effect = m_playerEffect()) effect->Highlight(true, engine::Color::White(), 1.0f, false);
            });
        engine::Tweens::LocalRotate(model, model.localEulerAngles() + engine::Vector3(0.0f, preset.rotationY, 0.0f), 0.4f)
            .SetEase(engine::Ease::InOutSine);
    }
    if (animator) animator->setUpdateMode(preset.updateMode);
    CreateChargeEffects(preset);
}

void Player::PlayerEffectMisc(int index) {
    const FinisherPreset& preset = CurrentFinisherPreset();
    // An index outside the preset's list is ignored, since presets can carry different numbers of
    // these effects. A valid entry is handed to the listeners as a template; nothing is created
    // here.
    if (index < 0 || index >= static_cast<int>(preset.miscPs.size())) return;
    onPlayerMiscPsPlay.Invoke(preset.miscPs[static_cast<size_t>(index)]);
}

void Player::PlayerFinisherContact(int psIndex) {
    // Serves both the fight and the shop preview. The impact, the end of the charge effects and
    // the shake are common to both; what follows the m_bossReached test belongs to the fight.
    const FinisherPreset& preset = CurrentFinisherPreset();
    const auto& hits = m_hitPSs();
    if (preset.impactPs && psIndex >= 0 && psIndex < static_cast<int>(hits.size()) && hits[static_cast<size_t>(psIndex)]) {
        engine::GameObject& impact = runtime().Instantiate(*preset.impactPs);
        const engine::Quaternion templateRotation = impact.transform().localRotation();
        impact.transform().SetPositionAndRotation(hits[static_cast<size_t>(psIndex)]->transform().position(), templateRotation);
        const float modelScale = m_model ? m_model->transform().localScale().x : 1.0f;
        // The impact has no parent and so inherits no size; it is scaled by hand. A template scale
        // of 1.5 on a model of scale 2 gives 3.
        impact.transform().setLocalScale(impact.transform().localScale() * modelScale);
        if (auto* ps = impact.GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    StopChargeEffects();
    engine::Animator* animator = m_animator();
    if (animator) animator->SetBool("Finisher", false);
    Shake(static_cast<int>(ShakePreset::Hard), -1.0f);
    if (!m_bossReached) return;   // the shop preview: no hit-stop, no flight

    if (animator) animator->setUpdateMode(engine::AnimatorUpdateMode::Normal);
    Haptic(engine::HapticType::Success);
    // The scale is read before the hit-stop overwrites it. The world then holds at 0.1 for 0.2 s,
    // and the tween runs from the saved value, not from 0.1, to 1 in another 0.2 s. OutBack passes
    // slightly above 1 before it settles. Delay and tween both use unscaled time, or the hit-stop
    // would lengthen itself.
    const float t = engine::Time::timeScale();
    engine::Time::setTimeScale(0.1f);
    TweenTimeScale(t, 1.0f, 0.2f).SetDelay(0.2f).SetEase(engine::Ease::OutBack);
    // The random factor touches the base part alone: with base 100 and incremental 40 the flight
    // lies between 130 and 150.
    onPlayerFinisherContact.Invoke(m_baseHeight * engine::Random::Range(0.9f, 1.1f) + m_incrementalHeight);
}

// --- level end -----------------------------------------------------------------------------------------

void Player::OnLevelEnd(bool win) {
    engine::Animator* animator = m_animator();
    if (animator) animator->ResetTrigger("Attack");
    // Set on a loss too, so taps and punch damage end either way; the crown, the turn and the
    // dance are for a win.
    m_playing = false;
    if (!win) return;
    if (engine::GameObject* crown = m_crown()) crown->SetActive(true);
    if (m_body) engine::Tweens::LocalRotate(m_body->transform(), engine::Vector3(0.0f, 80.0f, 0.0f), 0.75f).SetEase(engine::Ease::InOutSine);
    // Targets are absolute angles, so this also takes back the turn that BossFinisher added to the
    // model.
    if (m_model) engine::Tweens::LocalRotate(m_model->transform(), engine::Vector3(0.0f), 0.75f).SetEase(engine::Ease::InOutSine);
    if (animator) {
        animator->SetFloat("DanceIndex", static_cast<float>(ApplicationManager::datas().selectedDance()));
        animator->SetBool("Dance", true);
    }
}

void Player::OnBossRingCollision() { Shake(static_cast<int>(ShakePreset::Hard), 1.5f); }

// --- shop preview --------------------------------------------------------------------------------------

void Player::PreviewSelectedItem(UnlockableContentType type, int index) {
    engine::Animator* animator = m_animator();
    if (type == UnlockableContentType::Finisher) {
        const std::vector<FinisherPreset>& presets = FinisherPresets();
        if (index < 0 || index >= static_cast<int>(presets.size())) return;
        const FinisherPreset& preset = presets[static_cast<size_t>(index)];
        if (animator) {
            animator->SetFloat("FinisherIndex", static_cast<float>(preset.animIndex));
            // The flag is already true when another finisher is picked during a preview, and
            // setting it again would change nothing, so a separate trigger restarts the animation.
            if (animator->GetBool("Finisher")) animator->SetTrigger("ResetFinisher");
            else animator->SetBool("Finisher", true);
        }
        // Must come before the new effects are created, because that call overwrites the
        // references needed to stop the old ones.
        StopChargeEffects();
        CreateChargeEffects(preset);
    } else if (type == UnlockableContentType::Danse) {
        if (animator) {
            animator->SetFloat("DanceIndex", static_cast<float>(index));
            animator->SetBool("Dance", true);
        }
    }
}

void Player::ResetPreviewShop(int pageIndex) {
    engine::Animator* animator = m_animator();
    // Page 0 ends a dance preview and page 1 a finisher preview along with its charge effects;
    // other page numbers change nothing.
    if (pageIndex == 0) {
        if (animator) animator->SetBool("Dance", false);
    } else if (pageIndex == 1) {
        if (animator) animator->SetBool("Finisher", false);
        StopChargeEffects();
    }
}

// --- footsteps -----------------------------------------------------------------------------------------

void Player::OnWalk(bool leftFoot) {
    if (leftFoot) LeftFootStep();
    else RightFootStep();
}

namespace {
void PlayStep(const std::vector<engine::Ref<engine::ParticleSystem>>& steps, int index) {
    // An index past the end, or an empty slot, plays nothing, so a character may have fewer step
    // effects than the rule can name. The index must not be negative, as just the upper end is
    // tested.
    if (index < static_cast<int>(steps.size()) && steps[static_cast<size_t>(index)]) steps[static_cast<size_t>(index)]->Play();
}
}  // namespace

void Player::LeftFootStep() {
    // The rule picks the effect from the foot and from the model's scale against the configured
    // shock threshold. A missing model counts as scale 1.
    const float scale = m_model ? m_model->transform().localScale().x : 1.0f;
    PlayStep(m_walkPSs(), PlayerRules::FootstepEffect(true, scale, ApplicationManager::config().game.scaleToActivateShock));
}

void Player::RightFootStep() {
    const float scale = m_model ? m_model->transform().localScale().x : 1.0f;
    PlayStep(m_walkPSs(), PlayerRules::FootstepEffect(false, scale, ApplicationManager::config().game.scaleToActivateShock));
}

}  // namespace Tolvane
