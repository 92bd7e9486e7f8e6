// A closable popup with accept and decline buttons; closing it counts as declining. The leave-game popup
// is one.
#pragma once

#include "engine/core/Event.h"
#include "game/ui/AClosablePopup.h"

namespace Tolvane::UI {

class AConfirmPopup : public AClosablePopup {
public:
    PushButton* confirmButton() const;
    PushButton* declineButton() const;
    // Raised by the accept button; the popup stays open (the listener decides).
    engine::Event<> onConfirm;
    // Raised once by the decline button or by closing, then emptied.
    engine::Event<> onDecline;

    virtual void OnAcceptButtonPressed();
    virtual void OnDeclineButtonPressed();
    // Declines, then raises onClosed.
    void OnClose() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    // Both onConfirm and onDecline lose their listeners.
    void OnDisable() override;

private:
    friend struct Tolvane::EditorValues<AConfirmPopup>;
    engine::Ref<PushButton> m_acceptButton;
    engine::Ref<PushButton> m_declineButton;
    engine::Subscription m_acceptClick;
    engine::Subscription m_declineClick;
};

}  // namespace Tolvane::UI
