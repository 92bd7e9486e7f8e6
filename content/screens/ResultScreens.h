// The result screens' layouts: the win popup (multiplier, count-up, collect and collect ×3), the lose
// popup (revive and give up, with its reaction face), the item unlock popup and the leave-game confirmation,
// with the appearance and closing animations whose clip events drive them. Called by the main scene's UI.
#pragma once

#include "content/screens/ScreenKit.h"

namespace Tolvane::Screens {

// Appends the four popups to build.popups.
void BuildResultScreens(ScreenBuild& build);

}  // namespace Tolvane::Screens
