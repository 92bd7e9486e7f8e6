// The main scene's UI manager.
#include "game/ui/MainSceneUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/MainSceneManager.h"

// The leave-game popup joins the build with the result screens; until then the back key on the root panel
// falls back to the base rule (quitting).
#if __has_include("game/ui/results/LeaveGamePopup.h")
#include "game/ui/results/LeaveGamePopup.h"
#define TOLVANE_HAS_LEAVE_GAME_POPUP 1
#endif

namespace Tolvane::UI {

MainSceneManager* MainSceneUIManager::sceneManager() const {
    return dynamic_cast<MainSceneManager*>(AUIManager::sceneManager());
}

void MainSceneUIManager::Start() {
    AUIManager::Start();
    if (m_cheatButton) m_cheatButton->gameObject().SetActive(false);
}

void MainSceneUIManager::OnLeaveRootPanel() {
#ifdef TOLVANE_HAS_LEAVE_GAME_POPUP
    OpenPopup<LeaveGamePopup>();
#else
    AUIManager::OnLeaveRootPanel();
#endif
}

}  // namespace Tolvane::UI
