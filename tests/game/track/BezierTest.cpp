// Cubic Bezier formulas: end points, clamping of the parameter, and the closed-form length estimate.
#include "game/track/Bezier.h"

#include <gtest/gtest.h>

#include "TrackTestSupport.h"

using engine::Vector3;
using tracktest::ExpectNear;

TEST(BezierTest, PointAndDerivativeMatchTheCurveAndClampTheParameter) {
    const Vector3 p0(0, 0, 0), p1(0, 0, 3), p2(3, 0, 6), p3(6, 3, 6);
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 0.0f), p0);
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 1.0f), p3);
    // (p0 + 3 p1 + 3 p2 + p3) / 8
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 0.5f), Vector3(15, 3, 33) / 8.0f);
    // A parameter below 0 or above 1 is treated as the nearest end, so -2 gives exactly p0 and 3
    // gives p3 instead of a point extrapolated off the curve.
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, -2.0f), p0);
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 3.0f), p3);

    // At an end the derivative of a cubic is three times the adjoining handle vector: (0, 0, 9) at
    // the start and (9, 9, 0) at the end here.
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0.0f), 3.0f * (p1 - p0));
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 1.0f), 3.0f * (p3 - p2));
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, -1.0f), 3.0f * (p1 - p0));
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 5.0f), 3.0f * (p3 - p2));
}

TEST(BezierTest, LengthEstimateIsTheMeanOfChordAndControlPolygon) {
    struct Case {
        const char* name;
        Vector3 p0, p1, p2, p3;
        float length;
    };
    // When the handles lie in order on a line, chord and polygon are equal and the estimate is
    // exact. The uneven row has chord 10 and polygon 1 + 6 + 3 = 10.
    const Case cases[] = {
        {"straight, even handles", {0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {0, 0, 15}, 15.0f},
        {"straight, uneven handles", {1, 2, 3}, {1, 2, 4}, {1, 2, 10}, {1, 2, 13}, 10.0f},
        {"diagonal", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, 3.0f * std::sqrt(3.0f)},
        // chord 1, polygon 3
        {"hairpin", {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, 2.0f},
        {"point", {4, 4, 4}, {4, 4, 4}, {4, 4, 4}, {4, 4, 4}, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Bezier::GetApproximateLenght(c.p0, c.p1, c.p2, c.p3), c.length, 1e-5f) << c.name;
    }
}
