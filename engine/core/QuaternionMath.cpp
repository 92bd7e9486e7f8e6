// Quaternion construction, decomposition and interpolation on GLM quaternions, in the host's conventions.
#include "engine/core/QuaternionMath.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/VectorMath.h"

namespace engine::Quat {

namespace {

// Two rotations whose |dot| is above 1 - this are treated as the same (float noise in unit quaternions).
constexpr float kSameRotationEpsilon = 1e-6f;
// Below this length an axis or direction has no usable direction.
constexpr float kDirectionEpsilon = 1e-6f;

float Wrap360(double degrees) {
    float d = static_cast<float>(std::fmod(degrees, 360.0));
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;  // a tiny negative angle rounds up to exactly 360 above
    return d;
}

}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float len = Vec3::Magnitude(axis);
    if (len < kDirectionEpsilon) return IdentityRotation();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const Vector3 n = axis / len * std::sin(half);
    return Quaternion(std::cos(half), n.x, n.y, n.z);
}

Quaternion Euler(const Vector3& d) {
    return AngleAxis(d.y, kVectorUp) * AngleAxis(d.x, kVectorRight) * AngleAxis(d.z, kVectorForward);
}

Vector3 EulerAngles(const Quaternion& q) {
    // Worked in double: near the poles the angles come from small matrix entries, where float noise would
    // show as whole degrees. For R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x,
    // R[2][2] = cos y cos x, R[1][0] = sin z cos x, R[1][1] = cos z cos x (row, column).
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double n2 = x * x + y * y + z * z + w * w;
    if (n2 == 0.0) return Vector3(0.0f);
    const double s = 2.0 / n2;  // also normalises a quaternion that has drifted from unit length
    const double r02 = s * (x * z + w * y);
    const double r12 = s * (y * z - w * x);
    const double r22 = 1.0 - s * (x * x + y * y);
    const double r10 = s * (x * y + w * z);
    const double r11 = 1.0 - s * (x * x + z * z);
    const double cosX = std::hypot(r10, r11);
    const double pitch = std::atan2(-r12, cosX);
    double yaw, roll;
    if (cosX > 1e-6) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Gimbal lock: only y - z (looking down) or y + z (looking up) is defined; give it all to y.
        // There R[0][0] = cos(y -+ z) and R[2][0] = -sin(y -+ z).
        const double r00 = 1.0 - s * (y * y + z * z);
        const double r20 = s * (x * z - w * y);
        yaw = std::atan2(-r20, r00);
        roll = 0.0;
    }
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return {Wrap360(pitch * kToDegrees), Wrap360(yaw * kToDegrees), Wrap360(roll * kToDegrees)};
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const float lf = Vec3::Magnitude(from), lt = Vec3::Magnitude(to);
    if (lf < kDirectionEpsilon || lt < kDirectionEpsilon) return IdentityRotation();
    const Vector3 a = from / lf, b = to / lt;
    const float d = Vec3::Dot(a, b);
    if (d >= 1.0f - kSameRotationEpsilon) return IdentityRotation();
    if (d <= -1.0f + kSameRotationEpsilon) {
        // Opposite directions: any axis perpendicular to from will do; prefer one in the horizontal plane.
        Vector3 axis = Vec3::Cross(kVectorRight, a);
        if (Vec3::SqrMagnitude(axis) < kDirectionEpsilon) axis = Vec3::Cross(kVectorUp, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vec3::Cross(a, b);
    return Normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float lf = Vec3::Magnitude(forward);
    if (lf < kDirectionEpsilon) return IdentityRotation();
    const Vector3 zAxis = forward / lf;
    // Cross(up, forward), not Cross(forward, up): with this cross product the latter points left.
    Vector3 xAxis = Vec3::Cross(up, zAxis);
    const float lx = Vec3::Magnitude(xAxis);
    if (lx < kDirectionEpsilon) return FromToRotation(kVectorForward, zAxis);
    xAxis /= lx;
    const Vector3 yAxis = Vec3::Cross(zAxis, xAxis);
    return Normalize(glm::quat_cast(glm::mat3(xAxis, yAxis, zAxis)));
}

Quaternion Inverse(const Quaternion& q) {
    const float n2 = Dot(q, q);
    return Quaternion(q.w / n2, -q.x / n2, -q.y / n2, -q.z / n2);
}

Quaternion Normalize(const Quaternion& q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return IdentityRotation();
    return Quaternion(q.w / mag, q.x / mag, q.y / mag, q.z / mag);
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosTheta = Dot(a, b);
    Quaternion end = b;
    if (cosTheta < 0.0f) {  // q and -q are the same rotation; take the shorter arc
        end = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 1.0f - kSameRotationEpsilon) return LerpUnclamped(a, end, t);
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize(Quaternion(a.w * wa + end.w * wb, a.x * wa + end.x * wb, a.y * wa + end.y * wb,
                                a.z * wa + end.z * wb));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sb = Dot(a, b) < 0.0f ? -t : t;
    const float sa = 1.0f - t;
    return Normalize(Quaternion(a.w * sa + b.w * sb, a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - kSameRotationEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine::Quat
