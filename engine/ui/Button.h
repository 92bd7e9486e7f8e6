// A push button: raises onClick when clicked with the primary pointer while active and interactable
// (its own wish and every canvas group above it). The game's PushButton builds on it.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Raised after the click; listeners may disable or destroy the button.
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // A click from code (keyboard submit) and the end of a pointer click: the same checks, then onClick.
    // Derived buttons override it to add their own feedback around the click.
    virtual void Press();
};

}  // namespace engine
