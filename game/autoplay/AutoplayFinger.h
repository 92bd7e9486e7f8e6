// The autoplay player's one finger: presses, moves and lifts finger 0 the way the desktop front end feeds a
// person's mouse, into both the runtime's touch list (engine::InputSystem) and the user interface's pointer
// routing (engine::EventSystem). Events queued here take effect in the next frame.
#pragma once

#include "engine/core/MathTypes.h"

namespace engine {
class Runtime;
}

namespace Tolvane::Autoplay {

class AutoplayFinger {
public:
    explicit AutoplayFinger(engine::Runtime& runtime) : m_runtime(&runtime) {}

    void Press(const engine::Vector2& screenPixels);
    void MoveTo(const engine::Vector2& screenPixels);
    void Lift();

    bool down() const { return m_down; }
    engine::Vector2 position() const { return m_position; }

private:
    engine::Runtime* m_runtime;   // not owned: the runtime outlives the player that holds this finger
    bool m_down = false;
    engine::Vector2 m_position{0.0f};
};

}  // namespace Tolvane::Autoplay
