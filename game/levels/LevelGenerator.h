// Random levels made from the catalogue's pattern lists, for the game manager once the hand-made levels run
// out (and for bonus slots past the hand-made bonus levels). Draws come from the class-level engine::Random,
// so seeding it reproduces a level.
#pragma once

#include <memory>
#include <vector>

#include "game/levels/LevelCatalogue.h"

namespace Tolvane {

// A random entry of elementList that is not in the recent history excludeElementList (compared by identity),
// then appended to it; the history keeps at most min(max, entries - 1) patterns, dropping one oldest entry per
// call. When every entry is already in the history (a list of three or fewer sharing a history with other
// lists, or a list naming one pattern several times) the exclusion could never be met: the entry is then
// drawn once, uniformly, and the history is left as it is. Throws std::out_of_range on an empty list.
PatternRef GetRandomElementFromList(const PatternList& elementList, PatternList& excludeElementList, int max);

// How much a generated level asks, by the saved level index it is played at: later levels draw more traps
// and walls and meet a quicker boss, with every fifth level a step above its neighbours.
struct GeneratedDifficulty {
    int crowdShare = 50;            // of 100 draws: crowd patterns below this ...
    int gemShare = 32;              // ... gem patterns for the next this many, traps and walls after them
    int wallOneIn = 3;              // past the first block, one trap draw in this many is a wall
    float trapReach = 1.0f;         // the share of trapPatterns, easiest first, that trap draws come from
    float bossAttackSpeed = 1.6f;
};
GeneratedDifficulty DifficultyAt(int levelIndex);

// Always a new level: three blocks of 3 to 5 crowd, gem, trap or wall patterns, separated in ordinary levels
// by colour gates or, at most once, the star section, with ramps and turns only before long patterns.
// The draws come from a stream of their own, seeded by one draw of engine::Random and the level index, so
// that one seed gives different levels at different indices and a seed still reproduces them.
// When sources is given it receives, per pattern of the level, the catalogue field it was drawn from.
std::shared_ptr<LevelInfo> BuildRandomLevel(const LevelCatalogue& catalogue, bool isBonus,
                                            std::vector<PatternSource>* sources = nullptr, int levelIndex = 0);

}  // namespace Tolvane
