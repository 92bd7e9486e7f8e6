// Base of every drawable UI element: a colour, whether it catches pointers (raycastTarget) and the tint and
// fade that selectables apply on top. The event system hits Graphics; the renderer draws drawnColor().
// An invisible touch area (the slide area of the game) is a Graphic that draws nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void setColor(const Color& c) { m_color = c; }
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool v) { m_raycastTarget = v; }
    // A raycast target that lets touches through hears a press that reaches it (its pointer-down handlers
    // run) but takes nothing: the press, the drag and the release go to what lies beneath it, as if it were
    // not there. For feedback on a touch that something else handles. Default false.
    bool letsTouchesThrough() const { return m_letsTouchesThrough; }
    void setLetsTouchesThrough(bool v) { m_letsTouchesThrough = v; }
    // Set by a selectable's colour transition; multiplies the colour. Default white.
    Color tint() const { return m_tint; }
    void setTint(const Color& c) { m_tint = c; }
    // A fade of the element's own drawing (a toggle's check mark); default 1.
    float rendererAlpha() const { return m_rendererAlpha; }
    void setRendererAlpha(float a) { m_rendererAlpha = a; }

    RectTransform& rectTransform() const;
    // The nearest active, enabled canvas above (or on) this object; null when outside any canvas.
    Canvas* canvas() const;
    // Colour x tint, with the alpha also faded by rendererAlpha and the enclosing canvas groups.
    Color drawnColor() const;

    // Whether a pointer at this screen position hits the element: inside its rectangle, inside every
    // enabled RectMask2D above it, and not in a group that lets raycasts through. The raycastTarget flag
    // and the active state are the event system's to check.
    virtual bool Raycast(const Vector2& screen) const;

protected:
    void Awake() override;

private:
    Color m_color = Color::White();
    Color m_tint = Color::White();
    float m_rendererAlpha = 1.0f;
    bool m_raycastTarget = true;
    bool m_letsTouchesThrough = false;
};

}  // namespace engine
