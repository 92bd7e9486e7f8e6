// Euler decomposition and look rotations on GLM quaternions.
#include "engine/core/QuaternionMath.h"

#include <cmath>

namespace engine::Quat {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979f;

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-6f) return IdentityRotation();
    const float half = degrees * kDeg2Rad * 0.5f;
    const Vector3 n = axis / len * std::sin(half);
    return Quaternion(std::cos(half), n.x, n.y, n.z);
}

Quaternion Euler(const Vector3& d) {
    return AngleAxis(d.y, kVectorUp) * AngleAxis(d.x, kVectorRight) * AngleAxis(d.z, kVectorForward);
}

Vector3 EulerAngles(const Quaternion& qIn) {
    // For q = Qy * Qx * Qz the rotation matrix has m21 = -sin(x) (row 1 = y, column 2 = z).
    const Quaternion q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::fabs(sinX) < 0.9999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole turn about the vertical into y.
        x = sinX > 0.0f ? 1.5707963f : -1.5707963f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return IdentityRotation();
    const Vector3 a = from / lf, b = to / lt;
    const float d = glm::dot(a, b);
    if (d >= 1.0f - 1e-6f) return IdentityRotation();
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = glm::cross(kVectorRight, a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(kVectorUp, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = glm::cross(a, b);
    return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float lf = glm::length(forward);
    if (lf < 1e-6f) return IdentityRotation();
    const Vector3 z = forward / lf;
    Vector3 x = glm::cross(up, z);
    const float lx = glm::length(x);
    if (lx < 1e-6f) return FromToRotation(kVectorForward, z);
    x /= lx;
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace engine::Quat
