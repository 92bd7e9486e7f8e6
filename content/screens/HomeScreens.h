// The home group's screens for the main scene: the home screen (MainPanel), the panel shown during a run
// (GamePanel) and the two coin displays (MoneyTopCanvas, LevelMoneyCanvas). MainSceneUI calls the builder.
#pragma once

#include "content/screens/ScreenKit.h"

namespace Tolvane::Screens {

void BuildHomeScreens(ScreenBuild& build);

}  // namespace Tolvane::Screens
