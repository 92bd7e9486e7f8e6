// The leave-game confirmation: accepting quits.
#include "game/ui/results/LeaveGamePopup.h"

#include "game/core/ApplicationManager.h"

namespace Tolvane::UI {

void LeaveGamePopup::OnAcceptButtonPressed() { ApplicationManager::Quit(); }

}  // namespace Tolvane::UI
