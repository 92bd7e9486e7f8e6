// The autoplay player's way of pressing a screen's button: a tap of its one finger on the button's centre,
// through the same pointer routing a person's touch takes. It presses only what a person could press: a
// button that is shown, usable, not faded out and not covered by anything at that point.
#pragma once

#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class Runtime;
}

namespace Tolvane::UI {
class PushButton;
}

namespace Tolvane::Autoplay {

class AutoplayFinger;

class ButtonPresser {
public:
    explicit ButtonPresser(AutoplayFinger& finger) : m_finger(&finger) {}

    // The button's centre on the screen, in pixels from the lower left.
    static engine::Vector2 Centre(const UI::PushButton& button);
    // Shown, interactable, at least nearly opaque, and the topmost touch catcher at its centre is the button
    // or something on it.
    static bool CanPress(const engine::Runtime& runtime, const UI::PushButton& button);
    // The active button object of that name when it can be pressed, else null.
    static UI::PushButton* Pressable(const engine::Runtime& runtime, std::string_view name);

    // Puts the finger down on the button (lifting a finger that was down elsewhere); the next Step lifts it,
    // and the lift is the click.
    void Tap(const UI::PushButton& button);
    // Lifts a tapping finger; true while a tap is under way (this frame's lift included).
    bool Step();
    bool tapping() const { return m_tapping; }

private:
    AutoplayFinger* m_finger;   // not owned: the player owns both
    bool m_tapping = false;
};

}  // namespace Tolvane::Autoplay
