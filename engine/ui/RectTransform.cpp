// Rectangle layout: anchors, pivot and the matrices from local units to screen pixels.
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Turns anchors, pivot, anchored position and size delta into rectangles and matrices on demand.
// No computed result is stored: rect() and localToScreenMatrix() climb through parentRect() to the
// top on each call, so a change on a parent shows at once in its descendants and the cost grows
// with depth. GetWorldCorners() joins the two, and screenRect() and canvasRect() box its corners.
// Hit tests run the other way, through the inverse matrix.
RectTransform& RectTransform::Require(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

// Moves the lower-left corner and leaves offsetMax() alone. With pivot 0.5, position 0 and size
// delta 100, changing offsetMin from -50 to -30 gives size delta 80 and position 10, so the
// upper-right offset stays 50.
void RectTransform::setOffsetMin(const Vector2& v) {
    const Vector2 offset = v - offsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += offset * (Vector2(1.0f) - m_pivot);
}

void RectTransform::setOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += offset * m_pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    // The anchors already supply part of the size: for a 400-wide parent and anchors 0 to 1, a
    // size of 300 stores a delta of -100.
    m_sizeDelta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
}

// Looks at the direct parent only, so an object without a RectTransform in between ends the chain,
// and rootRect() stops below it.
RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

const RectTransform& RectTransform::rootRect() const {
    const RectTransform* top = this;
    while (const RectTransform* p = top->parentRect()) top = p;
    return *top;
}

Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2(0.0f);
    const Vector2 size = parentSize * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::layoutPosition() const {
    const RectTransform* parent = parentRect();
    const Rect p = parent ? parent->rect() : Rect{};
    // The pivot also picks the point between the anchors: anchors 0.2 and 0.6 with pivot 0.5 give
    // 0.4 of the parent's size, counted from its lower-left corner.
    const Vector2 reference = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return p.min() + p.size() * reference + m_anchoredPosition;
}

Matrix4x4 RectTransform::localToScreenMatrix() const {
    const RectTransform* parent = parentRect();
    Matrix4x4 m = parent ? parent->localToScreenMatrix() : Matrix4x4(1.0f);
    const Transform& t = transform();
    const Vector2 p = layoutPosition();
    // Translation comes first, so rotation and scale act about the pivot, which is the local
    // origin.
    m = glm::translate(m, Vector3(p.x, p.y, t.localPosition().z));
    m = m * glm::mat4_cast(t.localRotation());
    return glm::scale(m, t.localScale());
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Matrix4x4 m = localToScreenMatrix();
    const Vector2 c[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    std::array<Vector3, 4> out{};
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(c[i].x, c[i].y, 0.0f, 1.0f));
    return out;
}

namespace {
// Needs at least one point, since the first one seeds both extremes.
Rect Bounds(const Vector2* pts, int n) {
    Vector2 mn = pts[0], mx = pts[0];
    for (int i = 1; i < n; ++i) {
        mn = glm::min(mn, pts[i]);
        mx = glm::max(mx, pts[i]);
    }
    return Rect::MinMax(mn, mx);
}
}  // namespace

Rect RectTransform::screenRect() const {
    const auto corners = GetWorldCorners();
    Vector2 pts[4];
    for (int i = 0; i < 4; ++i) pts[i] = Vector2(corners[i]);
    return Bounds(pts, 4);
}

Rect RectTransform::canvasRect() const {
    const RectTransform& root = rootRect();
    const Matrix4x4 toRoot = glm::inverse(root.localToScreenMatrix());
    const Vector2 origin = root.rect().min();
    const auto corners = GetWorldCorners();
    Vector2 pts[4];
    // Root units start at the root's pivot; subtracting its lower-left corner moves the origin
    // there.
    for (int i = 0; i < 4; ++i) pts[i] = Vector2(toRoot * Vector4(corners[i], 1.0f)) - origin;
    return Bounds(pts, 4);
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screen, Vector2& local) const {
    // The pointer is a ray straight into the screen; meet it with the rectangle's plane (local z = 0).
    const Matrix4x4 inv = glm::inverse(localToScreenMatrix());
    // w is 1 for the point and 0 for the direction, so translation affects only the point.
    const Vector4 origin = inv * Vector4(screen.x, screen.y, 0.0f, 1.0f);
    const Vector4 dir = inv * Vector4(0.0f, 0.0f, 1.0f, 0.0f);
    if (std::abs(dir.z) < 1e-6f) return false;
    const float t = -origin.z / dir.z;
    local = Vector2(origin) + Vector2(dir) * t;
    // A zero scale makes the matrix singular and the result infinite or NaN, which the edge-on
    // test above lets through when dir.z is NaN.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

}  // namespace engine
