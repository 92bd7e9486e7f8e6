// What the autoplay player buys next between runs: of the purchases on offer that it can pay for now, the
// cheapest, as a person weighing the prices would. One purchase at a time: each later choice is made
// afresh on the balance and prices the earlier one left.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Tolvane::Autoplay {

enum class Purchase { Punch, Earnings, DanceItem, FinisherItem, AccessoryItem };

struct PurchaseOffer {
    Purchase what = Purchase::Punch;
    uint64_t price = 0;
};

// The cheapest offer `coins` can pay for; on equal prices the earlier offer. None when nothing is
// affordable.
std::optional<PurchaseOffer> CheapestAffordable(const std::vector<PurchaseOffer>& offers, uint64_t coins);

// What the saved game offers now: the two upgrades (from the first win on) when `upgrades`, and the shop's
// random unlock of each tab that still has a locked shop item when `shop`, at that tab's price.
std::vector<PurchaseOffer> CurrentOffers(bool upgrades, bool shop);

// The shop tab (its page index) of an item purchase; none for an upgrade.
std::optional<int> ShopTab(Purchase what);

}  // namespace Tolvane::Autoplay
