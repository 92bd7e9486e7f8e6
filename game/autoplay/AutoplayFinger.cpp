// Finger 0 into the two input paths a person's touch takes.
#include "game/autoplay/AutoplayFinger.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

namespace Tolvane::Autoplay {

namespace {
constexpr int kFinger = 0;
}

// A press while the finger is already down first ends the old touch at its last position, so both
// systems get an up before the next down of the same finger.
void AutoplayFinger::Press(const engine::Vector2& at) {
    if (m_down) Lift();
    m_runtime->GetOrAddSystem<engine::InputSystem>().InjectPointerDown(kFinger, at);
    m_runtime->GetOrAddSystem<engine::EventSystem>().BeginPointer(kFinger, at);
    m_down = true;
    m_position = at;
}

void AutoplayFinger::MoveTo(const engine::Vector2& at) {
    // Without a touch under way there is nothing to move, so the call is dropped and the stored
    // position stays.
    if (!m_down) return;
    m_runtime->GetOrAddSystem<engine::InputSystem>().InjectPointerMove(kFinger, at);
    m_runtime->GetOrAddSystem<engine::EventSystem>().MovePointer(kFinger, at);
    m_position = at;
}

void AutoplayFinger::Lift() {
    // Repeated lifts do nothing, so callers can lift without asking whether the finger is down.
    if (!m_down) return;
    m_runtime->GetOrAddSystem<engine::InputSystem>().InjectPointerUp(kFinger, m_position);
    m_runtime->GetOrAddSystem<engine::EventSystem>().EndPointer(kFinger, m_position);
    m_down = false;
}

}  // namespace Tolvane::Autoplay
