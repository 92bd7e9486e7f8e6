// A popup the player may close (back key, close button); closing raises its one-shot onClosed. Information
// popups, confirm popups and most result popups derive from it.
#pragma once

#include "engine/core/Event.h"
#include "game/levels/EditorValues.h"
#include "game/ui/AUIPopup.h"

namespace Tolvane::UI {

class PushButton;

class AClosablePopup : public AUIPopup {
public:
    PushButton* closeButton() const;
    // Raised once by OnClose, then emptied: subscribe again for the next opening.
    engine::Event<> onClosed;

    bool IsClosable() const override { return true; }
    void OnClose() override;
    virtual void OnCloseButtonPressed() { Close(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend struct Tolvane::EditorValues<AClosablePopup>;
    engine::Ref<PushButton> m_closeButton;
    engine::Subscription m_closeClick;
};

}  // namespace Tolvane::UI
