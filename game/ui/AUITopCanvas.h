// Base of the overlays shown and hidden independently of panels and popups (the coin display). Concrete
// ones override Visible to show and hide themselves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/ScreenType.h"

namespace Tolvane::UI {

class AUIManager;

class AUITopCanvas : public engine::Component {
public:
    // Set on registration.
    engine::Ref<AUIManager> UIManager;
    void SetUIManager(AUIManager& manager);

    virtual bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible) { m_visible = visible; }
    // The registry key: the canvas's own class.
    virtual ScreenType GetType() const { return ScreenType(typeid(*this)); }

protected:
    bool m_visible = false;
};

}  // namespace Tolvane::UI
