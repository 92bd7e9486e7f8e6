// The level driver's arithmetic: win bookkeeping, retry health, gem counts.
#include "game/levels/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/GameDatas.h"

namespace Tolvane {

void RecordWin(GameDatas& datas, bool bossLevel, size_t handMadeLevelCount) {
    datas.setLevel(SaturatingIncrement(datas.level()));
    if (!bossLevel && datas.levelProgression() >= 0 &&
        static_cast<size_t>(datas.levelProgression()) < handMadeLevelCount)
        datas.setLevelProgression(SaturatingIncrement(datas.levelProgression()));
}

float RetryHealth(float bossHealth, bool bossReached, float splineDist, float totalLength) {
    if (bossReached || splineDist / totalLength > 0.6666f) return bossHealth;
    return std::max(bossHealth * 0.3333f, 1000.0f);
}

int32_t GemBonus(int upgradeLevel, int valuePerLevel) {
    const int64_t bonus = int64_t{upgradeLevel} * valuePerLevel;
    using Limits = std::numeric_limits<int32_t>;
    return static_cast<int32_t>(std::clamp<int64_t>(bonus, Limits::min(), Limits::max()));
}

int32_t NextGemCount(int32_t baseGemValue, int32_t gemMultiplier, float multiplier, int32_t count) {
    const float next = std::floor(static_cast<float>(int64_t{baseGemValue} + gemMultiplier) * multiplier +
                                  static_cast<float>(count));
    // Upgraded earnings times a very high finisher part go past the 32-bit count: the count stays at its
    // largest value, where a plain conversion would wrap to a negative count and the win would pay nothing.
    if (!(next < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
    if (next < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(next);
}

float BossHealthHelp(int losses) { return std::max(0.5f, 1.0f - 0.1f * static_cast<float>(std::max(losses, 0))); }

int SecondChances(int losses, int savedLevel) {
    const int firstLevels = savedLevel >= 0 && savedLevel < kForgivingLevels ? 1 : 0;
    return std::clamp(losses, 0, 3) + firstLevels;
}

}  // namespace Tolvane
