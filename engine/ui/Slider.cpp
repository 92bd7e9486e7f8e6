// Slider value rules, visuals and pointer control.
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The value is written in one place, Set, which clamps, compares, stores, redraws and then raises
// the event. UpdateVisuals turns the stored value into a 0..1 fraction and writes it to the
// anchors of the fill and the handle; UpdateDrag goes the other way, from a screen point to a
// fraction. Setters of the range or the layout redraw by themselves as well, because Set does
// nothing when the value is unchanged.
void Slider::setMinValue(float v) {
    m_minValue = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::setMaxValue(float v) {
    m_maxValue = v;
    Set(m_value, true);
    // With value 5 in 0..10, raising the maximum to 20 leaves the value alone but moves the
    // fraction from 0.5 to 0.25, which Set alone would not show.
    UpdateVisuals();
}

void Slider::setWholeNumbers(bool v) {
    m_wholeNumbers = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::setDirection(Direction d) {
    m_direction = d;
    UpdateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
    m_fillRect = r;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    m_handleRect = r;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    float c = Mathf::Clamp(v, m_minValue, m_maxValue);
    if (m_wholeNumbers) c = Mathf::Round(c);
    return c;
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(m_minValue, m_maxValue)) return 0.0f;
    return Mathf::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::setNormalizedValue(float n) { setValue(Mathf::Lerp(m_minValue, m_maxValue, n)); }

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    // Compared after clamping, so dragging on past an end raises no further events.
    if (clamped == m_value) return;
    m_value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(m_value, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = m_fillRect.get()) {
        Vector2 mn(0.0f), mx(1.0f);
        auto* image = fill->GetComponent<Image>();
        // A Filled image shows the fraction itself, so its anchors stay at the full 0..1.
        if (image && image->type() == Image::Type::Filled) {
            image->setFillAmount(n);
        } else if (reversed()) {
            mn[a] = 1.0f - n;
        } else {
            mx[a] = n;
        }
        fill->setAnchorMin(mn);
        fill->setAnchorMax(mx);
    }
    if (RectTransform* handle = m_handleRect.get()) {
        Vector2 mn(0.0f), mx(1.0f);
        // Equal anchors pin the handle to one point along the axis; across it they stay 0..1.
        mn[a] = mx[a] = reversed() ? 1.0f - n : n;
        handle->setAnchorMin(mn);
        handle->setAnchorMax(mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the value spans: the handle's or the fill's container, else the slider itself.
    const RectTransform* area = nullptr;
    if (RectTransform* h = m_handleRect.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = m_fillRect.get()) area = f->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(eventData.position, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    const float size = r.size()[a];
    if (size <= 0.0f) return;
    // In a 200-wide area starting at -100, a point at 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed; points outside stop at 0 or 1.
    float n = Mathf::Clamp01((local[a] - r.min()[a]) / size);
    if (reversed()) n = 1.0f - n;
    setNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // A slider follows the finger from the first pixel.
    eventData.useDragThreshold = false;
}

}  // namespace engine
