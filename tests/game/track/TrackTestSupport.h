// Shared by the track tests: vector comparison and the small roads the tests run on.
#pragma once

#include <gtest/gtest.h>

#include "game/track/Bezier.h"
#include "game/track/BezierSpline.h"

namespace tracktest {

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Handle length that makes a cubic Bezier a close quarter circle.
inline constexpr float kQuarterCircle = 0.5522847f;

// The template's start: a 20-unit straight along +z, followed by a right turn of radius 10 that ends
// heading +x at (10, 0, 30).
inline void MakeStraightThenRightTurn(BezierSpline& spline) {
    spline.Reset(20.0f);
    const float k = 10.0f * kQuarterCircle;
    spline.AddCurveAtEnd({0, 0, 20 + k}, {10 - k, 0, 30}, {10, 0, 30}, 0.0f);
}

}  // namespace tracktest
