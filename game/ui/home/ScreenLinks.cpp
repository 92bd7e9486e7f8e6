// The doors to the shop and result screens. Those screens are built in their own folders; until a build
// holds them, each door logs that the screen is missing and the run goes on without it.
#include "game/ui/home/ScreenLinks.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/ui/AUIManager.h"

#if __has_include("game/ui/shop/ShopPanel.h")
#include "game/ui/shop/ShopPanel.h"
#define TOLVANE_HOME_HAS_SHOP 1
#endif
#if __has_include("game/ui/results/WinPopup.h") && __has_include("game/ui/results/LosePopup.h") && \
    __has_include("game/ui/results/ItemUnlockPopup.h")
#include "game/ui/results/ItemUnlockPopup.h"
#include "game/ui/results/LosePopup.h"
#include "game/ui/results/WinPopup.h"
#define TOLVANE_HOME_HAS_RESULTS 1
#endif

namespace Tolvane::UI::HomeLinks {

namespace {
[[maybe_unused]] void Missing(const char* screen) {
    engine::Debug::LogError(std::string("HomeLinks - this build has no ") + screen);
}
}  // namespace

void OpenShopPanel([[maybe_unused]] AUIManager& ui) {
#ifdef TOLVANE_HOME_HAS_SHOP
    ui.OpenPanel<ShopPanel>(true, false);
#else
    Missing("ShopPanel");
#endif
}

void OpenWinPopup([[maybe_unused]] AUIManager& ui) {
#ifdef TOLVANE_HOME_HAS_RESULTS
    ui.OpenPopup<WinPopup>();
#else
    Missing("WinPopup");
#endif
}

void OpenLosePopup([[maybe_unused]] AUIManager& ui) {
#ifdef TOLVANE_HOME_HAS_RESULTS
    ui.OpenPopup<LosePopup>();
#else
    Missing("LosePopup");
#endif
}

engine::Subscription OpenItemUnlockPopup([[maybe_unused]] AUIManager& ui, [[maybe_unused]] ClaimType claim,
                                         [[maybe_unused]] UnlockableContentType type, [[maybe_unused]] int index,
                                         [[maybe_unused]] std::function<void()> closed) {
#ifdef TOLVANE_HOME_HAS_RESULTS
    auto& popup = ui.OpenPopup<ItemUnlockPopup>();
    popup.Init(claim, type, index);
    return popup.onClosed.Subscribe(std::move(closed));
#else
    Missing("ItemUnlockPopup");
    if (closed) closed();
    return {};
#endif
}

engine::Subscription SubscribeRetry([[maybe_unused]] std::function<void()> listener) {
#ifdef TOLVANE_HOME_HAS_RESULTS
    return LosePopup::onRetry.Subscribe(std::move(listener));
#else
    return {};
#endif
}

}  // namespace Tolvane::UI::HomeLinks
