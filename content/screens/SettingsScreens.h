// Layouts of the settings group: the home screen's settings popup and the run's pause popup, each with the
// three switches.
#pragma once

#include "content/screens/ScreenKit.h"

namespace Tolvane::Screens {

void BuildSettingsScreens(ScreenBuild& build);

}  // namespace Tolvane::Screens
