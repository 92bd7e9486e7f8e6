// The boss arena at the end of every road: the boss's health and attack rhythm, what the character's punches
// do, the knock-out, the flight into the finisher wall, and the boss's own finisher when the character loses.
// Placed by the obstacle manager (SetupSettings); everything else reaches it through class-level events.
#pragma once

#include <vector>

#include "engine/async/Coroutine.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenHandle.h"
#include "game/levels/EditorValues.h"
#include "game/levels/LevelInfo.h"

namespace engine {
class Animator;
class BlobShadowProjector;
class GameObject;
class ParticleSystem;
class Renderer;
class VirtualCamera;   // the camera layer's (engine/camera)
}  // namespace engine

namespace Tolvane {

class Boss;
struct FinisherPreset;
class FinisherWall;
class PlayerEffect;

class BossZone : public engine::Component {
public:
    static inline engine::Event<float> onBossPunch;          // m_damages, when a boss blow lands
    static inline engine::Event<float> onBossHealthUpdate;   // bossHealth ÷ m_bossBaseHealth (may go below 0)
    static inline engine::Event<> onBossDeath;               // health at 0 or below; once
    static inline engine::Event<> onBossFinishPlayerContact; // the boss's finishing blow lands

    // Once, by the obstacle manager right after creation: health, damage, attack speed, size and shadow.
    void SetupSettings(const LevelInfo& levelinfo);

    float bossHealth() const { return m_bossHealth; }
    // Raises onBossHealthUpdate; at 0 or below the knock-out (KO, preset boss speed, onBossDeath, cameras).
    void setBossHealth(float value);
    engine::GameObject* playerTargetPosition() const { return m_playerTargetPosition.get(); }
    engine::GameObject* bossTargetPosition() const { return m_bossTargetPosition.get(); }

    // Which finisher preset trails the flying boss: on a bonus level entry (level ÷ 4) mod |claimable| of the
    // boss-claimable finishers, with none of them (and on every other level) the selected one.
    static int TrailPresetIndex(bool superBoss, int level, int selectedFinisher, const std::vector<int>& claimable);

    // Animation events of the boss's clips, through the AnimationEvent relay.
    void OnBossHit(int hitFXIndex);
    void OnFinisherContactPlayer();

protected:
    // Subscriptions, full health, tint, crown of the active set, speed-line emission.
    void Awake() override;
    // SetupCamera: the boss camera follows the focus point, the finisher camera the boss.
    void Start() override;
    // The attack rhythm while m_battleReady and not m_levelEnd.
    void Update() override;

private:
    friend struct EditorValues<BossZone>;

    // --- handlers ------------------------------------------------------------------------------------
    void OnLevelEnd(bool win);
    void OnBossReached(engine::Vector3 pos, float f);
    void OnBossInSight();
    void OnPlayerPunch(float damages, bool headHit);
    // The boss flies to `height`; at the peak WinDelayed and Boss::Fall.
    void OnPlayerFinisherContact(float height);
    void OnRingCollision();
    void Highlight();   // FinisherPart.onMilestoneBreak: a dark flash of 0.5
    void OnPlayerMiscPsPlay(engine::TemplateRef miscPs);
    void OnRetry();
    // Once per defeat: the boss's own finisher, always preset 5.
    void OnPlayerDeath();
    void ResetBoss();   // Player.onPlayerReviveDuringBoss
    void SetupCamera();
    // The boss camera frames both fighters at the sizes they meet with; the finisher camera, until the
    // finishing blow sends the boss up, frames them from the side.
    void FrameFighters();
    // The finisher camera goes back to following the flying boss with its authored offsets.
    void FollowFlight();
    // From the second won level on, a tap during the boss's flight cuts it and the fall short: the boss is
    // at its peak at once with everything it would have broken and collected, lands, and the level is won
    // soon after with the same multiplier and reward.
    void SkipFlight();
    engine::Coroutine WinAfterSkip();
    static constexpr float kLandedLookSeconds = 0.75f;
    // Every punch that lands shows on the boss: a white flash and a jolt away from the character.
    void HitReaction();

    engine::Coroutine WinDelayed();
    engine::Coroutine RestartBossAfterDelay(float delay);
    // The preset of TrailPresetIndex for this level and the saved data.
    const FinisherPreset& TrailPreset() const;

    // --- active model set (alternative members when CheatCanvas::modelSwapActive()) -----------------
    engine::Animator* m_bossAnimator() const;
    engine::Renderer* m_bossRenderer() const;
    const std::vector<engine::Ref<engine::ParticleSystem>>& m_hitPSs() const;
    PlayerEffect* m_bossEffect() const;
    engine::GameObject* m_crown() const;
    engine::BlobShadowProjector* m_projector() const;

    // --- fields, in declaration order (transforms are held through their objects) --------------------
    float m_attackSpeed = 0.75f;   // attacks per second
    bool m_isSuperBoss = false;
    engine::Color m_bossColor;     // editor tint
public:
    engine::Ref<Boss> boss;
private:
    engine::Ref<engine::Animator> m_baseBossAnimator;
    engine::Ref<engine::Renderer> m_baseBossRenderer;
    std::vector<engine::Ref<engine::ParticleSystem>> m_baseHitPSs;   // index 2: the boss's finishing blow
    engine::Ref<PlayerEffect> m_baseBossEffect;
    engine::Ref<FinisherWall> m_finisherWall;
    engine::Ref<engine::GameObject> m_bossTransform;
    engine::Ref<engine::GameObject> m_playerTargetPosition;
    engine::Ref<engine::GameObject> m_bossTargetPosition;
    engine::Ref<engine::GameObject> m_cameraFocusPoint;
    engine::Ref<engine::GameObject> m_ring;
    engine::Ref<engine::ParticleSystem> m_ringFx;
    engine::Ref<engine::VirtualCamera> m_bossVCamera;
    engine::Ref<engine::VirtualCamera> m_finisherVCamera;
    engine::Ref<engine::VirtualCamera> m_bossWinVCamera;
    engine::TemplateRef m_confettiShowerTemplate;
    engine::Ref<engine::ParticleSystem> m_speedLine;
    engine::Ref<engine::Animator> m_ABbossAnimator;
    engine::Ref<engine::Renderer> m_ABbossRenderer;
    std::vector<engine::Ref<engine::ParticleSystem>> m_ABHitPSs;
    engine::Ref<PlayerEffect> m_ABBossEffect;
    engine::Ref<engine::GameObject> m_baseCrown;
    engine::Ref<engine::GameObject> m_ABCrown;
    engine::Ref<engine::BlobShadowProjector> m_baseProjector;
    engine::Ref<engine::BlobShadowProjector> m_abProjector;
    // The engine keeps emission settings on the effect, so the cache is the effect whose emission() is written.
    engine::Ref<engine::ParticleSystem> m_speedLineEmission;
    engine::Ref<engine::GameObject> m_openArena;
    engine::Ref<engine::GameObject> m_closedArena;
    float m_bossBaseHealth = 2700.0f;
    float m_damages = 50.0f;
    float m_bossHealth = 0.0f;   // `bossHealth`
    float m_timer = 0.0f;        // not reset at the fight's start nor after a revive
    bool m_battleReady = false;
    bool m_levelEnd = false;     // cleared only by RestartBossAfterDelay and OnRetry
    engine::Vector3 m_playerTargetRest{0.0f};   // the character's fight place for scale 1 (the character scales it)
    engine::Vector3 m_flightOffset{0.0f};       // the finisher camera's authored follow and aim offsets
    engine::Vector3 m_flightAim{0.0f};
    engine::Vector3 m_finishView{0.0f};         // the finishing beat's view, in the arena's axes
    engine::Vector3 m_finishAim{0.0f};
    engine::Vector3 m_defeatView{0.0f};         // the boss's own finisher, from behind the boss
    engine::Vector3 m_defeatAim{0.0f};
    engine::TweenHandle m_flightTween;
    engine::CoroutineHandle m_winDelayed;
    float m_flightHeight = 0.0f;
    bool m_flightSkippable = false;
    engine::TweenHandle m_hitJolt;              // the running jolt, killed before the next one starts

    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace Tolvane
