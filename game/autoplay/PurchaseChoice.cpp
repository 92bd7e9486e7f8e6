// The built-in player's purchase choice, and the offers it reads off the saved game by the shop's own
// price rule.
#include "game/autoplay/PurchaseChoice.h"

#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"

namespace Tolvane::Autoplay {

std::optional<PurchaseOffer> CheapestAffordable(const std::vector<PurchaseOffer>& offers, uint64_t coins) {
    std::optional<PurchaseOffer> best;
    for (const PurchaseOffer& offer : offers)
        if (offer.price <= coins && (!best || offer.price < best->price)) best = offer;
    return best;
}

std::optional<int> ShopTab(Purchase what) {
    switch (what) {
        case Purchase::DanceItem: return static_cast<int>(UnlockableContentType::Danse);
        case Purchase::FinisherItem: return static_cast<int>(UnlockableContentType::Finisher);
        case Purchase::AccessoryItem: return static_cast<int>(UnlockableContentType::Accessory);
        case Purchase::Punch:
        case Purchase::Earnings: break;
    }
    return std::nullopt;
}

std::vector<PurchaseOffer> CurrentOffers(bool upgrades, bool shop) {
    const GameDatas& datas = ApplicationManager::datas();
    const GameConfig& config = ApplicationManager::config();
    std::vector<PurchaseOffer> offers;
    // The home screen shows the upgrades only once a level has been won.
    if (upgrades && datas.level() > 0) {
        offers.push_back({Purchase::Punch, config.GetUpgradeTotalCost(UpgradeType::END_PUNCH)});
        offers.push_back({Purchase::Earnings, config.GetUpgradeTotalCost(UpgradeType::EARNINGS_MULTIPLIER)});
    }
    if (!shop) return offers;
    for (const Purchase item : {Purchase::DanceItem, Purchase::FinisherItem, Purchase::AccessoryItem}) {
        const auto kind = static_cast<UnlockableContentType>(*ShopTab(item));
        if (datas.GetUnlockableContentIndexes(kind, ClaimType::Shop, false).empty()) continue;
        // The shop's rule: the first price while at most one item of the kind is owned, whatever its claim.
        const int price = datas.GetUnlockableContentSaveArray(kind).size() > 1 ? config.game.classicBuyPrice
                                                                               : config.game.firstBuyPrice;
        if (price >= 0) offers.push_back({item, static_cast<uint64_t>(price)});
    }
    return offers;
}

}  // namespace Tolvane::Autoplay
