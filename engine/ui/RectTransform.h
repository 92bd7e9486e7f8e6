// The rectangle of a UI object: anchors in its parent's rectangle, a pivot, an anchored position and a size
// delta, all in canvas units. Every UI widget requires one; the event system and the renderer read the
// computed rectangle in local units, canvas units and screen pixels.
//
// The 2D placement lives here, not in the object's Transform: the Transform's local scale, rotation and z
// are honoured (scaled buttons shrink their hit area), its local x and y are not used.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/ui/UITypes.h"

namespace engine {

class RectTransform : public Component {
public:
    // The object's RectTransform, added if it has none yet (widgets call this on creation).
    static RectTransform& Require(GameObject& object);

    Vector2 anchorMin() const { return m_anchorMin; }
    void setAnchorMin(const Vector2& v) { m_anchorMin = v; }
    Vector2 anchorMax() const { return m_anchorMax; }
    void setAnchorMax(const Vector2& v) { m_anchorMax = v; }
    Vector2 pivot() const { return m_pivot; }
    void setPivot(const Vector2& v) { m_pivot = v; }
    // Position of the pivot relative to the anchors' reference point, in canvas units.
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    void setAnchoredPosition(const Vector2& v) { m_anchoredPosition = v; }
    // Size minus the part the anchors already span of the parent.
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void setSizeDelta(const Vector2& v) { m_sizeDelta = v; }
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    void setOffsetMin(const Vector2& v);
    Vector2 offsetMax() const { return m_anchoredPosition + m_sizeDelta * (Vector2(1.0f) - m_pivot); }
    void setOffsetMax(const Vector2& v);
    // Changes the size along one axis and keeps the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The parent's RectTransform, or null at the top of a UI hierarchy.
    RectTransform* parentRect() const;
    // The topmost RectTransform above (or this one): the root canvas's.
    const RectTransform& rootRect() const;

    // The rectangle in its own units, relative to the pivot (x = -pivot.x * width).
    Rect rect() const;
    // Where the pivot sits in the parent's local units.
    Vector2 layoutPosition() const;
    // Local units to screen pixels (an overlay canvas's world space is the screen).
    Matrix4x4 localToScreenMatrix() const;
    // Corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Bounding box of the world corners, in pixels.
    Rect screenRect() const;
    // Bounding box in the root canvas's units, origin at the canvas's lower-left corner.
    Rect canvasRect() const;

    // The screen point seen in local units (on the rectangle's plane); false when the plane is edge-on.
    bool ScreenPointToLocalPoint(const Vector2& screen, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screen) const;

private:
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{0.0f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
