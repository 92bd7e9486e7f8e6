// The running character: it runs the level's road by itself, steers with the slide, grows and shrinks with the
// units it touches, breaks or dies on obstacles, fights the boss at the road's end and dances on a win.
// One per level template; the level, the obstacle manager, the track objects, the boss arena and the screens
// talk to it through the operations and class-level events below.
#pragma once

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/UnlockableContent.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Animator;
class BlobShadowProjector;
class BoxCollider;
class Camera;
class GameObject;
class ParticleSystem;
class Renderer;
class Rigidbody;
enum class HapticType : int32_t;
}  // namespace engine

class BezierSpline;   // the level's road (a track component, owned with the level)

namespace Tolvane {

class Block;
struct FinisherPreset;
class PlayerEffect;
class ScreenShakeHelper;

class Player : public engine::Component {
public:
    // --- class-level events (raised here) ------------------------------------------------------------
    static inline engine::Event<float> onPlayerProgress;          // splineDist ÷ TotalLength, every advancing step; not clamped
    static inline engine::Event<float> onPlayerReachedBoss;       // maximum flight height, 1 s after standing at the fight position
    static inline engine::Event<float, bool> onPlayerPunch;       // damage, head hit (hit effect index > 1)
    static inline engine::Event<float> onPlayerFinisherContact;   // flight height, the finishing blow in the fight
    static inline engine::Event<> onBossDuelStart;                // just before onPlayerReachedBoss
    engine::Event<> onDied;                                       // instance event, end of Die; nobody listens
    static inline engine::Event<bool, engine::Vector2> onSizeChange;   // grew (new − old ≥ 0), screen point; not in the duel
    static inline engine::Event<float> onPlayerHealthUpdate;      // health ÷ m_battleHealth
    static inline engine::Event<engine::TemplateRef> onPlayerMiscPsPlay;   // the preset's miscPs[index]
    static inline engine::Event<> onPlayerDeathFromBoss;          // health at 0 or below in the duel (may repeat)
    static inline engine::Event<> onPlayerReviveDuringBoss;
    static inline engine::Event<int> onSecondChance;              // a death on the road was forgiven; chances left
    // Every tap the duel counts: the taps towards the next punch after this one (the punching tap reports
    // the full count before it starts again) and how many a punch takes. Sounds and effects hook on it.
    static inline engine::Event<int, float> onPlayerTap;

    // --- read-only properties ------------------------------------------------------------------------
    float splineDist() const { return m_splineDist; }
    const BezierSpline* splineToFollow() const { return m_splineToFollow; }
    float posX() const { return m_posX; }
    float posY() const { return m_posY; }
    float speed() const { return m_speed; }                 // base speed, GameConfig.game.baseSpeed at reset
    float currentSpeed() const { return m_currentSpeed; }   // speed factor, not clamped
    bool isDead() const { return m_destroyed; }
    float Health() const { return m_health; }
    bool Invincible() const { return m_invincibleTimer > 0.0f; }
    int secondChances() const { return m_secondChances; }   // deaths on the road this try still forgives
    int CurrentColorIndex() const { return m_currentColorIndex; }
    int CurrentColor() const { return m_currentColor; }
    bool bossReached() const { return m_bossReached; }
    void setBossReached(bool value) { m_bossReached = value; }
    const engine::Ref<engine::Rigidbody>& rigidbody() const { return m_ownRigidbody; }
    // The character's own trigger-contact volume (tagged "Player" in the template). Lethal volumes check a
    // "Player" contact against it, so loose debris carrying the tag cannot kill a character it never touched.
    const engine::Ref<engine::BoxCollider>& contactVolume() const { return m_collider; }

    // --- operations called by others -----------------------------------------------------------------
    // Level start, after the road is built: health, speed, damage, standing at distance 20, not playing.
    void ResetPlayer();
    // The run starts: currentSpeed 0 → 0.5 over 1 s (InSine), speed lines at rate 0.
    void Play();
    // Root on the road frame at splineDist; body at the lateral offset, no height.
    void ResetPosition();
    // Obstacle manager, every physics step: lane min + radius .. max − radius, floor height (lifts posY).
    void SetLimits(float min, float max, float height);
    // After a granted revive; in the duel the health goes back to m_battleHealth.
    void Revive(float newHealth);
    // Obstacle manager, each step inside a spike field, with the field's damage × step time.
    void TakeSpikeDamages(float damages);
    // Shop preview of an equipped item (also SkinBtn.onEquipUnlockableContentAction).
    void PreviewSelectedItem(UnlockableContentType type, int index);
    // The shop leaves a page: 0 dances, 1 finishers, others nothing.
    void ResetPreviewShop(int pageIndex);

    // --- animation events (the character's clips) ----------------------------------------------------
    // Left to the implementer: the animated model carries the receiver that relays its clips' events here.
    void PlayerPunch(int hitFXIndex);             // a punch lands
    void PlayerEffectMisc(int index);             // the finisher asks for extra effect `index`
    void PlayerFinisherContact(int psIndex);      // the finishing blow lands (also in the shop preview)
    void LeftFootStep();                          // heavy step at scale ≥ scaleToActivateShock, else light
    void RightFootStep();
    // WalkAnimationEventCaller.onWalk.
    void OnWalk(bool leftFoot);

protected:
    // Magnet off, own rigidbody, the sixteen subscriptions, main camera and its shaker, the model set.
    void Awake() override;
    // Subscriptions end; global "Invincible" back to 0.
    void OnDestroy() override;
    // Steering, fall, body, advance and Move while playing and alive, not at the boss; then the
    // invincibility countdown, animator "Speed", speed-line emission.
    void FixedUpdate() override;
    // Tapping while alive, playing and m_bossReady.
    void Update() override;
    // Body turn towards the slide while playing; the frame's slide is kept for the next physics step.
    void LateUpdate() override;

private:
    friend struct EditorValues<Player>;

    // --- handlers of other classes' events -----------------------------------------------------------
    void OnLevelEnd(bool win);
    void OnUnitCollided(int colorIndex, float unitSize);
    void OnBlockCollided(Block& block);
    void OnColorChanged(int colorIndex, engine::Vector3 position);
    void OnBossReached(engine::Vector3 position, float f);
    void OnBossPunch(float damages);
    void BossFinisher();
    void OnTrapCollided();
    void OnStarCollect();
    void OnBossRingCollision();
    void OnBlockZoneEntered();
    void OnBrickWallEntered(int steps);
    void OnBossFinisherContact();
    void OnTrapExpulsion(float shakeForce);
    // Left to the implementer: the brick wall's first contact could play "WallKick" like a block zone,
    // but nothing connects it to BrickWallArea.onBrickWallTriggered; whether it is subscribed is open.
    void OnBrickWallTriggered();

    // --- size, damage, running -----------------------------------------------------------------------
    // Side effects: contact volume resized; unless m_bossReady, onSizeChange and the shadow's far clip.
    void SetHealth(float value);
    // true: 4.75 s, speed factor up to 1, shader value tween, animator flag; false: only the animator flag.
    void SetInvincible(bool value);
    void SetCurrentColorIndex(int value);
    void SetCurrentColor(int preset);
    void ScaleUp(float amount);
    void ScaleDown(float amount);
    void TakeDamage(int consecutiveCount);
    void Die();
    // A death on the road that a second chance forgives: the character stays, at least at its starting
    // health, invincible for a moment so that it clears what nearly ended the run. False when none is left.
    bool UseSecondChance();
    void Move();
    // Wait `delay`; grace invincibility of 2 s unless at the boss; alive again.
    engine::Coroutine MoveAfterDelay(float delay);
    // After arriving at the fight position: wait 1 s, m_bossReady, onBossDuelStart, onPlayerReachedBoss.
    engine::Coroutine StartDuelAfterDelay();
    // After the boss's finishing blow: wait 1.5 s, LevelFailed, dead.
    engine::Coroutine FailAfterDelay();
    // A death on the road: kDeathBeatSeconds of unscaled time, slowed nearly to a stop and back, then
    // LevelFailed.
    engine::Coroutine DeathBeat();
    static constexpr float kDeathBeatSeconds = 0.5f;
    static constexpr float kDeathBeatTimeScale = 0.1f;
    void EndDeathBeat();
    // The boss-won list entry in a bonus slot (Left to the implementer: that list may be empty; choose a
    // fallback such as the selected finisher), else GameDatas.selectedFinisher.
    const FinisherPreset& CurrentFinisherPreset() const;
    bool IsBonusSlot() const;   // saved level number mod 4 = 3
    bool Steering() const;      // playing, alive, and neither at the boss nor ready for the duel
    // The finisher presets of the game's assets (GameAssets.finisherPresets), at least six.
    static const std::vector<FinisherPreset>& FinisherPresets();
    void Haptic(engine::HapticType type) const;
    void Shake(int preset, float gain) const;   // ShakePreset value; gain < 0 keeps the preset's own
    void CustomDeathShake() const;               // gain 3, 0.6 s, OutSine, frequency 1
    void TweenModelScale(float scale, float duration);   // OutSine
    void SlowDown();                                   // 0.15, back to the factor it had over 0.85 s
    void StopChargeEffects();
    void CreateChargeEffects(const FinisherPreset& preset);
    // A counted tap that does not punch yet: the character glows brighter and draws its body back, more with
    // every tap towards the punch, so no tap goes unanswered whatever touchesNeededToHit asks.
    void WindUp(float share);

    // --- active model set (alternative members when CheatCanvas::modelSwapActive()) -----------------
    engine::Animator* m_animator() const;
    engine::Renderer* m_renderer() const;
    const std::vector<engine::Ref<engine::ParticleSystem>>& m_hitPSs() const;
    const std::vector<engine::Ref<engine::ParticleSystem>>& m_walkPSs() const;
    PlayerEffect* m_playerEffect() const;
    engine::GameObject* m_crown() const;
    engine::GameObject* m_gravityCenter() const;

    // --- fields, in declaration order (transforms are held through their objects) --------------------
    engine::Ref<engine::GameObject> m_body;
    engine::Ref<engine::GameObject> m_model;
    engine::Ref<engine::Rigidbody> m_rigidbody;   // editor value never used; see rigidbody()
    // Not owned: the road belongs to the level, which owns the character too and outlives it.
    const BezierSpline* m_splineToFollow = nullptr;
    float m_gravity = 15.0f;
    engine::Ref<engine::Animator> m_baseAnimator;
    engine::Ref<engine::Renderer> m_baseRenderer;
    std::vector<engine::Ref<engine::ParticleSystem>> m_baseHitPSs;
    std::vector<engine::Ref<engine::ParticleSystem>> m_baseWalkPSs;
    engine::Ref<PlayerEffect> m_basePlayerEffect;
    engine::Ref<engine::GameObject> m_baseCrown;
    engine::Ref<engine::GameObject> m_baseGravityCenter;
    engine::Ref<engine::BlobShadowProjector> m_projector;
    engine::Ref<engine::ParticleSystem> m_speedLine;
    engine::TemplateRef m_brickWallCollisionFX;
    engine::Ref<engine::GameObject> m_magnetObject;
    engine::Ref<engine::Animator> m_ABAnimator;
    engine::Ref<engine::Renderer> m_ABRenderer;
    std::vector<engine::Ref<engine::ParticleSystem>> m_ABHitPSs;
    std::vector<engine::Ref<engine::ParticleSystem>> m_ABWalkPSs;
    engine::Ref<PlayerEffect> m_ABPlayerEffect;
    engine::Ref<engine::GameObject> m_ABCrown;
    engine::Ref<engine::GameObject> m_ABGravityCenter;
    engine::Ref<engine::GameObject> m_baseModel;
    engine::Ref<engine::GameObject> m_baseFXs;
    engine::Ref<engine::GameObject> m_baseWalkFXs;
    engine::Ref<engine::GameObject> m_ABModel;
    engine::Ref<engine::GameObject> m_ABFXs;
    engine::Ref<engine::GameObject> m_ABWalkFXs;
    engine::Ref<engine::BoxCollider> m_collider;
    // The engine keeps emission settings on the effect, so the cache is the effect whose emission() is written.
    engine::Ref<engine::ParticleSystem> m_speedLineEmission;
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<ScreenShakeHelper> m_screenShaker;
    int32_t m_currentColor = 0;
    int32_t m_currentColorIndex = -1;
    float m_damages = 250.0f;
    float m_health = 1000.0f;
    float m_battleHealth = 100.0f;
    float m_invincibleTimer = 0.0f;
    int32_t m_secondChances = 0;
    bool m_bossReached = false;   // `bossReached`
    bool m_bossReady = false;
    float m_baseHeight = 0.0f;
    float m_incrementalHeight = 0.0f;
    int32_t m_hitCount = 0;
    engine::TweenHandle m_windUpTween;   // the running draw-back, killed before the next one starts
    engine::CoroutineHandle m_deathBeat;  // the running death beat, if any
    engine::TweenHandle m_deathBeatTween;

public:
    float radius = 0.0f;   // editor: half-width that shrinks the lane

private:
    bool m_playing = false;
    bool m_destroyed = false;
    engine::Vector3 m_headPosition{0.0f};
    float m_posX = 0.0f;
    float m_posY = 0.0f;
    float m_speedY = 0.0f;
    float m_xLimitMin = -1.0f;
    float m_xLimitMax = 1.0f;
    float m_yLimitMin = 1.0f;
    float m_spikeDamages = 0.99f;
    bool m_bossLevel = false;
    engine::Ref<engine::Rigidbody> m_ownRigidbody;   // `rigidbody`, found on creation
    float m_speed = 0.0f;          // `speed`
    float m_currentSpeed = 0.0f;   // `currentSpeed`

public:
    engine::AnimationCurve scaleCurve;                    // editor
    engine::AnimationCurve deScaleCurve;                  // editor
    engine::AnimationCurve invincibleBounceCurve;         // editor
    engine::AnimationCurve speedLineInterpolationCurve;   // editor: currentSpeed → speed-line strength

private:
    engine::TemplateRef m_colorChangeFx;   // a ColorControlParticleSystem template
    std::vector<engine::Ref<engine::ParticleSystem>> m_chargePs;
    float m_sizeForBoss = 0.0f;     // never used
    float m_healthForBoss = 0.0f;   // written at the boss and at a revive there, never read
    float m_splineDist = 0.0f;      // `splineDist`

public:
    float refVelocityRotation = 0.0f;   // smoothing state of the body turn, degrees per second

private:
    // The slide (InputManager.moveDelta.x) of the frames since the last physics step: the next step applies
    // it whole, so a drag moves the character as far at any frame rate, whatever the steps per frame.
    float m_slideToApply = 0.0f;
    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace Tolvane
