// What happened in each level the main scene played: which level it was, how it ended (and what killed the
// character), how far the character got, its health at the boss, the boss's health, the multiplier and gems
// won, and the run's game time. Gathered from the game's class-level events and state by reading only; the
// headless runner's play command prints one record per level.
#pragma once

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
}

namespace Tolvane::Autoplay {

struct LevelOutcome {
    int32_t index = 0;           // the saved level index it was played for
    std::string name;            // the level description's name
    bool bonus = false;          // a bonus level (its big boss)
    bool generated = false;      // made by the generator rather than by hand
    bool won = false;
    std::string killedBy;        // on a loss: "trap", "block", "brickWall", "units", "spikes" or "boss"
    float progress = 0.0f;       // the farthest fraction of the road reached (may pass 1 at the arena)
    std::optional<float> healthAtBoss;
    float bossHealth = 0.0f;     // the boss's full health, the level's estimate unless forced
    float bossHealthLeft = 0.0f;
    std::optional<float> multiplier;   // the finisher wall's part where the boss's flight peaked
    int32_t gems = 0;
    double gameTime = 0.0;       // game seconds from the run's start to the level's end
};

class LevelRecorder {
public:
    explicit LevelRecorder(engine::Runtime& runtime);
    LevelRecorder(const LevelRecorder&) = delete;
    LevelRecorder& operator=(const LevelRecorder&) = delete;

    // Call after every frame: notices a new level, the run's start, and the end of the level.
    void AfterFrame();
    // Levels that have ended since the last call, in order.
    std::vector<LevelOutcome> TakeFinished();

private:
    void Begin(Level& level);
    void Candidate(const char* cause);

    engine::Runtime* m_runtime;   // not owned
    engine::Ref<Level> m_level;
    std::optional<LevelOutcome> m_current;
    std::optional<double> m_startedAt;
    std::optional<bool> m_endedWon;
    double m_endedAt = 0.0;
    int64_t m_frame = 0;
    bool m_beatenByBoss = false;
    // Lethal contacts of the frame being run, the strongest first when one must be named.
    std::vector<std::string> m_causes;
    std::vector<LevelOutcome> m_finished;
    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace Tolvane::Autoplay
