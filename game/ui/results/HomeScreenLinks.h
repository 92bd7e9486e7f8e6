// The two things the result popups ask of the home screens: show the coin display (MoneyTopCanvas) and,
// after a run, open the main panel, launch the saved level on it and make it the root of the history.
// Kept in one place because those screens are built beside these popups.
#pragma once

namespace Tolvane::UI {

class AUIManager;

void ShowMoneyDisplay(AUIManager& manager);
// Open MainPanel (history pushed, not additive), MainPanel::LauchLevel(), SetCurrentPanelAsRoot().
void LaunchLevelOnMainPanel(AUIManager& manager);

}  // namespace Tolvane::UI
