// The shop's layout: the shop panel (tabs on the right edge, the item list on a card at the bottom, the
// random-unlock and free-coins buttons, the click blocker), its item-button template and the shop camera.
// MainSceneUI calls the builder with the main scene's screen root.
#pragma once

#include "content/screens/ScreenKit.h"
#include "engine/core/Template.h"

namespace Tolvane::Screens {

void BuildShopScreens(ScreenBuild& build);

// One shop item button (a SkinBtn with its covers, selector frame, unlock glow and shape picture).
engine::TemplateRef ShopItemButtonTemplate();

}  // namespace Tolvane::Screens
