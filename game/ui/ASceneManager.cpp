// Scene managers: registration with the application manager and the UI manager.
#include "game/ui/ASceneManager.h"

#include "game/core/ApplicationManager.h"
#include "game/ui/AUIManager.h"

namespace Tolvane::UI {

AUIManager* ASceneManager::UI() const { return m_UIManager.get(); }

void ASceneManager::Awake() {
    if (ApplicationManager::isInitialized()) {
        ApplicationManager::SetCurrentSceneManager(*this);
        if (AUIManager* ui = UI()) ui->SetSceneManager(*this);
    } else {
        ApplicationManager::LoadScene(Scene::InitScene);
    }
}

}  // namespace Tolvane::UI
