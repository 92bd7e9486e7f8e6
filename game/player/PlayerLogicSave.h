// A second, self-contained character controller: a straight run along world z steered by a virtual stick,
// and a tap-counting duel. Nothing in the game creates, finds or calls it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Animator;
class GameObject;
class Image;   // the UI layer's image
class Material;
class ParticleSystem;
class Renderer;
class Rigidbody;
}  // namespace engine

class BezierSpline;   // the road, outside the game's namespace like every track class

namespace Tolvane {

// Left to the implementer: whether a scene carries it, and whether OnBossReached is connected to the
// level's boss-reached event, is open; nothing in the game does either.
class PlayerLogicSave : public engine::Component {
public:
    static inline engine::Event<float> onPlayerPunch;   // damage; nobody listens

    float health() const { return m_health; }
    // Fill amount health ÷ m_battleHealth; body scale health × m_healthToScaleRatio.
    void setHealth(float value);

    // Animation event: hit effect and onPlayerPunch(m_damages).
    void PlayerPunch();
    // m_bossReached, m_battleHealth, a 1 s move to the arena's playerTargetPosition, then ready and the bar.
    void OnBossReached(engine::Vector3 position, float f);

protected:
    void Awake() override;       // subscribes OnLevelEnd and OnBossPunch
    void OnDestroy() override;
    void Start() override;       // level not ended, starting health, screen width, material
    void Update() override;      // stick steering before the boss; every fourth tap (default) attacks
    void FixedUpdate() override; // straight run, x clamped to [−5, 5]

private:
    friend struct EditorValues<PlayerLogicSave>;

    void OnLevelEnd(bool win);
    // Health −= damage; at 0 or below GameManager::LevelFailed().
    void OnBossPunch(float damage);
    engine::Coroutine ArriveAtBoss();

    engine::Ref<BezierSpline> m_spline;   // never used
    engine::Ref<engine::ParticleSystem> m_hitPS;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Rigidbody> m_rigidbody;
    engine::Ref<engine::GameObject> m_body;   // transform
    engine::Ref<engine::Renderer> m_renderer;
    engine::Ref<engine::GameObject> m_playerHealthBarContainer;
    engine::Ref<engine::Image> m_playerHealthBarFillImage;
    float m_damages = 100.0f;
    float m_speed = 10.0f;
    float m_startingHealth = 100.0f;
    float m_healthToScaleRatio = 0.01f;
    bool m_tmpGameStarted = true;
    std::shared_ptr<engine::Material> m_material;   // the renderer's own material instance
    float m_baseX = 0.0f;
    float m_newX = 0.0f;
    engine::Vector3 m_moveDelta{0.0f};
    float m_screenWidth = 1.0f;
    float m_health = 1000.0f;
    float m_battleHealth = 100.0f;
    bool m_levelEnded = false;
    bool m_bossReached = false;
    bool m_bossReady = false;
    int32_t m_hitCount = 0;
    int32_t m_hitNeeded = 3;

    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace Tolvane
