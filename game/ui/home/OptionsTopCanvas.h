// A sliding options overlay: shown and hidden through Visible like the coin displays. No screen shows it
// today; it is kept for layouts that want a settings strip.
#pragma once

#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"
#include "game/ui/AUIManager.h"   // AUITopCanvas::SetUIManager needs it complete
#include "game/ui/AUITopCanvas.h"
#include "game/ui/home/RectTransformPositionsLerp.h"

namespace Tolvane::UI {

class OptionsTopCanvas : public AUITopCanvas {
public:
    bool Visible() const override { return m_visible; }
    void SetVisible(bool visible) override {
        m_visible = visible;
        if (m_posLerp) m_posLerp->SetPos(visible ? 1 : 0, false);
    }

private:
    friend struct EditorValues<OptionsTopCanvas>;

    engine::Ref<RectTransformPositionsLerp> m_posLerp;
};

}  // namespace Tolvane::UI
