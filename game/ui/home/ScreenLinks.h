// The home screens' doors to the screens of the shop and result folders: the main panel opens the shop,
// the game panel opens the result popups and hears the lose popup's revive. Every such call goes through
// here, so the home screens name those classes in one place only.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "game/core/UnlockableContent.h"

namespace Tolvane::UI {

class AUIManager;

namespace HomeLinks {

void OpenShopPanel(AUIManager& ui);
void OpenWinPopup(AUIManager& ui);
void OpenLosePopup(AUIManager& ui);
// Opens the item unlock popup for the item; `closed` runs once when it closes (keep the subscription).
engine::Subscription OpenItemUnlockPopup(AUIManager& ui, ClaimType claim, UnlockableContentType type, int index,
                                         std::function<void()> closed);
// LosePopup::onRetry: a revive was granted.
engine::Subscription SubscribeRetry(std::function<void()> listener);

}  // namespace HomeLinks
}  // namespace Tolvane::UI
