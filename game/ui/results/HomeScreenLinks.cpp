// The result popups' calls into the home screens: the coin display, and the next level launched from the
// main panel (which becomes the root again).
#include "game/ui/results/HomeScreenLinks.h"

#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/ui/AUIManager.h"
#include "game/ui/home/MainPanel.h"
#include "game/ui/home/MoneyTopCanvas.h"

namespace Tolvane::UI {

void ShowMoneyDisplay(AUIManager& manager) {
    manager.ShowTopCanvas<MoneyTopCanvas>();
}

void LaunchLevelOnMainPanel(AUIManager& manager) {
    manager.OpenPanel<MainPanel>(true, false).LauchLevel();
    manager.SetCurrentPanelAsRoot();
}

}  // namespace Tolvane::UI
