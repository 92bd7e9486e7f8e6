// The invisible screen area that turns finger drags into one slide movement per frame (`delta`, canvas
// units). InputManager reads it for the whole game; the home screen and the character use it through there.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Camera;
}  // namespace engine

namespace Tolvane::InputControllers {

// A Graphic that draws nothing (its colour is fully transparent) but catches pointers. The UI event system
// routes pointer events after the components' Update, so a drag arriving in frame n becomes `delta` in
// frame n + 1's Update.
class SlideArea : public engine::Graphic,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
public:
    SlideArea();   // horizontalOnly = true

    bool horizontalOnly = true;
    // Canvas units a second that a held axis key slides: with the shipped sensitivity it crosses the road in
    // about half a second, as a quick finger does.
    static constexpr float kKeySlideSpeed = 1400.0f;

    engine::Vector2 pointerDelta() const { return m_pointerDelta; }
    engine::Vector2 delta() const { return m_delta; }
    bool moved() const { return m_delta != engine::Vector2(0.0f); }
    bool isMoving() const { return m_touchCount > 0; }

    // Count +1, pointerDelta zero.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // pointerDelta = the event's pixel delta ÷ the holding canvas's local x scale; replaces, never adds.
    void OnDrag(engine::PointerEventData& eventData) override;
    // Count −1 floored at 0, pointerDelta zero.
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Forgets all pointers (count 0).
    void ResetTouch() { m_touchCount = 0; }

protected:
    void OnEnable() override;   // count 0
    void Start() override;      // deltas zero, m_camera = the main camera
    // The only place delta changes: the frame's last drag (zero without one) plus the raw "Horizontal" and
    // "Vertical" axes × frame time × kKeySlideSpeed.
    void Update() override;
    void OnApplicationPause(bool paused) override;   // count 0, pointerDelta zero (paused and resumed)

private:
    engine::Vector2 m_pointerDelta{0.0f};   // `pointerDelta`, private setter
    engine::Vector2 m_delta{0.0f};          // `delta`, private setter
    int32_t m_touchCount = 0;
    engine::Ref<engine::Camera> m_camera;   // taken on the first frame, not otherwise used
};

}  // namespace Tolvane::InputControllers
