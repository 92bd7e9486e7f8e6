// The level template's root: builds the road on its first frame, announces and reaches the boss, counts
// gems, switches the run cameras and revives the character after a retry.
#include "game/levels/Level.h"

#include <stdexcept>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/boss/Boss.h"
#include "game/boss/BossZone.h"
#include "game/boss/BrickWallArea.h"
#include "game/core/ApplicationManager.h"
#include "game/core/CheatCanvas.h"
#include "game/levels/LevelRules.h"
#include "game/levels/ObstacleManager.h"
#include "game/levels/WaterPool.h"
#include "game/objects/BlockLine.h"
#include "game/objects/Gem.h"
#include "game/player/Player.h"
#include "game/ui/results/LosePopup.h"

namespace Tolvane {

namespace {

// Runs one level from its first frame to the boss. Awake subscribes to the static events of
// blocks, walls, gems, boss, cheat panel and lose popup; Start sets up the road and picks a run
// camera; StartGame sets the character running; Update then compares the distance run with the
// road's length. The handlers turn those outside events into camera switches, gem counts and
// revival. The run cameras share one list, in which index 5 is the smoothed one, and m_cameraIndex
// remembers which was last selected so that it can be switched off.
constexpr size_t kSmoothCameraIndex = 5;

// Run camera `index`; the template must hold it (six or more, the sixth smoothed).
engine::VirtualCamera* RunCamera(const std::vector<engine::Ref<engine::VirtualCamera>>& cameras, int index) {
    // The sign is tested before the cast, which would otherwise turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= cameras.size())
        throw std::out_of_range("Level - run camera " + std::to_string(index) + " of " +
                                std::to_string(cameras.size()));
    // The slot exists but its reference may be empty, so the result can be null; SetActive accepts
    // that.
    return cameras[static_cast<size_t>(index)].get();
}

void SetActive(engine::VirtualCamera* camera, bool active) {
    if (camera) camera->setEnabled(active);
}

}  // namespace

// The handlers capture `this`, so no subscription may outlive the level. Block lines and brick
// walls share one pair of handlers and therefore the same wall camera.
void Level::Awake() {
    m_subscriptions.push_back(BlockLine::onBlockZoneEntered.Subscribe([this] { OnBlockZoneEntered(); }));
    m_subscriptions.push_back(BrickWallArea::onBrickWallTriggered.Subscribe([this] { OnBlockZoneEntered(); }));
    m_subscriptions.push_back(BlockLine::onBlockZoneExit.Subscribe([this] { OnBlockZoneExit(); }));
    m_subscriptions.push_back(BrickWallArea::onBrickWallExit.Subscribe([this] { OnBlockZoneExit(); }));
    m_subscriptions.push_back(Gem::onGemCollected.Subscribe([this](float multiplier) { OnGemCollected(multiplier); }));
    m_subscriptions.push_back(Boss::onClimaxReached.Subscribe(
        [this](float level, engine::Color color, float posY) { OnClimaxReached(level, color, posY); }));
    m_subscriptions.push_back(CheatCanvas::onCameraSelection.Subscribe([this](int index) { OnCameraSelection(index); }));
    m_subscriptions.push_back(CheatCanvas::onCameraSmoothToggle.Subscribe([this](bool flag) { OnCameraSmooth(flag); }));
    m_subscriptions.push_back(CheatCanvas::onEnviroChange.Subscribe([this](int index) { OnSelectEnvironment(index); }));
    m_subscriptions.push_back(UI::LosePopup::onRetry.Subscribe([this] { OnRetry(); }));
}

// Smoothing takes precedence over the cheat panel's choice. The index is read from CheatCanvas on
// each call, not from m_cameraIndex.
engine::VirtualCamera* Level::levelVCamera() const {
    if (ApplicationManager::config().game.cameraSmoothActive == 1)
        return RunCamera(m_levelVCameras, static_cast<int>(kSmoothCameraIndex));
    return RunCamera(m_levelVCameras, CheatCanvas::cameraIndex());
}

BossZone* Level::bossZone() const {
    const ObstacleManager* manager = m_obstacleManager.get();
    return manager ? manager->bossZone().get() : nullptr;
}

void Level::Start() {
    // Tested before anything is dereferenced. GameManager supplies the level info right after
    // instantiating the template.
    if (!m_obstacleManager || !m_player || !m_currentLevelInfo)
        throw std::logic_error("Level - the template needs an obstacle manager and a character, and the level a "
                               "LevelInfo, before its first frame");
    m_obstacleManager->Setup(*m_player, *m_currentLevelInfo);
    m_player->ResetPlayer();

    // The camera under the old index is switched off before the index is replaced, since
    // afterwards nothing would remember it. If both are the same, it is switched on again below.
    SetActive(RunCamera(m_levelVCameras, m_cameraIndex), false);
    m_cameraIndex = CheatCanvas::cameraIndex();
    engine::VirtualCamera* chosen = RunCamera(m_levelVCameras, m_cameraIndex);
    engine::VirtualCamera* smooth = RunCamera(m_levelVCameras, static_cast<int>(kSmoothCameraIndex));
    SetActive(chosen, true);
    // With smoothing on, the chosen camera is switched off again before the smoothed one goes on,
    // so this order also works when they are the same camera.
    if (ApplicationManager::config().game.cameraSmoothActive == 1) {
        SetActive(chosen, false);
        SetActive(smooth, true);
    } else {
        SetActive(smooth, false);
    }
}

void Level::Update() {
    const Player* player = m_player.get();
    const ObstacleManager* manager = m_obstacleManager.get();
    if (!player || !manager) return;
    const float total = manager->splineLenght();
    // The flag makes this fire once. On a road of length 300 it fires when the character has run
    // 250.
    if (!m_bossInSight && total <= player->splineDist() + 50.0f) {
        m_bossInSight = true;
        onBossInSight.Invoke();
    }
    // A separate test rather than an else, so a frame that passes both marks announces the sight
    // first and the arrival second.
    if (!m_bossReached && player->splineDist() >= total) {
        m_bossReached = true;
        BossZone* zone = bossZone();
        // Without an arena, listeners receive the origin as the position.
        onBossReached.Invoke(zone ? zone->transform().position() : engine::Vector3(0.0f), 2.4f);
        SetActive(levelVCamera(), false);
        BossReachedSequence();
    }
}

void Level::BossReachedSequence() {
    // The arena is moved under the level's own transform before the tween starts, so the sinking
    // obstacle manager does not carry it down.
    if (BossZone* zone = bossZone()) zone->transform().SetParent(&transform(), true);
    if (ObstacleManager* manager = m_obstacleManager.get())
        engine::Tweens::MoveY(manager->transform(), -10.0f, 4.0f).SetEase(engine::Ease::InCubic);
}

void Level::StartGame() {
    SetActive(m_startVCamera.get(), false);
    if (m_obstacleManager) m_obstacleManager->setPlaying(true);
    if (m_player) m_player->Play();
    // The upgrade is read once here, so a level bought during the run affects gems only after the
    // next StartGame.
    m_gemMultiplier = GemBonus(ApplicationManager::datas().GetUpgradeLevel(UpgradeType::EARNINGS_MULTIPLIER),
                               ApplicationManager::config().GetValuePerLevel(UpgradeType::EARNINGS_MULTIPLIER));
}

void Level::OnBlockZoneEntered() {
    const Player* player = m_player.get();
    // An invincible character leaves the wall camera's priority as it is. The exit handler has no
    // such test, so the priority returns to 5 even if invincibility began inside the zone.
    if (player && player->Invincible()) return;
    if (engine::VirtualCamera* camera = m_wallVCamera.get()) camera->setPriority(15);
}

void Level::OnBlockZoneExit() {
    if (engine::VirtualCamera* camera = m_wallVCamera.get()) camera->setPriority(5);
}

void Level::OnGemCollected(float multiplier) {
    // The old count is kept because the event reports both totals, before and after. The argument
    // `multiplier` belongs to this gem, while m_gemMultiplier holds for the whole run.
    const int32_t previous = m_gemCollectedCount;
    m_gemCollectedCount =
        NextGemCount(ApplicationManager::config().game.baseGemValue, m_gemMultiplier, multiplier, previous);
    onGemCollected.Invoke(static_cast<uint64_t>(previous), static_cast<uint64_t>(m_gemCollectedCount));
}

void Level::OnClimaxReached(float climaxLevel, const engine::Color& climaxColor, float /*posY*/) {
    // Each report overwrites the previous one, so the last one before the win decides the coins in
    // GameManager::LevelWon.
    m_climaxLevel = climaxLevel;
    m_climaxColor = climaxColor;
}

void Level::OnRetry() {
    Player* player = m_player.get();
    const BossZone* zone = bossZone();
    // The new health is worked out from the arena's boss health and the road's length, so nothing
    // is revived if either source is missing.
    if (!player || !zone || !m_obstacleManager) return;
    // m_bossReached is not reset, so a retry at the boss gets the health for that stage and does
    // not announce the boss again.
    player->Revive(RetryHealth(zone->bossHealth(), m_bossReached, player->splineDist(),
                               m_obstacleManager->splineLenght()));
}

void Level::OnCameraSelection(int index) {
    // Off, change, on: the first call needs the old index and the last one the new.
    SetActive(RunCamera(m_levelVCameras, m_cameraIndex), false);
    m_cameraIndex = index;
    SetActive(RunCamera(m_levelVCameras, m_cameraIndex), true);
}

void Level::OnCameraSmooth(bool flag) {
    // The two calls get opposite flags, so switching smoothing off brings back the camera last
    // selected.
    SetActive(RunCamera(m_levelVCameras, m_cameraIndex), !flag);
    SetActive(RunCamera(m_levelVCameras, static_cast<int>(kSmoothCameraIndex)), flag);
}

void Level::OnSelectEnvironment(int index) {
    for (const engine::Ref<WaterPool>& pool : m_environments)
        if (pool) pool->gameObject().SetActive(false);
    // An index outside the list leaves all environments switched off, whereas a bad camera index
    // throws.
    if (index >= 0 && static_cast<size_t>(index) < m_environments.size())
        if (WaterPool* pool = m_environments[static_cast<size_t>(index)].get()) pool->gameObject().SetActive(true);
}

}  // namespace Tolvane
