// A touch area that reports the moment a finger comes down on it, with the click sound, the analytics
// design event and a haptic tick. It draws nothing and lets the touch through, so the slide area beneath
// still takes it: the home screen's start area is one, over which the run starts from the slide input;
// nothing listens to onStartTouching today.
#pragma once

#include <functional>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace Tolvane::UI {

class StartButton : public engine::Graphic, public engine::IPointerDownHandler {
public:
    StartButton();   // transparent, lets touches through

    std::function<void()> onStartTouching;

    // Removes the onStartTouching listener.
    void ResetOnClick() { onStartTouching = nullptr; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace Tolvane::UI
