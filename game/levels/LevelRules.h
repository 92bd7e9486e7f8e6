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

// Help for a player who keeps losing one level, so that nobody stays stuck: `losses` is the number of tries
// of the current level lost in a row. The boss's health is this share of its usual health (1 on a first try,
// 10 % less a loss, never below 0.5) ...
float BossHealthHelp(int losses);
// ... and the road forgives this many deaths in a try: a blow that would end the run leaves the character
// standing and briefly invincible instead (one more a loss, at most 3). The first levels, while a new player
// learns the road, forgive one more on every try.
constexpr int kForgivingLevels = 10;
int SecondChances(int losses, int savedLevel);

}  // namespace Tolvane
