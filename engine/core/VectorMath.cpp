// Vector operations shared by the 2D and 3D forms; each is written once on a GLM vector type.
#include "engine/core/VectorMath.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// Below this product of squared lengths the angle between two vectors is meaningless.
constexpr float kAngleEpsilon = 1e-15f;

// Shared length step: Magnitude, Distance and Normalized in both namespaces end up here. (3, 4)
// gives sqrt(9 + 16) = 5; components beyond about 1.8e19 overflow when squared, and the result is
// infinity.
template <typename V>
float MagnitudeOf(const V& v) {
    return std::sqrt(glm::dot(v, v));
}

template <typename V>
V NormalizedOf(const V& v) {
    // The 2D form uses the Vec3 threshold too. A NaN length fails the comparison and also yields
    // zero.
    const float mag = MagnitudeOf(v);
    return mag > Vec3::kNormalizeEpsilon ? v / mag : V(0.0f);
}

template <typename V>
V MoveTowardsOf(const V& current, const V& target, float maxDistanceDelta) {
    const V toTarget = target - current;
    const float sqrDist = glm::dot(toTarget, toTarget);
    // The zero test keeps the division below from dividing by zero. The sign test is needed
    // because squaring hides a negative delta: with distance 3 and delta -5, 9 <= 25 would jump to
    // the target instead of moving 5 away.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    // From (0, 0) to (3, 4) with delta 2: the direction (0.6, 0.8) times 2 gives (1.2, 1.6).
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

template <typename V>
V ClampMagnitudeOf(const V& v, float maxLength) {
    const float sqrMag = glm::dot(v, v);
    // Comparing squares saves the root for vectors already short enough. A zero vector always
    // returns here, so the division never sees a zero length.
    if (sqrMag <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrMag) * maxLength;
}

template <typename V>
float AngleOf(const V& from, const V& to) {
    // This is the product of the two lengths, so a pair of vectors of length 1e-8 each (product
    // 1e-16) counts as having no angle.
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < kAngleEpsilon) return 0.0f;
    // Rounding can push the quotient of parallel vectors just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

// The caller must keep velocity between calls, as it is both read and rewritten. target is taken
// by value because the speed limit replaces it with a nearer one.
template <typename V>
V SmoothDampOf(const V& current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x): at x = 1 it gives 1 / 2.715 = 0.3683, against 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V originalTarget = target;
    V change = current - target;
    // The speed limit caps the length of the change, keeping its direction.
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = glm::dot(change, change);
    // With an infinite maxSpeed this comparison never holds and the change stays whole.
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    // The spring aims at a point the limited change away: from 0 to 10 with maxSpeed 2 and
    // smoothTime 1, the change shrinks from -10 to -2 and the aim becomes 2.
    target = current - change;
    // Must be computed before velocity is overwritten, since both the new velocity and the output
    // depend on the old one.
    const V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;
    // Passed the real target: snap to it and stop (velocity exactly 0, also for a zero time step).
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = V(0.0f);
    }
    return output;
}

}  // namespace

namespace Vec3 {

float Magnitude(const Vector3& v) { return MagnitudeOf(v); }
Vector3 Normalized(const Vector3& v) { return NormalizedOf(v); }
float Distance(const Vector3& a, const Vector3& b) { return MagnitudeOf(a - b); }
// At t = 1 rounding can leave the result slightly off b when a and b differ greatly in size.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return MoveTowardsOf(current, target, maxDistanceDelta);
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) { return ClampMagnitudeOf(v, maxLength); }
float Angle(const Vector3& from, const Vector3& to) { return AngleOf(from, to); }

// The cross product points along axis for a positive turn: from +x to +y about +z gives 90, about
// -z gives -90.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

// Dividing by the squared length means onNormal need not be unit length: (2, 3, 0) onto (4, 0, 0)
// gives 4 * 8 / 16 = 2 along x.
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return Vector3(0.0f);
    return onNormal * Dot(v, onNormal) / sqrMag;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) return v;
    return v - planeNormal * Dot(v, planeNormal) / sqrMag;
}

Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    return SmoothDampOf(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace Vec3

namespace Vec2 {

float Magnitude(const Vector2& v) { return MagnitudeOf(v); }
Vector2 Normalized(const Vector2& v) { return NormalizedOf(v); }
float Distance(const Vector2& a, const Vector2& b) { return MagnitudeOf(a - b); }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return MoveTowardsOf(current, target, maxDistanceDelta);
}
Vector2 ClampMagnitude(const Vector2& v, float maxLength) { return ClampMagnitudeOf(v, maxLength); }
float Angle(const Vector2& from, const Vector2& to) { return AngleOf(from, to); }

// The sign comes from the z component of the 3D cross product: (1, 0) to (0, 1) gives +1, hence
// +90.
float SignedAngle(const Vector2& from, const Vector2& to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    return SmoothDampOf(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace Vec2

}  // namespace engine
