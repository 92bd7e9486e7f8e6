// The level driver's arithmetic, kept apart from the components that apply it: what a win saves, how much
// health a granted retry revives with, and the gem count after one gem. Used by GameManager and Level.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tolvane {

class GameDatas;

// A won level: `level` + 1; `levelProgression` + 1 too for a hand-made level (not a bonus one) while it is
// below the number of hand-made levels. Both mark the saved data dirty.
void RecordWin(GameDatas& datas, bool bossLevel, size_t handMadeLevelCount);

// The revive health after a retry: the boss's full health at the boss or past 0.6666 of the road, else a
// third of it but at least 1000.
float RetryHealth(float bossHealth, bool bossReached, float splineDist, float totalLength);

// The gem bonus of the earnings upgrade: level × value per level, held within the 32-bit range.
int32_t GemBonus(int upgradeLevel, int valuePerLevel);

// The gem count after one gem of `multiplier`: floor((baseGemValue + gemMultiplier) × multiplier + count),
// held at the largest 32-bit count beyond it.
int32_t NextGemCount(int32_t baseGemValue, int32_t gemMultiplier, float multiplier, int32_t count);

}  // namespace Tolvane
