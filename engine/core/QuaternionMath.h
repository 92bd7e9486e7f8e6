// Rotations in the host's conventions: Euler angles in degrees applied z, then x, then y; LookRotation with
// X = Cross(up, forward); EulerAngles returning degrees in [0, 360).
#pragma once

#include "engine/core/MathTypes.h"

namespace engine::Quat {

Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kVectorUp);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

}  // namespace engine::Quat
