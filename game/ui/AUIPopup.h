// Base of popups: at most one is active; showing one (activating its object) raises onPopupOpened and
// hiding it raises onPopupClosed, which the UI manager listens to. Closable and confirm popups build on it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/ScreenType.h"

namespace Tolvane::UI {

class AUIManager;

class AUIPopup : public engine::Component {
public:
    // Raised from OnEnable and OnDisable, after the object's state changed. Not raised while the popup's
    // object is being torn down.
    static inline engine::Event<AUIPopup&> onPopupOpened;
    static inline engine::Event<AUIPopup&> onPopupClosed;

    // Set on registration.
    engine::Ref<AUIManager> UIManager;
    void SetUIManager(AUIManager& manager);
    template <typename M>
    M* UIManagerAs() const {
        return dynamic_cast<M*>(UIManager.get());
    }

    // Whether the back key (or CloseActivePopup without force) may close it.
    virtual bool IsClosable() const { return false; }
    // The back key while this is the active popup: true when the popup answered it itself, and the press
    // goes no further. By default it does not, and the manager closes it if it is closable.
    virtual bool HandleBackKey() { return false; }
    // OnClose(), then hide.
    virtual void Close();
    virtual void OnClose() {}
    // The registry key: the popup's own class.
    virtual ScreenType GetType() const { return ScreenType(typeid(*this)); }
    bool isShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tolvane::UI
