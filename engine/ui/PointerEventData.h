// What a pointer handler is told: where the pointer is and was pressed, its movement since the previous
// frame, which objects it pressed and drags, and the click count. Positions and deltas are screen pixels
// (origin lower-left, y up); divide by the canvas scale factor for canvas units.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {

enum class PointerButton : int32_t { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position{0.0f};
    // Movement since the pointer was last processed (the previous frame), in screen pixels.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    // 1 for a single press; presses on the same object less than 0.3 s apart (real time) count up.
    int clickCount = 0;
    double clickTime = 0.0;
    bool dragging = false;
    // Cleared when the press is cancelled (a parent took the drag), so no click follows.
    bool eligibleForClick = false;
    // When false the drag begins at the first movement, whatever the threshold.
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;           // topmost object under the pointer when last processed
    Ref<GameObject> pointerCurrentRaycast;  // the same, as the raycast found it
    Ref<GameObject> pointerPress;           // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;        // the object hit at press time, handler or not
    Ref<GameObject> lastPress;              // the previous press, for click counting
    Ref<GameObject> pointerDrag;            // the drag handler chosen at press time

    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0.0f; }
};

}  // namespace engine
