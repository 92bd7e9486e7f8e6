// What happened in each level the main scene played: which level it was, how it ended (and what killed the
// character), how far the character got, its health at the boss, the boss's health, the multiplier and gems
// won, the run's game time, the revives, the coins credited and spent, the balance, upgrade levels and
// shop items left after it, and the item offered. A level's record closes when the level goes (the result
// popup has credited its coins by then), so a revived loss and its later end are one record. Gathered from
// the game's class-level events and state by reading only; the headless runner's play command prints one
// record per level.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Runtime;
}

namespace Tolvane {
class Level;
namespace UI {
class ItemUnlockPopup;
}
}  // namespace Tolvane

namespace Tolvane::Autoplay {

struct LevelOutcome {
    int32_t index = 0;           // the saved level index it was played for
    std::string name;            // the level description's name
    bool bonus = false;          // a bonus level (its big boss)
    bool generated = false;      // made by the generator rather than by hand
    bool won = false;
    std::string killedBy;        // on a loss: "trap", "block", "brickWall", "units", "spikes" or "boss"
    std::string killedIn;        // on a loss on the road: the pattern where it ended
    int32_t secondChances = 0;   // deaths on the road forgiven in the level
    float progress = 0.0f;       // the farthest fraction of the road reached (may pass 1 at the arena)
    std::optional<float> healthAtBoss;
    float bossHealth = 0.0f;     // the boss's full health, the level's estimate unless forced
    float bossHealthLeft = 0.0f;
    std::optional<float> multiplier;   // the finisher wall's part where the boss's flight peaked
    int32_t gems = 0;
    double gameTime = 0.0;       // game seconds from the run's start to the level's end
    int32_t revives = 0;         // revives granted (each a loss reported before the final end)
    uint64_t credited = 0;       // coins added while the level was loaded: the result popup's credit
    uint64_t spent = 0;          // coins spent while it was loaded: upgrades and shop unlocks before the run
    uint64_t coins = 0;          // the balance when the level went
    std::array<int, 2> upgrades{};   // levels of END_PUNCH and EARNINGS_MULTIPLIER then
    int32_t shopLeft = 0;            // and the shop items, of every tab, still to be bought
    bool itemOffered = false;    // the item unlock popup was shown after the run
    bool itemClaimed = false;    // and its item was owned when the level went
};

class LevelRecorder {
public:
    explicit LevelRecorder(engine::Runtime& runtime);
    LevelRecorder(const LevelRecorder&) = delete;
    LevelRecorder& operator=(const LevelRecorder&) = delete;

    // Call after every frame: notices a new level, the run's start, its end and the level's going.
    void AfterFrame();
    // Levels that have ended since the last call, in order.
    std::vector<LevelOutcome> TakeFinished();

private:
    void Begin(Level& level);
    void Candidate(const char* cause);
    void NoteEnd();
    void Finish();

    engine::Runtime* m_runtime;   // not owned
    engine::Ref<Level> m_level;
    std::optional<LevelOutcome> m_current;
    std::optional<double> m_startedAt;
    std::optional<bool> m_endedWon;
    bool m_endNoted = false;   // the cause of the current end is named
    engine::Ref<UI::ItemUnlockPopup> m_offer;
    double m_endedAt = 0.0;
    bool m_beatenByBoss = false;
    // Lethal contacts of the frame being run, the strongest first when one must be named.
    std::vector<std::string> m_causes;
    std::vector<LevelOutcome> m_finished;
    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace Tolvane::Autoplay
