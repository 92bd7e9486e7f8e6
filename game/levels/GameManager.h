// The main scene's level driver: loads a level (destroying the previous one), starts the run, and records
// a win or a loss. One per main scene; the home screen, the cheat panel, the arena and the character call it.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/platform/Analytics.h"
#include "game/levels/EditorValues.h"
#include "game/levels/LevelSelector.h"

namespace Tolvane {

class Level;
class LightsPlayerFollow;

// StartGame, LevelWon and LevelFailed require a loaded level.
class GameManager : public engine::Singleton<GameManager> {
public:
    static inline engine::Event<> onLevelLoaded;     // the template is instantiated and its LevelInfo set
    static inline engine::Event<bool> OnLevelEnd;    // true on a win; first thing in LevelWon / LevelFailed

    engine::TemplateRef particleWinTemplate;   // spawned under the main camera on a win

    // The `level` property: the instance's current level, or none. Inline, so listeners that only ask for
    // the level need nothing more of the manager.
    static Level* level() {
        const GameManager* manager = instance();
        return manager ? manager->m_currentLevel.get() : nullptr;
    }
    // The boss's highscoreTaken, through the level's arena.
    bool newHighscore() const;

    // Loading sequence with force false (the home screen, with the saved level).
    void LoadLevel(int levelIndex);
    // Loading sequence with force true (the cheat panel).
    void LoadSpecificLevel(int levelIndex, bool boss);
    // Loading sequence for the saved level.
    void OnModelSwap();
    // Destroys the current level's object, if any.
    void RemoveCurrentLevel();
    // Level::StartGame, the light starts following, progression event "Start".
    void StartGame();
    // OnLevelEnd(true), "Complete", level (and levelProgression for hand-made levels) advanced, success
    // haptic, win particles, generated level forgotten.
    void LevelWon();
    // OnLevelEnd(false), "Fail", failure haptic; nothing saved, the generated level kept.
    void LevelFailed();
    // Tries of the level now played that were lost in a row: 0 on a first try and after a win. Kept for the
    // session only; the help it buys (LevelRules: BossHealthHelp, SecondChances) starts again after a restart.
    int lossesInARow() const { return m_lossesInARow; }

private:
    friend struct EditorValues<GameManager>;

    // Remove, one frame, instantiate GameAssets.baseLevel, choose its LevelInfo, onLevelLoaded.
    engine::Coroutine LoadLevelSequence(int levelIndex, bool force, bool boss);
    // Starts the loading sequence in place of one still waiting for its frame, so that a second load in
    // the same frame replaces the first instead of leaving two live levels.
    void StartLoading(int levelIndex, bool force, bool boss);
    // The analytics progression event: the saved level as text, an empty sub-level and the score -1.
    void SendProgression(engine::ProgressionStatus status) const;
    // The loaded level, or std::logic_error naming the operation.
    Level& RequireLevel(const char* operation) const;

    engine::Ref<LightsPlayerFollow> m_directionalLight;
    engine::Ref<Level> m_currentLevel;
    engine::CoroutineHandle m_loading;   // the loading sequence, while it waits for its frame
    // Holds the stored generated level (`m_randomLevelInfo`, randomLevelInfo()) and makes the choice.
    LevelSelector m_randomLevelInfo;
    int m_lossesInARow = 0;
};

}  // namespace Tolvane
