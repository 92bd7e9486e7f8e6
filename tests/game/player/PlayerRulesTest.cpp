// The character's numeric rules: advance caps, falls, unit values, breaking through, spike hurts, the
// boss's flight heights, the finisher choice and the footstep effect.
#include <gtest/gtest.h>

#include "game/player/PlayerRules.h"

namespace {

namespace R = Tolvane::PlayerRules;

// Checks the rules as plain functions on literal numbers, without a runtime or scene. Most calls
// stand alone, but StepHeight and AccumulateSpikes change variables passed by reference, so the
// calls in their tests build on each other and must keep their order. Many inputs sit on or right
// beside a limit, to fix which side the limit itself belongs to.
TEST(PlayerRules, AdvanceCapsTheFactorNotItself) {
    struct Case { float factor; bool bonusSlot; bool invincible; float expected; };
    const float step = 0.02f, speed = 22.0f, mult = 1.5f;
    // The cap applies to the factor before the multiplication: 1.0 becomes 0.85, or 0.7 in a bonus
    // slot, and 0.85 × 22 × 0.02 = 0.374. The invincible multiplier comes after the cap and gives
    // 0.561, more than the capped advance. A factor of 0.5 is below both caps and passes
    // unchanged.
    const Case cases[] = {
        {0.5f, false, false, 0.5f * 22.0f * 0.02f},
        {1.0f, false, false, 0.85f * 22.0f * 0.02f},
        {1.0f, true, false, 0.7f * 22.0f * 0.02f},
        {1.0f, false, true, 0.85f * 22.0f * 1.5f * 0.02f},
        {0.0f, false, true, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(R::Advance(c.factor, speed, step, c.bonusSlot, c.invincible, mult), c.expected)
            << c.factor << " " << c.bonusSlot << " " << c.invincible;
}

TEST(PlayerRules, RaisedFloorsSnapAndTheBareRoadFallsKeepingItsSpeed) {
    float y = 2.0f, vy = 0.0f;
    // A floor above the road level is taken in one step, from 2 straight to 1, without touching
    // the speed.
    R::StepHeight(y, vy, 1.0f, 15.0f, 0.02f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FLOAT_EQ(vy, 0.0f);

    y = 2.0f;
    R::StepHeight(y, vy, 0.0f, 15.0f, 0.02f);
    // The speed changes first, by 15 × 0.02 = 0.3, and the height then uses the new speed: 2 -
    // 0.006 = 1.994.
    EXPECT_FLOAT_EQ(vy, -0.3f);
    EXPECT_FLOAT_EQ(y, 2.0f - 0.3f * 0.02f);

    // Standing on its floor: nothing moves, and the speed of the earlier fall stays for the next one.
    y = 0.0f;
    R::StepHeight(y, vy, 0.0f, 15.0f, 0.02f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    y = 1.0f;
    R::StepHeight(y, vy, 0.0f, 15.0f, 0.02f);
    // The -0.3 left from the first fall plus another -0.3; landing did not reset it.
    EXPECT_FLOAT_EQ(vy, -0.6f);
}

TEST(PlayerRules, UnitValuesAndTheDeathSize) {
    EXPECT_FLOAT_EQ(R::GrowthAmount(R::UnitValue(100.0f, true), true), 54.8f);   // both bonus reductions
    EXPECT_FLOAT_EQ(R::GrowthAmount(R::UnitValue(100.0f, false), false), 100.0f);
    EXPECT_FALSE(R::TooSmall(820.0f, 0.001f));   // 1000 after three foreign units of 60
    // The limit belongs to the small side: 450 already counts as too small, 451 does not.
    EXPECT_TRUE(R::TooSmall(450.0f, 0.001f));
    EXPECT_FALSE(R::TooSmall(451.0f, 0.001f));
}

TEST(PlayerRules, BreakingThroughIsStrictlyTaller) {
    EXPECT_FALSE(R::BreaksThrough(1000.0f, 1000.0f, false));
    EXPECT_TRUE(R::BreaksThrough(1001.0f, 1000.0f, false));
    // With the last argument true, size no longer matters: 10 gets through 1000.
    EXPECT_TRUE(R::BreaksThrough(10.0f, 1000.0f, true));
    // The threshold grows with the square of the count: half of 12 gives a quarter of 1000.
    EXPECT_FLOAT_EQ(R::BrickWallThreshold(6), 250.0f);
    EXPECT_FLOAT_EQ(R::BrickWallThreshold(12), 1000.0f);
    EXPECT_FLOAT_EQ(R::BrickWallThreshold(0), 0.0f);
    EXPECT_TRUE(R::BlockInFront(1.0f, 2.0f, 2.0f));    // on the edge
    EXPECT_FALSE(R::BlockInFront(0.9f, 2.0f, 2.0f));   // beside it
}

TEST(PlayerRules, SpikesHurtAlmostAtOnceAndCarryTheRest) {
    // Carried through the three calls below. Each adds the time step scaled by speed ÷ full speed,
    // and a hurt takes 1 off instead of clearing the value, so the excess counts towards the next.
    float acc = 0.99f;
    EXPECT_FALSE(R::AccumulateSpikes(acc, 22.0f, 0.005f, 22.0f));   // 0.995
    EXPECT_TRUE(R::AccumulateSpikes(acc, 22.0f, 0.01f, 22.0f));     // 1.005 → hurt, 0.005 left
    EXPECT_NEAR(acc, 0.005f, 1e-5f);
    EXPECT_FALSE(R::AccumulateSpikes(acc, 11.0f, 1.0f, 22.0f));     // half speed, half the damage
    EXPECT_NEAR(acc, 0.505f, 1e-5f);
    EXPECT_FLOAT_EQ(R::DamageAmount(17.0f, 1), 17.0f);
    // The first counts in full and each further one adds 33 %: 10 + 6.6 = 16.6.
    EXPECT_FLOAT_EQ(R::DamageAmount(10.0f, 3), 10.0f + 10.0f * 2 * 0.33f);
}

TEST(PlayerRules, FlightHeightsGrowWithSizeAndPunchLevelButThePunchsShareLevelsOff) {
    struct Case { float health; int level; bool bonus; float base, incremental; };
    // The incremental part is the limit × level ÷ (level + 3). At health 2500 the limit is 24, so
    // level 1 gives 24 × 1/4 = 6 and level 5 gives 24 × 5/8 = 15. At 5000 the limit is 48, so
    // level 3 gives 24. The bonus row needs 3500 health for the same heights as 2500 without the
    // bonus.
    const Case cases[] = {
        {2500.0f, 0, false, 60.0f, 0.0f},
        {2500.0f, 1, false, 60.0f, 6.0f},
        {2500.0f, 5, false, 60.0f, 15.0f},
        {3500.0f, 5, true, 60.0f, 15.0f},
        {5000.0f, 3, false, 90.0f, 24.0f},
        {5000.0f, 997, false, 90.0f, 47.856f},   // never past health × 24 ÷ D, 48 here
    };
    for (const Case& c : cases) {
        const auto h = R::BossFlightHeights(c.health, c.level, c.bonus);
        EXPECT_FLOAT_EQ(h.base, c.base);
        EXPECT_FLOAT_EQ(h.incremental, c.incremental);
    }
}

TEST(PlayerRules, PunchDamagesGrowWithThePunchLevel) {
    struct Case { bool bonus; int level; int percent; float damages; };
    // Each level adds the percentage of the base, without compounding: 250 × (1 + 4 × 0.05) = 300.
    // A bonus multiplies by 1.75, so level 10 gives 250 × 1.75 × 1.5 = 656.25. A negative level
    // counts as 0; otherwise -2 would lower the damage to 225.
    const Case cases[] = {
        {false, 0, 5, 250.0f}, {false, 4, 5, 300.0f}, {true, 0, 5, 437.5f}, {true, 10, 5, 656.25f},
        {false, 10, 0, 250.0f}, {false, -2, 5, 250.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(R::PunchDamages(250.0f, c.bonus, c.level, c.percent), c.damages)
            << "bonus " << c.bonus << ", level " << c.level << ", " << c.percent << " %";
}

TEST(PlayerRules, FinisherComesFromTheBossWonListInBonusSlotsOnly) {
    EXPECT_EQ(R::FinisherIndex(11, {4, 6}, 1), 4);   // 11 ÷ 4 = 2, 2 mod 2 = 0
    // 7 ÷ 4 = 1 and 1 mod 2 = 1, the second entry. Successive bonus slots thus walk through the
    // list in turn.
    EXPECT_EQ(R::FinisherIndex(7, {4, 6}, 1), 6);
    EXPECT_EQ(R::FinisherIndex(10, {4, 6}, 1), 1);   // not a bonus slot
    // An empty list has to be handled before the modulo, which would otherwise divide by zero.
    EXPECT_EQ(R::FinisherIndex(11, {}, 2), 2);       // no boss-won finisher: the selected one
}

TEST(PlayerRules, FootstepsAreHeavyFromTheShockScale) {
    EXPECT_EQ(R::FootstepEffect(true, 1.99f, 2.0f), 2);
    EXPECT_EQ(R::FootstepEffect(false, 1.99f, 2.0f), 3);
    // A scale equal to the threshold already gives the heavy pair, 0 and 1; just below it the
    // light pair, 2 and 3, is used.
    EXPECT_EQ(R::FootstepEffect(true, 2.0f, 2.0f), 0);
    EXPECT_EQ(R::FootstepEffect(false, 2.0f, 2.0f), 1);
}

TEST(PlayerRules, BodyTurnFacesTheRoadWithoutASlide) {
    EXPECT_FLOAT_EQ(R::BodyTurnTarget(0.0f, 22.0f, 1.0f / 60.0f), 0.0f);
    EXPECT_GT(R::BodyTurnTarget(1.0f, 22.0f, 1.0f / 60.0f), 0.0f);
    EXPECT_LT(R::BodyTurnTarget(-1.0f, 22.0f, 1.0f / 60.0f), 0.0f);
    // The slide is weighted by 3.5 against the forward way of one frame, 22 ÷ 60. This slide makes
    // the two equal, and the arctangent of 1 is 45 degrees.
    EXPECT_NEAR(R::BodyTurnTarget(22.0f / 60.0f / 3.5f, 22.0f, 1.0f / 60.0f), 45.0f, 1e-3f);
}

TEST(PlayerRules, BonusSlotsAreEveryFourth) {
    // These numbers leave 3 when divided by 4; 0, 4 and 12 divide evenly and are not bonus slots.
    for (int n : {3, 7, 11}) EXPECT_TRUE(R::IsBonusSlot(n)) << n;
    for (int n : {0, 1, 2, 4, 12}) EXPECT_FALSE(R::IsBonusSlot(n)) << n;
}

}  // namespace
