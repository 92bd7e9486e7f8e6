// The main scene's UI manager.
#include "game/ui/MainSceneUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/MainSceneManager.h"

#include "game/ui/results/LeaveGamePopup.h"

namespace Tolvane::UI {

// Adapts the framework's UI manager to the main scene; the scene manager is narrowed with a
// checked cast, so the accessor returns null when that manager is of another type.
MainSceneManager* MainSceneUIManager::sceneManager() const {
    return dynamic_cast<MainSceneManager*>(AUIManager::sceneManager());
}

void MainSceneUIManager::Start() {
    AUIManager::Start();
    if (m_cheatButton) m_cheatButton->gameObject().SetActive(false);
}

void MainSceneUIManager::OnLeaveRootPanel() {
    OpenPopup<LeaveGamePopup>();
}

}  // namespace Tolvane::UI
