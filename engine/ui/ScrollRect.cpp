// Scroll view dragging, elastic edges, inertia and normalized positions.
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Over-stretching past an edge moves the content less and less: at most one view size however far.
float RubberDelta(float overStretching, float viewSize) {
    // With a view size of 200, a stretch of 200 yields (1 - 1/1.55) * 200, about 71; the sign of
    // the stretch is kept.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}
// Below this speed (units per second) motion counts as stopped.
constexpr float kRestSpeed = 1.0f;
}  // namespace

void ScrollRect::Awake() { RectTransform::Require(gameObject()); }

const RectTransform& ScrollRect::viewRect() const {
    if (const RectTransform* v = m_viewport.get()) return *v;
    // Dereferenced without a check because Awake() has made sure the component exists.
    return *GetComponent<RectTransform>();
}

void ScrollRect::Bounds(Rect& view, Rect& content) const {
    const RectTransform& vr = viewRect();
    view = vr.rect();
    const RectTransform* c = m_content.get();
    if (!c) {
        content = Rect{};
        return;
    }
    // The content's corners go through screen pixels into viewport units, so its own scale and
    // rotation count and it need not be a direct child of the viewport.
    const Matrix4x4 toView = glm::inverse(vr.localToScreenMatrix());
    const auto corners = c->GetWorldCorners();
    Vector2 mn(Mathf::Infinity), mx(Mathf::NegativeInfinity);
    for (const Vector3& w : corners) {
        const Vector2 p(toView * Vector4(w, 1.0f));
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    const Vector2 pivot = c->pivot();
    // A view 300 high and content 100 high with pivot y 1 leave an excess of 200, all added below,
    // so short content stays attached to the top. After this step content is never smaller than
    // the view, which CalculateOffset() relies on.
    for (int a = 0; a < 2; ++a) {
        const float excess = view.size()[a] - (mx[a] - mn[a]);
        if (excess > 0.0f) {
            mn[a] -= excess * pivot[a];
            mx[a] += excess * (1.0f - pivot[a]);
        }
    }
    content = Rect::MinMax(mn, mx);
}

// Returns the correction that would close a gap at an edge if the content moved by delta. With the
// view at 0 to 300 and the content at 0 to 1000, a delta of 50 opens a gap at the low edge and
// gives -50. Both edges cannot gape at once, because Bounds() widens small content, so one branch
// per axis is enough. Locked axes stay 0.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset(0.0f);
    if (m_movementType == MovementType::Unrestricted) return offset;
    Rect view, content;
    Bounds(view, content);
    const bool axes[2] = {m_horizontal, m_vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float mn = content.min()[a] + delta[a];
        const float mx = content.max()[a] + delta[a];
        const float minOffset = view.min()[a] - mn;
        const float maxOffset = view.max()[a] - mx;
        if (minOffset < -0.001f) offset[a] = minOffset;
        else if (maxOffset > 0.001f) offset[a] = maxOffset;
    }
    return offset;
}

// Keeps the current coordinate on a locked axis, so callers may compute both axes freely.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = m_content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    if (position != current) c->setAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Stopping the glide here, not in OnBeginDrag(), halts the content even when no drag follows.
    if (eventData.button == PointerButton::Left) m_velocity = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !m_content) return;
    Vector2 local;
    if (!viewRect().ScreenPointToLocalPoint(eventData.position, local)) return;
    // OnDrag() measures from this fixed pair of start values instead of adding up frame deltas, so
    // after an overshoot the content lines up with the pointer again.
    m_pointerStartLocalCursor = local;
    m_contentStartPosition = m_content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !m_content) return;
    Vector2 local;
    if (!viewRect().ScreenPointToLocalPoint(eventData.position, local)) return;
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocalCursor);
    // Bounds() measures the content where it is now, so the delta must be taken from the current
    // position and not from the drag's start.
    const Vector2 offset = CalculateOffset(position - m_content->anchoredPosition());
    position += offset;
    // The position now sits exactly at the edge, and the offset points back inward. Subtracting
    // the damped offset lets a smaller overshoot through: 200 past the edge of a 200-unit view
    // leaves about 71.
    if (m_movementType == MovementType::Elastic) {
        Rect view, content;
        Bounds(view, content);
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], view.size()[a]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // The velocity is left as it is, so LateUpdate() can carry on with the glide.
    if (eventData.button == PointerButton::Left) m_dragging = false;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = Vector2(0.0f);
}

// The order matters: first the spring or glide moves the content, then a drag's velocity is
// measured against the previous position, and only then are the previous values replaced.
void ScrollRect::LateUpdate() {
    RectTransform* c = m_content.get();
    if (!c) return;
    const float dt = runtime().time().unscaledDeltaTime;
    const Vector2 offset = CalculateOffset(Vector2(0.0f));
    if (!m_dragging && dt > 0.0f && (offset != Vector2(0.0f) || m_velocity != Vector2(0.0f))) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (m_movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = m_velocity[a];
                // The target is the edge, offset away from the current position. SmoothDamp both
                // reads and updates the speed, so a fling past the edge runs on smoothly into the
                // return.
                position[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, m_elasticity,
                                                Mathf::Infinity, dt);
                if (std::abs(speed) < kRestSpeed) speed = 0.0f;
                m_velocity[a] = speed;
            } else if (m_inertia) {
                // Raising the rate to the power dt makes the decay independent of frame rate: at
                // 0.135, a speed of 1000 falls to 135 after one second in one step or in many.
                m_velocity[a] *= std::pow(m_decelerationRate, dt);
                if (std::abs(m_velocity[a]) < kRestSpeed) m_velocity[a] = 0.0f;
                position[a] += m_velocity[a] * dt;
            } else {
                m_velocity[a] = 0.0f;
            }
        }
        // The content has not been moved yet, so the difference is this frame's whole step and the
        // correction lands it on the edge.
        if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia && dt > 0.0f) {
        const Vector2 newVelocity = (c->anchoredPosition() - m_prevPosition) / dt;
        // Blends towards the measured speed, by 20% at a dt of 0.02. While the pointer is held
        // still the measured speed is 0, so the velocity fades and a late release does not fling.
        m_velocity = glm::mix(m_velocity, newVelocity, Mathf::Clamp01(dt * 10.0f));
    }
    Rect view, content;
    Bounds(view, content);
    if (view != m_prevViewBounds || content != m_prevContentBounds || c->anchoredPosition() != m_prevPosition) {
        // Stored before the event is raised, so if a listener moves the content, the next
        // LateUpdate() sees the change and reports it.
        m_prevViewBounds = view;
        m_prevContentBounds = content;
        m_prevPosition = c->anchoredPosition();
        onValueChanged.Invoke(normalizedPosition());
    }
}

float ScrollRect::NormalizedOnAxis(int a) const {
    Rect view, content;
    Bounds(view, content);
    const float hidden = content.size()[a] - view.size()[a];
    // Nothing is hidden, so dividing would be meaningless; the result only tells whether the
    // content lies below or left of the view's start.
    if (hidden <= 0.001f) return view.min()[a] > content.min()[a] + 0.001f ? 1.0f : 0.0f;
    // Content of 1000 in a view of 300 hides 700; with its low edge 350 before the view's, this
    // reads 0.5.
    return (view.min()[a] - content.min()[a]) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }

void ScrollRect::setNormalizedPosition(const Vector2& p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

// The inverse of NormalizedOnAxis(): with 700 hidden, a value of 1 puts the content's low edge 700
// before the view's. The value is not clamped, and the position is written directly, so this also
// moves a locked axis.
void ScrollRect::SetNormalized(int a, float value) {
    RectTransform* c = m_content.get();
    if (!c) return;
    Rect view, content;
    Bounds(view, content);
    const float hidden = content.size()[a] - view.size()[a];
    const float wantedMin = view.min()[a] - value * hidden;
    Vector2 position = c->anchoredPosition();
    const float shift = wantedMin - content.min()[a];
    // A shift this small is ignored and leaves the velocity running; a real jump stops motion on
    // this axis only.
    if (std::abs(shift) > 0.01f) {
        position[a] += shift;
        c->setAnchoredPosition(position);
        m_velocity[a] = 0.0f;
    }
}

}  // namespace engine
