// Scalar maths against the host's reference values: rounding, clamped interpolation, angle wrapping,
// SmoothDamp's exact sequence and the noise field's shape.
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "FloatMatchers.h"

namespace Mathf = engine::Mathf;

// Checks the scalar functions against literal values, mostly through tables whose label or input
// is printed when a row fails. Results that must be exact, such as integers, signs and snapped
// targets, are compared with EXPECT_EQ; computed fractions use EXPECT_FLOAT_REL, which allows for
// float rounding. The SmoothDamp tests pass a velocity that each call reads and updates, so the
// order of those calls matters.
TEST(Mathf, RoundsHalfToEvenAndConvertsToIntWithoutOverflow) {
    struct Case {
        float in;
        int round, floor, ceil;
    };
    // Ties go to the even neighbour: 10.5 gives 10 but 11.5 gives 12. Floor and ceil go by
    // direction, not by magnitude, so -10.5 floors to -11 and ceils to -10.
    const Case cases[] = {
        {10.5f, 10, 10, 11}, {11.5f, 12, 11, 12},  {-10.5f, -10, -11, -10}, {-11.5f, -12, -12, -11},
        {0.5f, 0, 0, 1},     {2.5f, 2, 2, 3},      {10.2f, 10, 10, 11},     {-10.7f, -11, -11, -10},
        {-0.5f, 0, -1, 0},   {3.0f, 3, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.round));
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
    }
    // Values beyond the int range stop at its ends and NaN becomes 0. A bare cast of such floats
    // is undefined behaviour, so the conversion has to test for them.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, SignClampAndInterpolationFollowTheHost) {
    // Zero counts as positive whatever its sign bit, while a tiny negative value is still
    // negative: there is no dead zone.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
    // The lower bound is tested first, so a reversed range answers min for values below it.
    EXPECT_EQ(Mathf::Clamp(-5.0f, 10.0f, 0.0f), 10.0f);
    // 15 is not below the lower bound 10, so the upper bound 0 decides.
    EXPECT_EQ(Mathf::Clamp(15.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);

    struct Case {
        const char* what;
        float actual, expected;
    };
    // InverseLerp works on a reversed range too: (12.5 - 20) / (10 - 20) = 0.75; an empty range
    // answers 0 instead of dividing by zero. SmoothStep follows t * t * (3 - 2t): for 0.75 that is
    // 0.5625 * 1.5 = 0.84375, which between 10 and 20 gives 18.4375.
    const Case cases[] = {
        {"Lerp clamps above", Mathf::Lerp(0, 10, 1.5f), 10},
        {"Lerp clamps below", Mathf::Lerp(0, 10, -0.5f), 0},
        {"Lerp", Mathf::Lerp(2, 4, 0.25f), 2.5f},
        {"LerpUnclamped", Mathf::LerpUnclamped(0, 10, 1.5f), 15},
        {"LerpUnclamped below", Mathf::LerpUnclamped(0, 10, -0.5f), -5},
        {"InverseLerp", Mathf::InverseLerp(10, 20, 12.5f), 0.25f},
        {"InverseLerp reversed", Mathf::InverseLerp(20, 10, 12.5f), 0.75f},
        {"InverseLerp clamps", Mathf::InverseLerp(10, 20, 30), 1},
        {"InverseLerp empty range", Mathf::InverseLerp(5, 5, 7), 0},
        {"SmoothStep middle", Mathf::SmoothStep(0, 1, 0.5f), 0.5f},
        {"SmoothStep quarter", Mathf::SmoothStep(0, 1, 0.25f), 0.15625f},
        {"SmoothStep scaled", Mathf::SmoothStep(10, 20, 0.75f), 18.4375f},
        {"SmoothStep clamps", Mathf::SmoothStep(0, 1, 2), 1},
        {"MoveTowards step", Mathf::MoveTowards(0, 10, 3), 3},
        {"MoveTowards arrives", Mathf::MoveTowards(0, 2, 3), 2},
        {"MoveTowards down", Mathf::MoveTowards(0, -10, 3), -3},
        {"Min of list", Mathf::Min({3, -2, 5}), -2},
        {"Max of list", Mathf::Max({3, -2, 5}), 5},
        {"Max of nothing", Mathf::Max({}), 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_REL(c.actual, c.expected) << c.what;
}

TEST(Mathf, AnglesWrapTheShortWayAndRepeatWraps) {
    struct Case {
        const char* what;
        float actual, expected;
    };
    // DeltaAngle answers within (-180, 180], so both half turns give +180 and 190 gives -170. The
    // interpolating functions add that difference to the start without wrapping: from 350 to 10
    // the difference is 20, and half of it gives 360. MoveTowardsAngle with a step of 30 covers
    // the whole 20 and returns the target as passed, 10 and not 370.
    const Case cases[] = {
        {"DeltaAngle +180", Mathf::DeltaAngle(0, 180), 180},
        {"DeltaAngle -180", Mathf::DeltaAngle(0, -180), 180},
        {"DeltaAngle 540", Mathf::DeltaAngle(0, 540), 180},
        {"DeltaAngle -540", Mathf::DeltaAngle(0, -540), 180},
        {"DeltaAngle across 0 down", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle across 0 up", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle just past half", Mathf::DeltaAngle(0, 190), -170},
        {"DeltaAngle whole turns", Mathf::DeltaAngle(720, 0), 0},
        {"Repeat negative", Mathf::Repeat(-1, 3), 2},
        {"Repeat", Mathf::Repeat(7, 3), 1},
        {"PingPong rising", Mathf::PingPong(1.5f, 2), 1.5f},
        {"PingPong falling", Mathf::PingPong(3, 2), 1},
        {"PingPong negative", Mathf::PingPong(-1, 2), 1},
        {"LerpAngle is not wrapped", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"LerpAngle down across 0", Mathf::LerpAngle(10, 350, 0.5f), 0},
        {"LerpAngle clamps", Mathf::LerpAngle(0, 90, 2), 90},
        {"MoveTowardsAngle steps across 0", Mathf::MoveTowardsAngle(350, 10, 5), 355},
        {"MoveTowardsAngle arrives at the target as given", Mathf::MoveTowardsAngle(350, 10, 30), 10},
    };
    for (const Case& c : cases) EXPECT_FLOAT_REL(c.actual, c.expected) << c.what;
}

TEST(Mathf, ApproximatelyIsRelativeWithADenormalFloor) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the operands: at one million a gap of 0.5 passes and 2 does not,
    // though at 1 a gap of 0.00001 is already too large.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    // Next to zero a relative tolerance shrinks to nothing, so only the floor lets Epsilon pass;
    // 1e-30 is far above it.
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampReproducesTheReferenceSequence) {
    float current = 0.0f, velocity = 0.0f;
    const float outputs[] = {0.0559201f, 0.2104122f, 0.4421529f};
    const float velocities[] = {6.6293866f, 11.866167f, 15.929745f};
    for (int i = 0; i < 3; ++i) {
        // Each step starts from the position and velocity the last one produced, so an error in
        // either output also shows in the steps after it.
        current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_FLOAT_REL(current, outputs[i]) << "step " << i;
        EXPECT_FLOAT_REL(velocity, velocities[i]) << "step " << i;
    }
}

TEST(Mathf, SmoothDampLimitsSpeedAndNeverOvershoots) {
    // Max speed 1 with smooth time 0.3 limits the change considered to 0.3.
    float velocity = 0.0f;
    // From rest the step is proportional to the distance considered: 0.3 instead of 10 is a factor
    // of 0.03, and 0.03 * 0.0559201 gives 0.0016776. The velocity scales in the same way from
    // 6.6293866.
    EXPECT_FLOAT_REL(Mathf::SmoothDamp(0, 10, velocity, 0.3f, 1.0f, 1.0f / 60), 0.0016776f);
    EXPECT_FLOAT_REL(velocity, 0.1988816f);

    // A fast approach that would pass the target lands on it and stops.
    velocity = 100.0f;
    // At speed 100 one frame covers about 1.67, far more than the 0.01 left. The comparison is
    // exact because the target itself is returned.
    EXPECT_EQ(Mathf::SmoothDamp(9.99f, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // Already at the target while moving away from it: the guard snaps back and stops.
    velocity = -5.0f;
    EXPECT_EQ(Mathf::SmoothDamp(10, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // A paused frame (zero time step) at the target leaves a usable velocity, not NaN.
    velocity = 0.0f;
    // A velocity worked out as distance over time step would be 0 / 0 here.
    EXPECT_EQ(Mathf::SmoothDamp(10, 10, velocity, 0.3f, Mathf::Infinity, 0.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, SmoothDampAngleTakesTheShortWayWithoutWrapping) {
    float current = 350.0f, velocity = 0.0f;
    current = Mathf::SmoothDampAngle(current, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    EXPECT_GT(current, 350.0f);  // up through 360, not down through 180
    EXPECT_GT(velocity, 0.0f);
    for (int i = 0; i < 600; ++i)
        current = Mathf::SmoothDampAngle(current, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    // Ten seconds of steps are many times the smooth time, so the value has settled. It rests at
    // 350 + 20 = 370, the unwrapped form of 10.
    EXPECT_NEAR(current, 370.0f, 1e-3f);
}

TEST(Mathf, PerlinNoiseIsASmoothFieldInTheUnitRangeCentredOnTheLattice) {
    // The bounds start at the wrong ends of the range, so the first sample replaces both.
    float lo = 1.0f, hi = 0.0f, largestStep = 0.0f;
    // The step of 0.37 puts the rows after the first between whole values of y, so the scan is not
    // confined to lattice lines.
    for (float y = -3.0f; y < 3.0f; y += 0.37f) {
        // Seeded anew for each row; otherwise the jump from the end of one row to the start of the
        // next would count as a step.
        float previous = Mathf::PerlinNoise(-20.0f, y);
        for (float x = -20.0f; x < 20.0f; x += 0.01f) {
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            largestStep = std::max(largestStep, std::fabs(n - previous));
            previous = n;
        }
    }
    EXPECT_GT(hi - lo, 0.4f) << "the field should vary, not sit near one value";
    EXPECT_LT(largestStep, 0.05f) << "neighbouring samples 0.01 apart should be close";

    // Gradient noise is zero on the lattice, which maps to 0.5; camera shake relies on that centre.
    for (const float x : {-1000.0f, -3.0f, 0.0f, 7.0f, 999.0f}) EXPECT_FLOAT_EQ(Mathf::PerlinNoise(x, 2.0f), 0.5f);
    // Far from the origin (shake offsets reach +-1000) the field is just as lively.
    EXPECT_NE(Mathf::PerlinNoise(-812.25f, 0.0f), Mathf::PerlinNoise(-812.75f, 0.0f));
}
