// Small value types of the UI layer: an axis-aligned rectangle in UI units or pixels, and the enumerations
// shared by several widgets. Used by every file in engine/ui and by the renderer that draws canvases.
#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"

namespace engine {

// x, y is the lower-left corner (y grows upwards, as screen positions do).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so two touching elements both claim a point on their shared edge.
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    static Rect MinMax(const Vector2& mn, const Vector2& mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class RectAxis : int32_t { Horizontal = 0, Vertical = 1 };

}  // namespace engine
