// Closable popups: the close button and the one-shot onClosed.
#include "game/ui/AClosablePopup.h"

#include "game/ui/PushButton.h"

namespace Tolvane::UI {

PushButton* AClosablePopup::closeButton() const { return m_closeButton.get(); }

void AClosablePopup::Awake() {
    if (m_closeButton) m_closeClick = m_closeButton->onClick.Subscribe([this] { OnCloseButtonPressed(); });
}

void AClosablePopup::OnDestroy() { m_closeClick.Reset(); }

void AClosablePopup::OnClose() {
    onClosed.Invoke();
    onClosed.Clear();
}

}  // namespace Tolvane::UI
