// Confirm popups: accept keeps the popup open for its listener; decline and closing are one answer.
#include "game/ui/AConfirmPopup.h"

#include "game/ui/PushButton.h"

namespace Tolvane::UI {

// Turns button clicks into onConfirm and onDecline, and routes closing through the decline path
// before the base raises onClosed.
PushButton* AConfirmPopup::confirmButton() const { return m_acceptButton.get(); }
PushButton* AConfirmPopup::declineButton() const { return m_declineButton.get(); }

void AConfirmPopup::Awake() {
    AClosablePopup::Awake();
    if (m_acceptButton) m_acceptClick = m_acceptButton->onClick.Subscribe([this] { OnAcceptButtonPressed(); });
    if (m_declineButton) m_declineClick = m_declineButton->onClick.Subscribe([this] { OnDeclineButtonPressed(); });
}

void AConfirmPopup::OnDestroy() {
    m_acceptClick.Reset();
    m_declineClick.Reset();
    AClosablePopup::OnDestroy();
}

void AConfirmPopup::OnAcceptButtonPressed() { onConfirm.Invoke(); }

void AConfirmPopup::OnDeclineButtonPressed() {
    onDecline.Invoke();
    onDecline.Clear();
}

void AConfirmPopup::OnClose() {
    // If the decline button was already pressed, its listeners were cleared then, so closing
    // afterwards does not answer them twice.
    OnDeclineButtonPressed();
    AClosablePopup::OnClose();
}

void AConfirmPopup::OnDisable() {
    // Accepting does not empty onConfirm, so this is where its listeners go; whoever shows the
    // popup again must subscribe again.
    onConfirm.Clear();
    onDecline.Clear();
    AClosablePopup::OnDisable();
}

}  // namespace Tolvane::UI
