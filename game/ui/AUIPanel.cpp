// Panels: the back button and the registration link.
#include "game/ui/AUIPanel.h"

#include "game/ui/AUIManager.h"
#include "game/ui/PushButton.h"

namespace Tolvane::UI {

// Links a panel to its manager and turns a click on its optional back button into the same
// Back(false) that the escape key triggers, from Awake until OnDestroy.
void AUIPanel::SetUIManager(AUIManager& manager) { UIManager = &manager; }

PushButton* AUIPanel::backButton() const { return m_backButton.get(); }

void AUIPanel::OnBackButtonPressed() {
    if (UIManager) UIManager->Back(false);
}

void AUIPanel::Awake() {
    if (m_backButton) m_backClick = m_backButton->onClick.Subscribe([this] { OnBackButtonPressed(); });
}

void AUIPanel::OnDestroy() { m_backClick.Reset(); }

}  // namespace Tolvane::UI
