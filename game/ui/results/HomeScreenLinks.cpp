// The result popups' calls into the home screens. Until the home screens join the build, the level is
// launched straight through the game manager and there is no coin display to show.
#include "game/ui/results/HomeScreenLinks.h"

#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/ui/AUIManager.h"

#if __has_include("game/ui/home/MainPanel.h") && __has_include("game/ui/home/MoneyTopCanvas.h")
#include "game/ui/home/MainPanel.h"
#include "game/ui/home/MoneyTopCanvas.h"
#define TOLVANE_HOME_SCREENS 1
#else
#define TOLVANE_HOME_SCREENS 0
#endif

namespace Tolvane::UI {

void ShowMoneyDisplay([[maybe_unused]] AUIManager& manager) {
#if TOLVANE_HOME_SCREENS
    manager.ShowTopCanvas<MoneyTopCanvas>();
#endif
}

void LaunchLevelOnMainPanel([[maybe_unused]] AUIManager& manager) {
#if TOLVANE_HOME_SCREENS
    manager.OpenPanel<MainPanel>(true, false).LauchLevel();
    manager.SetCurrentPanelAsRoot();
#else
    if (GameManager* game = GameManager::instance()) game->LoadLevel(ApplicationManager::datas().level());
#endif
}

}  // namespace Tolvane::UI
