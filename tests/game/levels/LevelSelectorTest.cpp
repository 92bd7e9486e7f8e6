// The level choice for a saved level index, and the generated level kept until a win.
#include "game/levels/LevelSelector.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Random.h"
#include "game/levels/TestCatalogue.h"

namespace Tolvane {
namespace {

using Testing::MakeLevel;

// Checks the level choice in two steps, on a catalogue of three hand-made levels, two bonus levels
// and a debug level. ResolveLevelSlot is tried alone on a table of saved states and answers with a
// list, an index and a bonus flag. LevelSelector is then asked for the level itself, which it
// copies from a list or generates. A generated level stays inside the selector, so later calls on
// the same selector depend on earlier ones until ClearRandomLevel.
LevelCatalogue CatalogueWithLevels() {
    LevelCatalogue c = Testing::MakeCatalogue();
    c.levelInfos = {MakeLevel("L0"), MakeLevel("L1"), MakeLevel("L2")};
    c.bossLevelInfos = {MakeLevel("B0", true), MakeLevel("B1", true)};
    c.debugLevelInfos = MakeLevel("debug");
    return c;
}

TEST(ResolveLevelSlot, FollowsTheOrderForcedBonusDebugHandMadeGenerated) {
    const LevelCatalogue c = CatalogueWithLevels();
    struct Case {
        int32_t n, progression;
        bool debug, force, boss;
        LevelOrigin origin;
        int32_t index;
        bool bonus;
    };
    // Outside the bonus slots the hand-made index is the progression, not n: n 4 with progression
    // 2 gives entry 2, and progression 3 is past the three levels, so one is generated. The bonus
    // slots here are n 3, 7 and 11, with index (n - 3) / 4: 0, 1, then 2, which is past the two
    // bonus levels.
    const Case cases[] = {
        {0, 0, false, false, false, LevelOrigin::LevelInfos, 0, false},   // 0 is never a bonus slot
        {1, 1, false, false, false, LevelOrigin::LevelInfos, 1, false},
        {3, 2, false, false, false, LevelOrigin::BossLevelInfos, 0, false},
        {7, 3, false, false, false, LevelOrigin::BossLevelInfos, 1, false},
        {11, 3, false, false, false, LevelOrigin::Generated, -1, true},  // past the hand-made bonus levels
        {4, 2, false, false, false, LevelOrigin::LevelInfos, 2, false},  // bonus slots consume no level
        {5, 3, false, false, false, LevelOrigin::Generated, -1, false},
        {2, 0, true, false, false, LevelOrigin::DebugLevel, -1, false},
        {3, 0, true, false, false, LevelOrigin::BossLevelInfos, 0, false},  // bonus slots win over debug
        {3, 0, false, true, false, LevelOrigin::LevelInfos, 3, false},      // forced: entry n, even past the end
        {1, 0, true, true, true, LevelOrigin::BossLevelInfos, 1, false},
    };
    for (const Case& k : cases) {
        const LevelSlot slot = ResolveLevelSlot(c, k.n, k.progression, k.debug, k.force, k.boss);
        EXPECT_EQ(slot.origin, k.origin) << "n " << k.n << " progression " << k.progression;
        EXPECT_EQ(slot.index, k.index) << "n " << k.n;
        EXPECT_EQ(slot.bonus, k.bonus) << "n " << k.n;
    }
}

TEST(LevelSelector, HandMadeLevelsComeBackAsCopiesTheBuilderMayWriteInto) {
    const LevelCatalogue c = CatalogueWithLevels();
    LevelSelector selector;
    const auto level = selector.ChooseLevel(c, 4, 1, false);
    ASSERT_EQ(level->name, "L1");
    // MakeLevel sets no boss health, so 1500 is the default; a shared object would show 1 in the
    // catalogue.
    level->bossHealth = 1.0f;
    EXPECT_FLOAT_EQ(c.levelInfos[1]->bossHealth, 1500.0f);
    EXPECT_EQ(selector.ChooseLevel(c, 7, 1, false)->name, "B1");
    EXPECT_EQ(selector.ChooseLevel(c, 2, 0, true)->name, "debug");
    // Forced entry 9 of three: the slot is resolved without a range check, and the selector
    // throws.
    EXPECT_THROW(selector.ChooseLevel(c, 9, 0, false, true, false), std::out_of_range);
}

TEST(LevelSelector, AGeneratedLevelStaysUntilItIsWon) {
    const LevelCatalogue c = CatalogueWithLevels();
    LevelSelector selector;
    engine::Random::InitState(1);
    const auto first = selector.ChooseLevel(c, 5, 3, false);
    ASSERT_FALSE(first->bossLevel);
    // Lost and loaded again, even from a bonus slot: the same level, whatever isBonus says now.
    EXPECT_EQ(selector.ChooseLevel(c, 5, 3, false), first);
    EXPECT_EQ(selector.GenerateRandomLevel(c, true), first);
    EXPECT_EQ(selector.ChooseLevel(c, 11, 3, false), first);

    selector.ClearRandomLevel();
    const auto next = selector.ChooseLevel(c, 11, 3, false);
    // The first level is still held here, so its address cannot be reused and the comparison is
    // sound.
    EXPECT_NE(next, first);
    EXPECT_TRUE(next->bossLevel);
    EXPECT_EQ(selector.randomLevelInfo(), next);
}

}  // namespace
}  // namespace Tolvane
