// The doors from the home and game screens to the shop and result screens, kept in one place so the
// home folder's other files need none of those screens' headers.
#include "game/ui/home/ScreenLinks.h"

#include <utility>

#include "game/ui/AUIManager.h"
#include "game/ui/shop/ShopPanel.h"
#include "game/ui/results/ItemUnlockPopup.h"
#include "game/ui/results/LosePopup.h"
#include "game/ui/results/WinPopup.h"

namespace Tolvane::UI::HomeLinks {

void OpenShopPanel(AUIManager& ui) {
    ui.OpenPanel<ShopPanel>(true, false);
}

void OpenWinPopup(AUIManager& ui) {
    ui.OpenPopup<WinPopup>();
}

void OpenLosePopup(AUIManager& ui) {
    ui.OpenPopup<LosePopup>();
}

engine::Subscription OpenItemUnlockPopup(AUIManager& ui, ClaimType claim,
                                         UnlockableContentType type, int index,
                                         std::function<void()> closed) {
    auto& popup = ui.OpenPopup<ItemUnlockPopup>();
    popup.Init(claim, type, index);
    return popup.onClosed.Subscribe(std::move(closed));
}

engine::Subscription SubscribeRetry(std::function<void()> listener) {
    return LosePopup::onRetry.Subscribe(std::move(listener));
}

}  // namespace Tolvane::UI::HomeLinks
