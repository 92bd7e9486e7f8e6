// A scroll view: a content rectangle moved inside a viewport by dragging, with elastic edges and inertia
// that decays by decelerationRate per second. Being a drag handler above its items, it takes the drag
// from a pressed item (whose click is then cancelled). Runs in LateUpdate on unscaled time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UITypes.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    // Raised with the normalized position whenever the content or the bounds moved, after LateUpdate.
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return m_content.get(); }
    void setContent(RectTransform* r) { m_content = r; }
    // Default: the scroll view's own rectangle.
    RectTransform* viewport() const { return m_viewport.get(); }
    void setViewport(RectTransform* r) { m_viewport = r; }
    bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool v) { m_horizontal = v; }
    bool vertical() const { return m_vertical; }
    void setVertical(bool v) { m_vertical = v; }
    MovementType movementType() const { return m_movementType; }
    void setMovementType(MovementType t) { m_movementType = t; }
    // Seconds the elastic return takes, roughly (a SmoothDamp time). Default 0.1.
    float elasticity() const { return m_elasticity; }
    void setElasticity(float e) { m_elasticity = e; }
    bool inertia() const { return m_inertia; }
    void setInertia(bool v) { m_inertia = v; }
    // Fraction of the velocity left after one second. Default 0.135.
    float decelerationRate() const { return m_decelerationRate; }
    void setDecelerationRate(float r) { m_decelerationRate = r; }
    // Content units per second.
    Vector2 velocity() const { return m_velocity; }
    void setVelocity(const Vector2& v) { m_velocity = v; }
    bool isDragging() const { return m_dragging; }

    // 0 at the left/bottom end, 1 at the right/top; content no larger than the view reads 0 (or 1 past it).
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(const Vector2& p);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
    // Stops any motion.
    void StopMovement() { m_velocity = Vector2(0.0f); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    const RectTransform& viewRect() const;
    // Viewport and content bounds, both in the viewport's local units.
    void Bounds(Rect& view, Rect& content) const;
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedOnAxis(int axis) const;
    void SetNormalized(int axis, float value);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    Vector2 m_velocity{0.0f};
    bool m_dragging = false;

    Vector2 m_pointerStartLocalCursor{0.0f};
    Vector2 m_contentStartPosition{0.0f};
    Vector2 m_prevPosition{0.0f};
    Rect m_prevViewBounds;
    Rect m_prevContentBounds;
};

}  // namespace engine
