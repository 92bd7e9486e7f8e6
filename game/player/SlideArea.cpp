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
    // The frame's last drag, then the keyboard or joystick axes on top: a held key steers at its own speed
    // and never takes the finger's slide away.
    engine::Vector2 slide = m_pointerDelta;
    m_pointerDelta = engine::Vector2(0.0f);
    const engine::Vector2 axes(engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical"));
    slide += axes * engine::Time::deltaTime() * kKeySlideSpeed;
    if (horizontalOnly) slide.y = 0.0f;
    m_delta = slide;
}

void SlideArea::OnApplicationPause(bool /*paused*/) {
    m_touchCount = 0;
    m_pointerDelta = engine::Vector2(0.0f);
}

}  // namespace Tolvane::InputControllers
