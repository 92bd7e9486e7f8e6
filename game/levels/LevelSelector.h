// Which level the game plays for a saved level index: hand-made levels in order, bonus levels in every fourth
// slot, then generated levels. The game manager owns one LevelSelector; it keeps the generated level until a
// win, so a lost level is replayed identically.
#pragma once

#include <cstdint>
#include <memory>

#include "game/levels/LevelCatalogue.h"

namespace Tolvane {

enum class LevelOrigin : int32_t { LevelInfos = 0, BossLevelInfos = 1, DebugLevel = 2, Generated = 3 };

// The outcome of the choice before anything is copied or generated: where the level comes from, the entry
// (for hand-made levels) and, for generated levels, whether it is a bonus level.
struct LevelSlot {
    LevelOrigin origin = LevelOrigin::LevelInfos;
    int32_t index = -1;
    bool bonus = false;
};

// A bonus slot is a level index n with n mod 4 = 3 (levels 4, 8, 12 as the player counts them).
bool IsBonusSlot(int32_t levelIndex);

// levelProgression is the saved index of the next hand-made level; debugLevelMode the configuration's switch;
// force and boss are set only when the cheat panel loads a given entry of levelInfos or bossLevelInfos.
LevelSlot ResolveLevelSlot(const LevelCatalogue& catalogue, int32_t levelIndex, int32_t levelProgression,
                           bool debugLevelMode, bool force, bool boss);

class LevelSelector {
public:
    // Hand-made levels come back as a fresh copy, since the level builder writes its boss-health estimate
    // into the level it plays; generated levels come back as the stored instance itself.
    // A forced entry that does not exist throws std::out_of_range.
    std::shared_ptr<LevelInfo> ChooseLevel(const LevelCatalogue& catalogue, int32_t levelIndex,
                                           int32_t levelProgression, bool debugLevelMode, bool force = false,
                                           bool boss = false);

    // The stored generated level, whatever isBonus says now; else a new one, stored.
    std::shared_ptr<LevelInfo> GenerateRandomLevel(const LevelCatalogue& catalogue, bool isBonus, int levelIndex = 0);

    // Called when a level is won: the next generated slot gets a new level.
    void ClearRandomLevel() { m_randomLevelInfo.reset(); }
    const std::shared_ptr<LevelInfo>& randomLevelInfo() const { return m_randomLevelInfo; }

private:
    std::shared_ptr<LevelInfo> m_randomLevelInfo;
};

}  // namespace Tolvane
