// The cheat panel's layout: a card over the whole screen with the switches, the camera, environment and
// palette choices, the colour field, the boss-size slider and a list of every hand-made level. It opens
// and closes with F1 (and its close button). MainSceneUI calls the builder with the main scene's screen root.
#pragma once

#include "content/screens/ScreenKit.h"
#include "engine/core/Template.h"

namespace Tolvane::Screens {

void BuildCheatScreens(ScreenBuild& build);

// A level button of the panel's level list (a PushButton whose label the panel writes).
engine::TemplateRef CheatLevelButtonTemplate();

}  // namespace Tolvane::Screens
