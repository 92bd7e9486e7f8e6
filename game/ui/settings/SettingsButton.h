// The home screen's cog: on the button's object, it opens the settings popup through the UI manager of the
// panel it stands on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tolvane::UI {

class SettingsButton : public engine::Component {
public:
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override { m_click.Reset(); }

private:
    engine::Subscription m_click;
};

}  // namespace Tolvane::UI
