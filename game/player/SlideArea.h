// The invisible screen area that turns finger drags into one slide movement per frame (`delta`, canvas
// units). InputManager reads it for the whole game; the home screen and the character use it through there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
struct PointerEventData;   // the UI layer's pointer event (position, delta in screen pixels, pointerId)
}  // namespace engine

namespace Tolvane::InputControllers {

// Derives from the UI layer's drawable base (engine::Graphic, drawing nothing) and implements its pointer
// down, drag and up handler interfaces once that layer lands; until then the three handlers below are
// plain operations with the same meaning, which the UI event system (or a test) calls.
class SlideArea : public engine::Component {
public:
    SlideArea();   // horizontalOnly = true

    bool horizontalOnly = true;

    engine::Vector2 pointerDelta() const { return m_pointerDelta; }
    engine::Vector2 delta() const { return m_delta; }
    bool moved() const { return m_delta != engine::Vector2(0.0f); }
    bool isMoving() const { return m_touchCount > 0; }

    // Count +1, pointerDelta zero.
    void OnPointerDown(const engine::PointerEventData& eventData);
    // pointerDelta = the event's pixel delta ÷ the holding canvas's local x scale; replaces, never adds.
    void OnDrag(const engine::PointerEventData& eventData);
    // Count −1 floored at 0, pointerDelta zero.
    void OnPointerUp(const engine::PointerEventData& eventData);
    // Forgets all pointers (count 0).
    void ResetTouch() { m_touchCount = 0; }

protected:
    void OnEnable() override;   // count 0
    void Start() override;      // deltas zero, m_camera = the main camera
    // The only place delta changes: the raw "Horizontal"/"Vertical" axes win (× frame time × 2), else the
    // frame's last drag, else zero.
    void Update() override;
    void OnApplicationPause(bool paused) override;   // count 0, pointerDelta zero (paused and resumed)

private:
    engine::Vector2 m_pointerDelta{0.0f};   // `pointerDelta`, private setter
    engine::Vector2 m_delta{0.0f};          // `delta`, private setter
    int32_t m_touchCount = 0;
    engine::Ref<engine::Camera> m_camera;   // taken on the first frame, not otherwise used
};

}  // namespace Tolvane::InputControllers
