// The level driver's arithmetic: what a win saves, the health a retry revives with, gem counts.
#include "game/levels/LevelRules.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/core/GameDatas.h"

using namespace Tolvane;

TEST(LevelRules, AWinAdvancesTheLevelAndOnlyHandMadeLevelsAdvanceTheProgression) {
    struct Case {
        const char* name;
        bool bossLevel;
        int progression;
        int expectedProgression;
    } cases[] = {
        {"hand-made level", false, 2, 3},
        {"bonus level", true, 2, 2},
        {"progression at the number of hand-made levels", false, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDatas datas;
        datas.setLevel(7);
        datas.setLevelProgression(c.progression);
        RecordWin(datas, c.bossLevel, 5);
        EXPECT_EQ(datas.level(), 8);
        EXPECT_EQ(datas.levelProgression(), c.expectedProgression);
    }
}

TEST(LevelRules, ARetryRevivesWithTheBossHealthLateInTheRoadAndAThirdButAtLeast1000Before) {
    struct Case {
        float bossHealth;
        bool bossReached;
        float fraction;
        float health;
    } cases[] = {
        {6000.0f, false, 0.5f, 6000.0f * 0.3333f},
        {1500.0f, false, 0.5f, 1000.0f},
        {6000.0f, false, 0.7f, 6000.0f},
        {1500.0f, true, 0.1f, 1500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_FLOAT_EQ(RetryHealth(c.bossHealth, c.bossReached, c.fraction * 300.0f, 300.0f), c.health);
    }
}

TEST(LevelRules, GemCountsAddTheGemValueTimesTheMultiplier) {
    EXPECT_EQ(NextGemCount(1, 0, 1.0f, 0), 1);
    EXPECT_EQ(NextGemCount(1, 0, 1.0f, 1), 2);
    // The earnings bonus adds to the base value; the product is floored.
    EXPECT_EQ(NextGemCount(10, 4, 2.5f, 3), 38);
    EXPECT_EQ(NextGemCount(10, 0, 0.33f, 0), 3);
    // A count past the 32-bit range (upgraded earnings on a finisher part in the millions) stays at the
    // largest count instead of wrapping to a negative one.
    EXPECT_EQ(NextGemCount(1010, 1000, 7.0e7f, 2'000'000'000), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(NextGemCount(10, 0, 1.0f, std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::max());
}
