// A touch area that reports the moment a finger comes down on it, with the click sound, the analytics
// design event and a haptic tick. The home screen's start area is one; nothing listens to it today, since
// the run starts from the slide input.
#pragma once

#include <functional>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace Tolvane::UI {

class StartButton : public engine::Graphic, public engine::IPointerDownHandler {
public:
    std::function<void()> onStartTouching;

    // Removes the onStartTouching listener.
    void ResetOnClick() { onStartTouching = nullptr; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace Tolvane::UI
