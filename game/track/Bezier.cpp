// Cubic Bezier formulas.
#include "game/track/Bezier.h"

#include <algorithm>

using engine::Vector3;

// The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. Clamping keeps the curve
// from running on past its end points.
Vector3 Bezier::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

// The result is zero at an end whose handle coincides with its end point, so a caller that
// normalises it must allow for that.
Vector3 Bezier::GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                   float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

// The true length lies between chord and polygon. Corners (0,0), (0,1), (1,1), (1,0) give (1 + 3)
// / 2 = 2.
float Bezier::GetApproximateLenght(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
    const float chord = glm::distance(p3, p0);
    const float polygon = glm::distance(p1, p0) + glm::distance(p2, p1) + glm::distance(p3, p2);
    return (chord + polygon) * 0.5f;
}
