// Vector operations in the host's conventions (normalising below 1e-5 gives zero, Lerp clamps, angles in
// degrees, SmoothDamp as the scalar one). Vec3 works on Vector3, Vec2 on Vector2; used by movement, cameras
// and the track code.
#pragma once

#include "engine/core/MathTypes.h"

namespace engine::Vec3 {

// Below this length a vector has no usable direction.
inline constexpr float kNormalizeEpsilon = 1e-5f;

inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float SqrMagnitude(const Vector3& v) { return Dot(v, v); }
float Magnitude(const Vector3& v);
// v / |v|, or zero when |v| <= 1e-5.
Vector3 Normalized(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);

// t is clamped to [0, 1]; LerpUnclamped extrapolates.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
// Steps towards target by at most maxDistanceDelta, never past it; a negative delta moves away.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
// v shortened to maxLength if longer; never lengthened.
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

// Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
float Angle(const Vector3& from, const Vector3& to);
// Angle(from, to) signed by which side of axis the turn lies on; a turn in the plane counts as positive.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

// Component of v along onNormal; zero for a zero normal.
Vector3 Project(const Vector3& v, const Vector3& onNormal);
// v with its component along planeNormal removed; v unchanged for a zero normal.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
// Mirror of direction about the plane with the given (unit) normal.
inline Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}

// Component-wise product, minimum and maximum.
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vector3 Min(const Vector3& a, const Vector3& b);
Vector3 Max(const Vector3& a, const Vector3& b);

// Critically damped spring towards target, as Mathf::SmoothDamp but on the whole vector: the change per call
// is limited in length to maxSpeed * smoothTime (Mathf::Infinity for no limit), and the output snaps to the
// target, with zero velocity, once it would pass it.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

}  // namespace engine::Vec3

namespace engine::Vec2 {

inline float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
inline float SqrMagnitude(const Vector2& v) { return Dot(v, v); }
float Magnitude(const Vector2& v);
// v / |v|, or zero when |v| <= 1e-5.
Vector2 Normalized(const Vector2& v);
float Distance(const Vector2& a, const Vector2& b);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
// Unsigned angle in degrees, [0, 180].
float Angle(const Vector2& from, const Vector2& to);
// Positive when the turn from `from` to `to` is counter-clockwise (+x towards +y).
float SignedAngle(const Vector2& from, const Vector2& to);
// The vector turned 90 degrees counter-clockwise.
inline Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
inline Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Min(const Vector2& a, const Vector2& b);
Vector2 Max(const Vector2& a, const Vector2& b);
Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

}  // namespace engine::Vec2
