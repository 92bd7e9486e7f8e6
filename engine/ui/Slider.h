// A value between a minimum and a maximum, shown by a fill rectangle (or a Filled image's fill amount) and
// an optional handle, and set by pressing or dragging along it. Screens use it as a gauge or a setting.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    // Raised with the new value after it changed (not by SetValueWithoutNotify, nor when it stays the same).
    Event<float> onValueChanged;

    float minValue() const { return m_minValue; }
    void setMinValue(float v);   // the value is clamped again (and notified if it moves)
    float maxValue() const { return m_maxValue; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool v);   // the value is rounded again
    // Clamped to [min, max] and, with whole numbers, rounded half to even.
    float value() const { return m_value; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0..1 across the range; 0 when min equals max.
    float normalizedValue() const;
    void setNormalizedValue(float n);
    Direction direction() const { return m_direction; }
    void setDirection(Direction d);

    RectTransform* fillRect() const { return m_fillRect.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return m_handleRect.get(); }
    void setHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }
    int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
};

}  // namespace engine
