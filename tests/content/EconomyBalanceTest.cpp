// The shipped economy, played by a model of a player who wins every level and buys the cheapest purchase
// (an upgrade or a shop item) whenever it can, over two hundred levels: each upgrade costs one to four of
// the wins where it is bought, a win late on pays at most thirty times the first one, no multiplier passes
// x1000, the first shop item takes two or three wins and a cautious player still finds something in the
// shop at level 40. content/data/README.md has the table these numbers come from.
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
constexpr int kLevels = 200;

GameConfig Shipped() {
    GameConfig config;
    FieldProblems problems;
    EXPECT_TRUE(LoadGameConfig(std::filesystem::path(TOLVANE_CONTENT_DIR) / "data" / "game_config.json", config, &problems));
    EXPECT_EQ(problems, FieldProblems{}) << "the shipped file is read whole";
    return config;
}

struct Win {
    uint64_t coins = 0;
    float multiplier = 0.0f;
};

// A won level: the boss flies as high as the finishing blow can send it, breaking every part below that
// height and collecting their gems; the win pays the highest part's multiplier times the gem count. The
// wall doubles its step once past 50 parts' worth of reach, never twice, and labels no part above x1000.
Win LevelWin(const GameConfig& config, float health, uint32_t punch, uint32_t earnings) {
    const PlayerRules::FlightHeights flight = PlayerRules::BossFlightHeights(health, static_cast<int>(punch), false);
    const float height = flight.base + flight.incremental;
    const bool compressed = height > kPartHeight * 50.0f;
    const float compression = compressed ? 2.0f : 1.0f;
    const float part = compressed ? kPartHeight * 1.15f : kPartHeight;
    const int parts = std::min(static_cast<int>(std::ceil(height / part)), static_cast<int>(999.0f / (compression * 0.1f)) + 1);
    const int milestones = (parts - 1) / 10;
    Win win;
    win.multiplier = 1.0f + static_cast<float>(parts - 1) * compression * 0.1f;
    const double gemValue = config.game.baseGemValue +
                            static_cast<double>(earnings) * config.GetValuePerLevel(UpgradeType::EARNINGS_MULTIPLIER);
    const double wallGems = 2.0 * parts + 6.0 * milestones;
    const double gems = std::floor(gemValue * (kRoadGems + wallGems * compression * 0.5));
    win.coins = static_cast<uint64_t>(std::floor(win.multiplier * gems));
    return win;
}

struct Level {
    Win win;
    int upgradesBought = 0;
    double mostWinsForOneUpgrade = 0.0;    // the dearest step bought after this win, in this win's coins
    double fewestWinsForOneUpgrade = 1e9;  // and the cheapest
    int itemsBought = 0;                   // shop items bought after this win
    int shopItemsLeft = 0;                 // after this win's purchases
};

// The shop of the shipped catalogue: 5 dances, 4 finishers and 6 accessories to buy, a new save owning one
// dance and one finisher (shop items both). A kind's next item costs the first price while at most one of
// it is owned.
struct ShopKind {
    int owned;
    int left;
};

// Health brought to the boss rises over the first thirty levels, as the roads grow longer and richer, then
// holds: the built-in player brings 4960 to the first level and 8000 to 9500 from the thirtieth on.
float ArrivalHealth(float first, int level) {
    return first * (1.0f + 0.7f * static_cast<float>(std::min(level, 29)) / 29.0f);
}

// Two hundred won levels; after each, the cheapest purchase (either upgrade or a shop item) is bought
// while the coins last, one at a time, as the built-in player does.
std::vector<Level> Play(const GameConfig& config, float health) {
    std::vector<Level> levels;
    uint64_t purse = 0;
    uint32_t punch = 0, earnings = 0;
    std::vector<ShopKind> shop = {{1, 5}, {1, 4}, {0, 6}};
    for (int n = 0; n < kLevels; ++n) {
        Level level;
        level.win = LevelWin(config, ArrivalHealth(health, n), punch, earnings);
        purse += level.win.coins;
        for (int purchases = 0; purchases < 50; ++purchases) {
            const uint64_t punchPrice = config.GetUpgradeTotalCost(UpgradeType::END_PUNCH, punch);
            const uint64_t earningsPrice = config.GetUpgradeTotalCost(UpgradeType::EARNINGS_MULTIPLIER, earnings);
            ShopKind* item = nullptr;
            uint64_t itemPrice = UINT64_MAX;
            for (ShopKind& kind : shop) {
                const auto price = static_cast<uint64_t>(kind.owned > 1 ? config.game.classicBuyPrice : config.game.firstBuyPrice);
                if (kind.left > 0 && price < itemPrice) {
                    item = &kind;
                    itemPrice = price;
                }
            }
            const uint64_t upgradePrice = std::min(punchPrice, earningsPrice);
            const uint64_t price = std::min(upgradePrice, itemPrice);
            if (price > purse) break;
            purse -= price;
            if (upgradePrice <= itemPrice) {
                ++(punchPrice <= earningsPrice ? punch : earnings);
                ++level.upgradesBought;
                const double wins = static_cast<double>(price) / static_cast<double>(level.win.coins);
                level.mostWinsForOneUpgrade = std::max(level.mostWinsForOneUpgrade, wins);
                level.fewestWinsForOneUpgrade = std::min(level.fewestWinsForOneUpgrade, wins);
            } else {
                ++item->owned;
                --item->left;
                ++level.itemsBought;
            }
        }
        for (const ShopKind& kind : shop) level.shopItemsLeft += kind.left;
        levels.push_back(level);
    }
    return levels;
}

// Arrival health at the first boss: a cautious player (the casual skill brings about 3200), a typical one,
// and the built-in player (4960).
// `mostWinsPerStep`: what one upgrade may cost in that player's wins.
// `shopLastsTo`: the shop still sells something until that level.
struct Runner {
    float health;
    double mostWinsPerStep;
    int shopLastsTo;
};
void PrintTo(const Runner& r, std::ostream* os) { *os << r.health << " health"; }

class EconomyBalance : public ::testing::TestWithParam<Runner> {};

TEST_P(EconomyBalance, UpgradesCostOneToFourWinsAndIncomeStaysWithinThirtyTimesTheFirstWin) {
    const GameConfig config = Shipped();
    const Runner runner = GetParam();
    const std::vector<Level> levels = Play(config, runner.health);

    int bought = 0, withPurchase = 0;
    for (int i = 0; i < kLevels; ++i) {
        const Level& level = levels[static_cast<size_t>(i)];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_LE(level.win.multiplier, 1000.0f);
        EXPECT_LE(level.upgradesBought, 1) << "one win pays for more than one upgrade";
        if (level.upgradesBought + level.itemsBought > 0) ++withPurchase;
        if (level.upgradesBought == 0) continue;
        ++bought;
        EXPECT_LE(level.mostWinsForOneUpgrade, runner.mostWinsPerStep) << "an upgrade costs too many wins";
        EXPECT_GE(level.fewestWinsForOneUpgrade, 1.0) << "an upgrade costs less than a win";
    }
    // The shop's fifteen items take a share of a cautious player's coins, so its upgrades alone may come
    // less often than every fourth win; something is bought after at least every fourth.
    EXPECT_GE(withPurchase, kLevels / 4) << "purchases come too rarely";
    EXPECT_GE(bought, kLevels / 6) << "upgrades come too rarely";
    int firstFive = 0;
    for (int i = 0; i < 5; ++i) firstFive += levels[static_cast<size_t>(i)].upgradesBought + levels[static_cast<size_t>(i)].itemsBought;
    EXPECT_GE(firstFive, 1) << "the first five wins buy nothing";
    const auto boughtOut = std::find_if(levels.begin(), levels.end(), [](const Level& l) { return l.shopItemsLeft == 0; });
    EXPECT_GE(boughtOut - levels.begin() + 1, runner.shopLastsTo) << "the shop is bought out too soon";
    EXPECT_NE(boughtOut, levels.end()) << "the shop outlasts two hundred levels";
    const uint64_t first = levels.front().win.coins, last = levels.back().win.coins;
    EXPECT_GT(last, 3 * first) << "upgrades do not pay";
    EXPECT_LE(last, 30 * first) << "income runs away";

    // A player saving the first levels' coins for the shop gets the first item after two or three levels.
    const uint64_t firstItem = static_cast<uint64_t>(config.game.firstBuyPrice);
    EXPECT_GT(firstItem, levels[0].win.coins) << "one level buys a shop item";
    EXPECT_LE(firstItem, levels[0].win.coins + levels[1].win.coins + levels[2].win.coins)
        << "three levels do not buy a shop item";
    EXPECT_GT(config.game.classicBuyPrice, config.game.firstBuyPrice);
}

INSTANTIATE_TEST_SUITE_P(ArrivalHealth, EconomyBalance,
                         ::testing::Values(Runner{3000.0f, 4.0, 40}, Runner{4000.0f, 4.0, 30}, Runner{5000.0f, 4.0, 25}),
                         [](const ::testing::TestParamInfo<Runner>& info) {
                             return "Health" + std::to_string(static_cast<int>(info.param.health));
                         });

TEST(EconomyPrices, RiseWithEveryLevelWithoutWrappingThe32BitRule) {
    const GameConfig config = Shipped();
    for (UpgradeType kind : {UpgradeType::END_PUNCH, UpgradeType::EARNINGS_MULTIPLIER}) {
        // Eighty levels: past the 58 punch levels the strongest model player buys in two hundred levels.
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
    // Every level to ten thousand (the prices pass the 32-bit range at level 10 737), then levels spread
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
