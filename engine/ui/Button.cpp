// Button click.
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Virtual call, so a derived button's override also runs for pointer clicks.
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Keep this last: a listener may destroy the button.
    onClick.Invoke();
}

}  // namespace engine
