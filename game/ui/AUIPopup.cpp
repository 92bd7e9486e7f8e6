// Popups: showing and hiding announce themselves to the UI manager through the class-level events.
#include "game/ui/AUIPopup.h"

#include "engine/core/GameObject.h"
#include "game/ui/AUIManager.h"

namespace Tolvane::UI {

void AUIPopup::SetUIManager(AUIManager& manager) { UIManager = &manager; }

bool AUIPopup::isShown() const { return gameObject().activeSelf(); }

void AUIPopup::Close() {
    OnClose();
    gameObject().SetActive(false);
}

void AUIPopup::OnEnable() { onPopupOpened.Invoke(*this); }

void AUIPopup::OnDisable() {
    // A popup going away with its scene is not closed by anyone: nobody should react to it.
    if (gameObject().destroyRequested()) return;
    onPopupClosed.Invoke(*this);
}

}  // namespace Tolvane::UI
