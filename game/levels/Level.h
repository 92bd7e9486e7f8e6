// The root of an instantiated level template: it builds the road on its first frame, watches the
// character's progress to announce the boss, counts gems, drives the run cameras and revives the character
// after a granted retry. Owned by GameManager; destroying it destroys everything on its road.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"
#include "game/levels/LevelInfo.h"

namespace engine {
class VirtualCamera;   // the camera layer's (engine/camera)
}

namespace Tolvane {

class BossZone;
class ObstacleManager;
class Player;
class WaterPool;

class Level : public engine::Component {
public:
    static inline engine::Event<> onBossInSight;                    // once, within 50 units of the end
    static inline engine::Event<engine::Vector3, float> onBossReached;   // arena position, 2.4; once
    static inline engine::Event<uint64_t, uint64_t> onGemCollected;       // previous and new gem count

    const std::shared_ptr<LevelInfo>& currentLevelInfo() const { return m_currentLevelInfo; }
    void setCurrentLevelInfo(std::shared_ptr<LevelInfo> value) { m_currentLevelInfo = std::move(value); }
    // Run camera 5 when cameraSmoothActive is 1, else the one the tuning state's camera index names.
    engine::VirtualCamera* levelVCamera() const;
    BossZone* bossZone() const;
    Player* player() const { return m_player.get(); }
    ObstacleManager* obstacleManager() const { return m_obstacleManager.get(); }
    int32_t gemCollectedCount() const { return m_gemCollectedCount; }
    float climaxLevel() const { return m_climaxLevel; }
    engine::Color climaxColor() const { return m_climaxColor; }
    // Coins the win of this level has credited already (GameManager::LevelWon); the win popup pays only
    // what its collect adds on top.
    uint64_t winCoinsCredited() const { return m_winCoinsCredited; }
    void setWinCoinsCredited(uint64_t value) { m_winCoinsCredited = value; }

    // Start camera off, the manager plays, the character plays, the gem bonus from the earnings upgrade.
    void StartGame();

protected:
    void Awake() override;       // the subscriptions
    // Builds the road, resets the character, chooses the run camera.
    // Left to the implementer: the template needs six or more run cameras (index 5 the smoothed one) and
    // one for the tuning state's camera index; its environments and character are authoring data.
    void Start() override;
    // Boss in sight, then boss reached (road sinks away under the arena); from the first frame on.
    void Update() override;

private:
    friend struct EditorValues<Level>;

    void OnBlockZoneEntered();   // wall camera priority 15 unless the character is invincible
    void OnBlockZoneExit();      // back to 5
    // floor((baseGemValue + m_gemMultiplier) × multiplier + count); raises onGemCollected.
    void OnGemCollected(float multiplier);
    void OnClimaxReached(float climaxLevel, const engine::Color& climaxColor, float posY);
    // Revive with the arena's bossHealth (at the boss, or past 0.6666 of the road), else
    // max(bossHealth × 0.3333, 1000).
    void OnRetry();
    void OnCameraSelection(int index);
    void OnCameraSmooth(bool flag);
    void OnSelectEnvironment(int index);
    // Re-parents the arena to the level, then sinks the road to world height −10 over 4 s, InCubic.
    void BossReachedSequence();

    std::shared_ptr<LevelInfo> m_currentLevelInfo;   // `currentLevelInfo`
    engine::Ref<ObstacleManager> m_obstacleManager;
    engine::Ref<Player> m_player;
    engine::Ref<engine::VirtualCamera> m_startVCamera;
    std::vector<engine::Ref<engine::VirtualCamera>> m_levelVCameras;   // index 5 is the smoothed camera
    engine::Ref<engine::VirtualCamera> m_wallVCamera;
    std::vector<engine::Ref<WaterPool>> m_environments;
    bool m_bossReached = false;
    bool m_bossInSight = false;
    int32_t m_gemCollectedCount = 0;
    int32_t m_gemMultiplier = 0;
    float m_climaxLevel = 0.0f;
    engine::Color m_climaxColor;
    uint64_t m_winCoinsCredited = 0;
    int32_t m_cameraIndex = 0;

    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace Tolvane
