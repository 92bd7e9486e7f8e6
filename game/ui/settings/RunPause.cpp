// When a run may be paused, and the opening of the pause popup.
#include "game/ui/settings/RunPause.h"

#include "engine/core/GameObject.h"
#include "game/levels/GameManager.h"
#include "game/player/Player.h"
#include "game/ui/AUIManager.h"
#include "game/ui/AUIPanel.h"
#include "game/ui/home/ScreenLinks.h"
#include "game/ui/settings/PausePopup.h"

namespace Tolvane::UI {

// Tracks whether the run can still be paused and opens the pause popup when it can. The level-end
// and finisher events set m_runOver, a retry or a new enable clears it, and Pause() tests it
// before looking at the UI.
void RunPause::Awake() {
    m_levelEnd = GameManager::OnLevelEnd.Subscribe([this](bool) { m_runOver = true; });
    m_finisher = Player::onPlayerFinisherContact.Subscribe([this](float) { m_runOver = true; });
    // A revive gives the run back.
    m_retry = HomeLinks::SubscribeRetry([this] { m_runOver = false; });
}

void RunPause::OnDestroy() {
    m_levelEnd.Reset();
    m_finisher.Reset();
    m_retry.Reset();
}

void RunPause::OnApplicationPause(bool paused) {
    // Only the call with true acts; coming back to the application does not resume the run here.
    if (paused) Pause();
}

bool RunPause::Pause() {
    if (m_runOver || !gameObject().activeInHierarchy()) return false;
    AUIPanel* panel = GetComponent<AUIPanel>();
    AUIManager* ui = panel ? panel->UIManager.get() : nullptr;
    // A second request while a popup is already active is refused here, so pauses do not stack.
    if (!ui || ui->currentPanel() != panel || ui->activePopup() || ui->isProcessingPopupShown()) return false;
    if (!ui->FindPopup<PausePopup>()) return false;
    ui->OpenPopup<PausePopup>();
    return true;
}

}  // namespace Tolvane::UI
