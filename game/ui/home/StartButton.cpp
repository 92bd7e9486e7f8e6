// The start area's press: listener, click sound, design event, selection tick.
#include "game/ui/home/StartButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"
#include "game/ui/PushButton.h"
#include "game/ui/UISounds.h"

namespace Tolvane::UI {

// Handles a press in one pass as the finger goes down: the optional listener runs first, then the
// click sound, the click event under this object's name, and the haptic tick.
StartButton::StartButton() {
    setColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    setLetsTouchesThrough(true);
}

void StartButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (onStartTouching) onStartTouching();
    UISounds::PlayClickSound();
    PushButton::SendClickEvent(gameObject().name());
    engine::Runtime& rt = runtime();
    // Both checks are needed: a runtime can be without a platform, and a platform without haptics.
    if (rt.hasPlatform() && rt.platform().haptics) rt.platform().haptics->Pulse(engine::HapticType::Selection);
}

}  // namespace Tolvane::UI
