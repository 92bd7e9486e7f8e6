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

// Always a new level: three blocks of 3 to 5 crowd, gem, trap or wall patterns, separated in ordinary levels
// by colour gates or, at most once, the star section, with ramps and turns only before long patterns.
// When sources is given it receives, per pattern of the level, the catalogue field it was drawn from.
std::shared_ptr<LevelInfo> BuildRandomLevel(const LevelCatalogue& catalogue, bool isBonus,
                                            std::vector<PatternSource>* sources = nullptr);

}  // namespace Tolvane
