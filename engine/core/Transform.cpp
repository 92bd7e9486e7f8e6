// Transform hierarchy and lazily cached world values.
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"

namespace engine {

// Keeps local position, rotation and scale as the source values and derives world values from them
// on demand. Setters change a local value and mark the subtree dirty; the next world read
// recomputes through the parent chain and caches the result. World setters convert into the
// parent's space and go through the local ones. Reparenting relinks the tree first and then tells
// the runtime, which updates scene and active state.
void Transform::MarkDirty() {
    // A clean node never has a dirty ancestor, so an already dirty node has only dirty descendants.
    if (m_dirty) return;
    m_dirty = true;
    for (Transform* c : m_children) c->MarkDirty();
}

// Reading cleans the ancestors before this node, which keeps the rule MarkDirty depends on. A new
// way of clearing m_dirty must do the same, or later changes would stop short of some descendants.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (m_dirty) {
        Matrix4x4 local = glm::translate(Matrix4x4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation);
        local = glm::scale(local, m_localScale);
        if (m_parent) {
            m_worldMatrix = m_parent->localToWorldMatrix() * local;
            // Rotation is cached apart from the matrix, whose axes also carry scale.
            m_worldRotation = m_parent->rotation() * m_localRotation;
        } else {
            m_worldMatrix = local;
            m_worldRotation = m_localRotation;
        }
        m_dirty = false;
    }
    return m_worldMatrix;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::setLocalPosition(const Vector3& p) {
    m_localPosition = p;
    MarkDirty();
}
void Transform::setLocalRotation(const Quaternion& q) {
    m_localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::setLocalScale(const Vector3& s) {
    m_localScale = s;
    MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return Quat::EulerAngles(m_localRotation); }
void Transform::setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(Quat::Euler(degrees)); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }
void Transform::setPosition(const Vector3& p) {
    setLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}
Quaternion Transform::rotation() const {
    // Called only to refresh m_worldRotation.
    localToWorldMatrix();
    return m_worldRotation;
}
void Transform::setRotation(const Quaternion& q) {
    // Takes the parent's turn out first: under a parent at 90 degrees, a world yaw of 120 becomes
    // a local yaw of 30.
    setLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}
Vector3 Transform::eulerAngles() const { return Quat::EulerAngles(rotation()); }
void Transform::setEulerAngles(const Vector3& degrees) { setRotation(Quat::Euler(degrees)); }

Vector3 Transform::lossyScale() const {
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    m_localPosition = p;
    m_localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::setForward(const Vector3& direction) { setRotation(Quat::LookRotation(direction, kVectorUp)); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}
Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
Vector3 Transform::TransformVector(const Vector3& local) const {
    // The zero w drops the translation, while rotation and scale still apply.
    return Vector3(localToWorldMatrix() * Vector4(local, 0.0f));
}

void Transform::Translate(const Vector3& offset, Space space) {
    setPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}
void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion delta = Quat::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, in the other
    // branch, about the world's.
    if (space == Space::Self)
        setLocalRotation(m_localRotation * delta);
    else
        setRotation(delta * rotation());
}
void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    const Quaternion delta = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(m_localRotation * delta);
    else
        setRotation(delta * rotation());
}
void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::dot(dir, dir) > 0.0f) setRotation(Quat::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

// A transform counts as a child of itself, which lets SetParent refuse self-parenting and cycles
// with one test.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other) return true;
    return false;
}

void Transform::RemoveChild(Transform* child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return true;
    if (newParent && newParent->IsChildOf(*this)) return false;
    // World values must be read before relinking, since they are derived through the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (m_parent) m_parent->RemoveChild(this);
    m_parent = newParent;
    if (m_parent) m_parent->m_children.push_back(this);
    m_dirty = false;  // force MarkDirty to reach the whole subtree
    MarkDirty();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vector3 parentScale = m_parent ? m_parent->lossyScale() : Vector3(1.0f);
        Vector3 s = worldScale;
        // World scale 2 under a parent of scale 4 gives local 0.5. An axis where the parent's
        // scale is zero keeps the world value instead of dividing by zero.
        for (int i = 0; i < 3; ++i) s[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        setLocalScale(s);
    }
    // Comes last because it can run Awake, OnEnable or OnDisable, and these should see the final
    // placement.
    m_gameObject->runtime().OnReparented(*m_gameObject);
    return true;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? m_children[static_cast<size_t>(index)] : nullptr;
}

// Matches one path segment per level among direct children. For "a/b", if the first child named
// "a" has no "b", the next sibling named "a" is tried.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : m_children) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& sib = m_parent->m_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions after this transform was taken out: moving A to 2 in A, B, C
    // leaves B, C and inserts at the end, giving B, C, A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}
void Transform::SetAsLastSibling() {
    // The full count is one past the last valid index, and the clamp in SetSiblingIndex brings it
    // back.
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

}  // namespace engine
