// The main scene's UI manager: the framework's manager with the cheat button (hidden on the first frame)
// and the main scene's rule for the back key on the root panel, the leave-game popup.
#pragma once

#include "engine/core/Object.h"
#include "game/ui/AUIManager.h"

namespace engine {
class Button;
}

namespace Tolvane::UI {

class MainSceneManager;

class MainSceneUIManager : public AUIManager {
public:
    MainSceneManager* sceneManager() const;
    engine::Button* cheatButton() const { return m_cheatButton.get(); }

protected:
    void Start() override;
    // Opens the leave-game popup instead of quitting.
    void OnLeaveRootPanel() override;

private:
    friend struct Tolvane::EditorValues<MainSceneUIManager>;
    engine::Ref<engine::Button> m_cheatButton;
};

}  // namespace Tolvane::UI
