// Rotations in the host's conventions: Euler angles in degrees applied z, then x, then y; LookRotation with
// X = Cross(up, forward); EulerAngles returning degrees in [0, 360). Used by Transform, tweens and cameras.
#pragma once

#include "engine/core/MathTypes.h"

namespace engine::Quat {

// Qy(y) * Qx(x) * Qz(z): +90 about y turns +z to +x, +90 about z turns +x to +y, +90 about x turns +z to -y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Each angle in [0, 360), chosen so that Euler(EulerAngles(q)) is the rotation q. Near x = +-90 (where only
// y - z or y + z is defined) the whole turn about the vertical goes into y and z is 0.
Vector3 EulerAngles(const Quaternion& q);
// Rotation by degrees about axis (any length); identity for a zero axis.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose +z is forward and whose +y is as close to up as possible. Zero forward gives the identity;
// an up that is zero or parallel to forward gives FromToRotation(+z, forward).
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kVectorUp);
// Shortest rotation taking the direction of from onto the direction of to; identity if either is zero.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

inline float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
Quaternion Inverse(const Quaternion& q);
// Unit length; identity for a zero quaternion.
Quaternion Normalize(const Quaternion& q);

// Interpolation along the shorter arc. Slerp and Lerp clamp t to [0, 1]; the Unclamped forms extrapolate.
// Lerp blends the components and normalises: cheaper, not constant speed.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

// Angle in degrees between two rotations, [0, 180]; 0 when they are (nearly) the same.
float Angle(const Quaternion& a, const Quaternion& b);
// Turns from towards to by at most maxDegreesDelta, never past it; a negative delta turns away.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

}  // namespace engine::Quat
