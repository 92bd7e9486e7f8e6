// The cheat panel's key.
#include "game/ui/cheat/CheatPanelToggle.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace Tolvane::UI {

// Flips the panel's own active flag, with the key in Update and the optional close button sharing
// this path; a missing panel makes both do nothing.
void CheatPanelToggle::Toggle() {
    if (panel) panel->SetActive(!panel->activeSelf());
}

void CheatPanelToggle::Awake() {
    if (closeButton) m_closeClick = closeButton->onClick.Subscribe([this] { Toggle(); });
}

void CheatPanelToggle::OnDestroy() { m_closeClick = {}; }

void CheatPanelToggle::Update() {
    if (engine::Input::GetKeyDown(key)) Toggle();
}

}  // namespace Tolvane::UI
