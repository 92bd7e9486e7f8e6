// The slide area: pointer handlers record the last drag of a frame, Update turns it into `delta`.
// InputManager hands `delta` to the character and the home screen.
#include "game/player/SlideArea.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Tolvane::InputControllers {

SlideArea::SlideArea() {
    horizontalOnly = true;
    setColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));   // catches touches, draws nothing
}

void SlideArea::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    ++m_touchCount;
    m_pointerDelta = engine::Vector2(0.0f);
}

void SlideArea::OnDrag(engine::PointerEventData& eventData) {
    // Pixels to canvas units, so the slide speed does not depend on the screen's resolution. An area
    // outside any canvas has no scale to divide by and keeps pixels.
    const engine::Canvas* holder = canvas();
    const float scale = holder ? holder->transform().localScale().x : 1.0f;
    m_pointerDelta = scale != 0.0f ? eventData.delta / scale : eventData.delta;
}

void SlideArea::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (m_touchCount > 0) --m_touchCount;
    m_pointerDelta = engine::Vector2(0.0f);
}

void SlideArea::OnEnable() { m_touchCount = 0; }

void SlideArea::Start() {
    m_pointerDelta = engine::Vector2(0.0f);
    m_delta = engine::Vector2(0.0f);
    m_camera = engine::Camera::main();
}

void SlideArea::Update() {
    const float vertical = engine::Input::GetAxisRaw("Vertical");
    const float horizontal = engine::Input::GetAxisRaw("Horizontal");
    if (vertical == 0.0f && horizontal == 0.0f) {
        if (m_pointerDelta != engine::Vector2(0.0f)) {
            m_delta = m_pointerDelta;
            if (horizontalOnly) m_delta.y = 0.0f;
            m_pointerDelta = engine::Vector2(0.0f);
        } else {
            m_delta = engine::Vector2(0.0f);
        }
        return;
    }
    // A keyboard or joystick is in use.
    m_delta = engine::Vector2(horizontal, horizontalOnly ? 0.0f : vertical) * engine::Time::deltaTime() * 2.0f;
}

void SlideArea::OnApplicationPause(bool /*paused*/) {
    m_touchCount = 0;
    m_pointerDelta = engine::Vector2(0.0f);
}

}  // namespace Tolvane::InputControllers
