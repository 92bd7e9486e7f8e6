// Cubic Bezier formulas on 3D points, used by the road spline and anything that samples one curve.
#pragma once

#include "engine/core/MathTypes.h"

struct Bezier {
    Bezier() = delete;

    // t is clamped to [0, 1].
    static engine::Vector3 GetPoint(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                    const engine::Vector3& p3, float t);
    // Derivative with respect to t (clamped to [0, 1]); its length is the parameter speed.
    static engine::Vector3 GetFirstDerivative(const engine::Vector3& p0, const engine::Vector3& p1,
                                              const engine::Vector3& p2, const engine::Vector3& p3, float t);
    // Mean of the chord and the control polygon's length: closed form, so growing a road never resamples it.
    // Exact for straight curves, an overestimate for bent ones.
    static float GetApproximateLenght(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                      const engine::Vector3& p3);
};
