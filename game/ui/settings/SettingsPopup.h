// The home screen's settings: the three switches (a SettingsToggles under the card) and a close button.
// Opened by the cog on the home screen (SettingsButton).
#pragma once

#include "game/ui/AClosablePopup.h"

namespace Tolvane::UI {

class SettingsPopup : public AClosablePopup {};

}  // namespace Tolvane::UI
