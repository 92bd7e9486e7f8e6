// The shipped economy, played by a model of a player who wins every level and buys the cheaper upgrade
// whenever it can: about one upgrade a level early on, a shop item every two or three levels, and for an
// ordinary player a steady trickle of upgrades over fifty levels; no price wraps the 32-bit price rule.
// content/data/README.md has the table these numbers come from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/GameConfig.h"
#include "game/core/GameConfigLoader.h"
#include "game/player/PlayerRules.h"

namespace Tolvane {
namespace {

constexpr float kPartHeight = 1.0f;   // the shipped finisher wall's part (content/templates/FinisherTemplates.cpp)
constexpr int kRoadGems = 11;         // what the built-in player picks up on the first level's road

GameConfig Shipped() {
    GameConfig config;
    FieldProblems problems;
    EXPECT_TRUE(LoadGameConfig(std::filesystem::path(TOLVANE_CONTENT_DIR) / "data" / "game_config.json", config, &problems));
    EXPECT_EQ(problems, FieldProblems{}) << "the shipped file is read whole";
    return config;
}

// Coins of a won level: the boss flies as high as the finishing blow can send it, breaking every part below
// that height and collecting their gems; the win pays the highest part's multiplier times the gem count.
uint64_t LevelCoins(const GameConfig& config, float health, uint32_t punch, uint32_t earnings) {
    const PlayerRules::FlightHeights flight = PlayerRules::BossFlightHeights(health, static_cast<int>(punch), false);
    const float height = flight.base + flight.incremental;
    float compression = 1.0f, part = kPartHeight;
    while (part * 50.0f < height) {
        const float before = part * 50.0f;
        compression *= 2.0f;
        part *= 1.15f;
        if (2.0f * before >= height) break;
    }
    const int parts = static_cast<int>(std::ceil(height / part));
    const int milestones = (parts - 1) / 10;
    const float multiplier = 1.0f + static_cast<float>(parts - 1) * compression * 0.1f;
    const double gemValue = config.game.baseGemValue +
                            static_cast<double>(earnings) * config.GetValuePerLevel(UpgradeType::EARNINGS_MULTIPLIER);
    const double wallGems = 2.0 * parts + 6.0 * milestones;
    const double gems = std::floor(gemValue * (kRoadGems + wallGems * compression * 0.5));
    return static_cast<uint64_t>(std::floor(multiplier * gems));
}

struct Level {
    uint64_t coins = 0;
    int upgradesBought = 0;
};

// Fifty won levels; after each, the cheaper upgrade is bought while the coins last.
std::vector<Level> Play(const GameConfig& config, float health) {
    std::vector<Level> levels;
    uint64_t purse = 0;
    uint32_t punch = 0, earnings = 0;
    for (int n = 0; n < 50; ++n) {
        Level level;
        level.coins = LevelCoins(config, health, punch, earnings);
        purse += level.coins;
        for (; level.upgradesBought < 50; ++level.upgradesBought) {
            const uint64_t punchPrice = config.GetUpgradeTotalCost(UpgradeType::END_PUNCH, punch);
            const uint64_t earningsPrice = config.GetUpgradeTotalCost(UpgradeType::EARNINGS_MULTIPLIER, earnings);
            if (std::min(punchPrice, earningsPrice) > purse) break;
            purse -= std::min(punchPrice, earningsPrice);
            ++(punchPrice <= earningsPrice ? punch : earnings);
        }
        levels.push_back(level);
    }
    return levels;
}

int Sum(const std::vector<Level>& levels, int count) {
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += levels[static_cast<size_t>(i)].upgradesBought;
    return sum;
}
int Most(const std::vector<Level>& levels, int count) {
    int most = 0;
    for (int i = 0; i < count; ++i) most = std::max(most, levels[static_cast<size_t>(i)].upgradesBought);
    return most;
}

// Arrival health at the boss: a cautious player, a typical one, and the built-in player on the first level
// (4960). `steadyLevels`: how many levels the curve stays calm (never more than two upgrades a level and
// never more than four levels without one) — the whole run for ordinary players.
struct Runner {
    float health;
    int steadyLevels;
};
void PrintTo(const Runner& r, std::ostream* os) { *os << r.health << " health, steady for " << r.steadyLevels << " levels"; }

class EconomyBalance : public ::testing::TestWithParam<Runner> {};

TEST_P(EconomyBalance, AboutOneUpgradeALevelEarlyAndAShopItemEveryTwoOrThreeLevels) {
    const GameConfig config = Shipped();
    const Runner runner = GetParam();
    const std::vector<Level> levels = Play(config, runner.health);

    EXPECT_GE(Sum(levels, 10), 8) << "too few upgrades in the first ten levels";
    EXPECT_LE(Sum(levels, 10), 30) << "the first ten levels buy too much";
    EXPECT_LE(Most(levels, 15), 4) << "a level early on pays for a whole row of upgrades";
    EXPECT_GE(Sum(levels, 2), 1) << "the first wins buy nothing";

    // A player saving the first levels' coins for the shop gets the first item after two or three levels.
    const uint64_t first = static_cast<uint64_t>(config.game.firstBuyPrice);
    const uint64_t firstTwo = levels[0].coins + levels[1].coins;
    EXPECT_GT(first, levels[0].coins) << "one level buys a shop item";
    EXPECT_LE(first, firstTwo + levels[2].coins) << "three levels do not buy a shop item";
    EXPECT_GT(config.game.classicBuyPrice, config.game.firstBuyPrice);
    if (runner.steadyLevels > 0) {
        // Later items: one to three levels' coins of the fifth level, shared with the upgrades.
        const uint64_t classic = static_cast<uint64_t>(config.game.classicBuyPrice);
        EXPECT_GT(classic, levels[4].coins);
        EXPECT_LE(classic, 3 * levels[4].coins);
    }

    int quiet = 0;
    for (int i = 0; i < runner.steadyLevels; ++i) {
        const Level& level = levels[static_cast<size_t>(i)];
        EXPECT_LE(level.upgradesBought, 2) << "level " << i + 1 << " of a steady run";
        quiet = level.upgradesBought == 0 ? quiet + 1 : 0;
        EXPECT_LE(quiet, 4) << "level " << i + 1 << ": four levels without an upgrade";
    }
}

INSTANTIATE_TEST_SUITE_P(ArrivalHealth, EconomyBalance,
                         ::testing::Values(Runner{3000.0f, 50}, Runner{4000.0f, 50}, Runner{5000.0f, 0}),
                         [](const ::testing::TestParamInfo<Runner>& info) {
                             return "Health" + std::to_string(static_cast<int>(info.param.health));
                         });

TEST(EconomyPrices, RiseWithEveryLevelWithoutWrappingThe32BitRule) {
    const GameConfig config = Shipped();
    for (UpgradeType kind : {UpgradeType::END_PUNCH, UpgradeType::EARNINGS_MULTIPLIER}) {
        // Eighty levels: well past the thirty punch levels the strongest model player buys in fifty levels.
        // A price that wrapped would fall.
        uint32_t previous = 0;
        for (uint32_t level = 0; level <= 80; ++level) {
            const uint32_t price = config.GetUpgradeTotalCost(kind, level);
            EXPECT_GT(price, previous) << "level " << level << " of upgrade " << static_cast<int>(kind);
            previous = price;
        }
    }
}

// The price rule worked out exactly, then held at the largest 32-bit price.
uint32_t ExactPrice(const Upgrade& row, uint64_t level) {
    unsigned __int128 factor = 0;
    if (row.upgradeSteps != 0) factor = level < row.upgradeSteps ? 1 : (level / row.upgradeSteps) * row.stepMultiplier;
    const unsigned __int128 price = row.baseCost + static_cast<unsigned __int128>(level) * factor * row.costPerLevel;
    return price > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(price);
}

TEST(EconomyPrices, NeverFallAndHoldAtTheLargest32BitPriceAtAnyLevel) {
    const GameConfig config = Shipped();
    // Every level to ten thousand (the punch price passes the 32-bit range at level 85), then levels spread
    // up to the largest a save can hold.
    std::vector<uint32_t> levels;
    for (uint32_t level = 0; level <= 10000; ++level) levels.push_back(level);
    for (uint64_t level = 10007; level < UINT32_MAX; level = level * 3 + 1) levels.push_back(static_cast<uint32_t>(level));
    levels.insert(levels.end(), {2147483646u, 2147483647u, UINT32_MAX - 1, UINT32_MAX});
    for (UpgradeType kind : {UpgradeType::END_PUNCH, UpgradeType::EARNINGS_MULTIPLIER}) {
        const Upgrade* row = config.FindUpgrade(kind);
        ASSERT_NE(row, nullptr);
        uint32_t previous = 0;
        for (const uint32_t level : levels) {
            SCOPED_TRACE("level " + std::to_string(level) + " of upgrade " + row->name);
            const uint32_t price = config.GetUpgradeTotalCost(kind, level);
            ASSERT_EQ(price, ExactPrice(*row, level));
            ASSERT_GE(price, previous) << "a price fell";
            previous = price;
        }
        EXPECT_EQ(previous, UINT32_MAX);
    }
}

}  // namespace
}  // namespace Tolvane
