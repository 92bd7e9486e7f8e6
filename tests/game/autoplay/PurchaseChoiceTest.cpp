// The built-in player's next purchase: the cheapest it can pay for, an upgrade or a shop item alike, the
// earlier offer on equal prices, nothing when the balance is short.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/autoplay/PurchaseChoice.h"

namespace Tolvane::Autoplay {
namespace {

TEST(PurchaseChoice, TheCheapestAffordableOfferWhateverItIs) {
    const std::vector<PurchaseOffer> offers = {{Purchase::Punch, 350},
                                               {Purchase::Earnings, 200},
                                               {Purchase::DanceItem, 500},
                                               {Purchase::FinisherItem, 100},
                                               {Purchase::AccessoryItem, 100}};
    struct Case {
        std::vector<PurchaseOffer> offers;
        uint64_t coins;
        std::optional<Purchase> expected;
    };
    const Case cases[] = {
        {offers, 1000, Purchase::FinisherItem},   // a shop item below both upgrades; the first of two at 100
        {offers, 100, Purchase::FinisherItem},    // exactly affordable
        {offers, 99, std::nullopt},
        {{offers[0], offers[1], offers[2]}, 400, Purchase::Earnings},   // not the lower level, the lower price
        {{offers[2], offers[0]}, 400, Purchase::Punch},                 // the cheapest it can pay for
        {{}, 1000, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto choice = CheapestAffordable(c.offers, c.coins);
        SCOPED_TRACE("coins " + std::to_string(c.coins) + ", offers " + std::to_string(c.offers.size()));
        ASSERT_EQ(choice.has_value(), c.expected.has_value());
        if (choice) {
            EXPECT_EQ(choice->what, *c.expected);
        }
    }
}

TEST(PurchaseChoice, ItemsBelongToTheirShopTabAndUpgradesToNone) {
    EXPECT_EQ(ShopTab(Purchase::DanceItem), 0);
    EXPECT_EQ(ShopTab(Purchase::FinisherItem), 1);
    EXPECT_EQ(ShopTab(Purchase::AccessoryItem), 2);
    EXPECT_EQ(ShopTab(Purchase::Punch), std::nullopt);
    EXPECT_EQ(ShopTab(Purchase::Earnings), std::nullopt);
}

}  // namespace
}  // namespace Tolvane::Autoplay
