// The shop entry button's one rule.
#include "game/ui/home/ShopButton.h"

#include "game/ui/PushButton.h"

namespace Tolvane::UI {

void ShopButton::Start() {
    if (button) m_click = button->onClick.Subscribe([this] { onClick.Invoke(id); });
}

void ShopButton::OnDestroy() { m_click.Reset(); }

}  // namespace Tolvane::UI
