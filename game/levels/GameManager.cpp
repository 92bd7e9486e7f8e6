// The main scene's level driver: the loading sequence, the run's start and the win and loss bookkeeping.
#include "game/levels/GameManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "game/boss/Boss.h"
#include "game/boss/BossZone.h"
#include "game/boss/LightsPlayerFollow.h"
#include "game/core/ApplicationManager.h"
#include "game/core/CoinMath.h"
#include "game/levels/Level.h"
#include "game/levels/LevelRules.h"

namespace Tolvane {

namespace {

// Drives one level at a time from loading to win or loss. A load request starts a coroutine that
// removes the old level, waits a frame, instantiates the template, gives it its level info and
// then announces it; m_loading refers to that coroutine and m_currentLevel to its result.
// StartGame, LevelWon and LevelFailed work on that result and throw while there is none, which
// includes the frame between two levels. Wins and losses are passed on to listeners, analytics,
// haptics and the saved data, and the order of those steps matters. Missing platform services are
// skipped.
void Pulse(engine::Runtime& runtime, engine::HapticType type) {
    if (runtime.hasPlatform() && runtime.platform().haptics) runtime.platform().haptics->Pulse(type);
}

}  // namespace

// Follows the chain from level to arena to boss, and a missing link gives false.
bool GameManager::newHighscore() const {
    const Level* current = m_currentLevel.get();
    const BossZone* zone = current ? current->bossZone() : nullptr;
    const Boss* boss = zone ? zone->boss.get() : nullptr;
    return boss && boss->highscoreTaken();
}

void GameManager::LoadLevel(int levelIndex) { StartLoading(levelIndex, false, false); }

void GameManager::LoadSpecificLevel(int levelIndex, bool boss) {
    m_lossesInARow = 0;   // another level: its tries start afresh
    StartLoading(levelIndex, true, boss);
}

void GameManager::OnModelSwap() { StartLoading(ApplicationManager::datas().level(), false, false); }

void GameManager::StartLoading(int levelIndex, bool force, bool boss) {
    if (m_loading) StopCoroutine(m_loading);   // a finished sequence ignores the stop
    m_loading = StartCoroutine(LoadLevelSequence(levelIndex, force, boss));
}

// Clearing the reference at once makes level() return null and RequireLevel throw until the next
// level is instantiated.
void GameManager::RemoveCurrentLevel() {
    if (Level* current = m_currentLevel.get()) runtime().Destroy(current->gameObject());
    m_currentLevel.reset();
}

// If a newer load stops this sequence at its wait, the old level is already gone and the newer
// sequence creates the replacement.
engine::Coroutine GameManager::LoadLevelSequence(int levelIndex, bool force, bool boss) {
    RemoveCurrentLevel();
    co_await engine::NextFrame();   // the old level is gone before the new one exists
    const GameAssets& assets = ApplicationManager::assets();
    if (!assets.baseLevel) throw std::logic_error("GameManager - GameAssets.baseLevel is not set");
    engine::GameObject& object = runtime().Instantiate(*assets.baseLevel);
    Level* level = object.GetComponent<Level>();
    if (!level) throw std::logic_error("GameManager - the copy of GameAssets.baseLevel has no Level on its root");
    m_currentLevel = level;
    // The level info has to be set before the level's first frame, because Level::Start throws
    // without it, and before listeners of onLevelLoaded look at the level.
    level->setCurrentLevelInfo(m_randomLevelInfo.ChooseLevel(assets, levelIndex,
                                                             ApplicationManager::datas().levelProgression(),
                                                             ApplicationManager::config().game.debugLevelMode,
                                                             force, boss));
    // Cleared before the event: a listener that starts another load then does not stop this
    // sequence while it is running, and the new handle is not wiped afterwards.
    m_loading = {};
    onLevelLoaded.Invoke();
}

Level& GameManager::RequireLevel(const char* operation) const {
    if (Level* current = m_currentLevel.get()) return *current;
    throw std::logic_error(std::string("GameManager - ") + operation + " without a loaded level");
}

void GameManager::StartGame() {
    // The level check comes first, so without a level it throws before the light or the analytics
    // are touched.
    RequireLevel("StartGame").StartGame();
    if (LightsPlayerFollow* light = m_directionalLight.get()) light->OnLevelStart();
    SendProgression(engine::ProgressionStatus::Start);
}

void GameManager::LevelWon() {
    Level& current = RequireLevel("LevelWon");
    OnLevelEnd.Invoke(true);
    // Sent before RecordWin because the event reads the saved level number, which RecordWin may
    // advance; sent later, it could name the wrong level.
    SendProgression(engine::ProgressionStatus::Complete);
    const bool bossLevel = current.currentLevelInfo() && current.currentLevelInfo()->bossLevel;
    RecordWin(ApplicationManager::datas(), bossLevel, ApplicationManager::assets().levelInfos.size());
    // The level's plain reward is credited with the advanced level, so that any save from here on holds
    // both: a kill on the win popup can neither lose it nor let it be paid again. The popup pays only what
    // its collect adds.
    const auto gems = static_cast<uint64_t>(std::max(current.gemCollectedCount(), 0));
    // gems was held at 0 or more before its cast to unsigned; a count of -1 would otherwise have
    // become an enormous number.
    const uint64_t coins = WinCoins(current.climaxLevel(), gems);
    current.setWinCoinsCredited(coins);
    if (coins > 0) ApplicationManager::AddSoftCurrency(coins);
    Pulse(runtime(), engine::HapticType::Success);
    if (particleWinTemplate) {
        // Without a main camera the particles are instantiated with no parent.
        engine::Camera* camera = engine::Camera::main();
        runtime().Instantiate(*particleWinTemplate, camera ? &camera->transform() : nullptr);
    }
    // Forgetting the generated level lets the next load choose afresh. LevelFailed leaves it in
    // place, so a retry can get the same one.
    m_randomLevelInfo.ClearRandomLevel();
    // Reset last, so listeners of OnLevelEnd(true) still read the losses that came before this
    // win.
    m_lossesInARow = 0;
}

void GameManager::LevelFailed() {
    // Called for its exception alone; the returned level is not needed.
    RequireLevel("LevelFailed");
    // Counted before the event, so listeners already see this loss included. The count stops at
    // 1000.
    if (m_lossesInARow < 1000) ++m_lossesInARow;
    OnLevelEnd.Invoke(false);
    SendProgression(engine::ProgressionStatus::Fail);
    Pulse(runtime(), engine::HapticType::Failure);
}

void GameManager::SendProgression(engine::ProgressionStatus status) const {
    if (!runtime().hasPlatform() || !runtime().platform().analytics) return;
    runtime().platform().analytics->ProgressionEvent(status, std::to_string(ApplicationManager::datas().level()), "", -1);
}

}  // namespace Tolvane
