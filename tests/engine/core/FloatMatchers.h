// Float comparisons for the maths tests: about 1e-5 relative, the accuracy of float32 arithmetic, with an
// absolute floor near zero. Rotations compare by what they do, since q and -q are the same rotation.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/MathTypes.h"

namespace engine::test {

inline float Tolerance(float expected) { return 1e-5f * std::max(1.0f, std::fabs(expected)); }

#define EXPECT_FLOAT_REL(actual, expected) EXPECT_NEAR((actual), (expected), ::engine::test::Tolerance(expected))

inline ::testing::AssertionResult VectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance * std::max(1.0f, std::fabs(expected[i]))))
            return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                                 << ") is not (" << expected.x << ", " << expected.y << ", "
                                                 << expected.z << ")";
    return ::testing::AssertionSuccess();
}

// Same rotation: both turn each axis to the same place (compares angles, not quaternion components, which
// differ in sign for the same rotation and hide small angles in |dot| ~ 1 - angle^2 / 8).
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f) {
    for (const Vector3& axis : {kVectorRight, kVectorUp, kVectorForward}) {
        const Vector3 ra = a * axis, rb = b * axis;
        if (glm::length(ra - rb) > tolerance)
            return ::testing::AssertionFailure()
                   << "rotations differ: (" << a.w << "; " << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.w
                   << "; " << b.x << ", " << b.y << ", " << b.z << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::test
