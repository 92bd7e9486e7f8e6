// AnimationCurve: Hermite segments with slope tangents, the factory shapes, held ends, stepped keys and
// key bookkeeping.
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "FloatMatchers.h"
#include "engine/core/Mathf.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, FactoryShapesAndHeldEnds) {
    // The arguments are start time, start value, end time and end value. The loop maps t from 0 to
    // 1 onto each curve's own time span.
    const AnimationCurve ease = AnimationCurve::EaseInOut(2, 10, 4, 20);
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    const AnimationCurve backwards = AnimationCurve::Linear(2, 4, 0, 0);  // the same line, given end first
    const AnimationCurve flat = AnimationCurve::Constant(0, 1, 7);
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        EXPECT_FLOAT_REL(ease.Evaluate(2 + 2 * t), engine::Mathf::SmoothStep(10, 20, t)) << "t " << t;
        EXPECT_FLOAT_REL(line.Evaluate(2 * t), 4 * t) << "t " << t;
        EXPECT_FLOAT_REL(backwards.Evaluate(2 * t), 4 * t) << "t " << t;
        EXPECT_FLOAT_REL(flat.Evaluate(t), 7.0f) << "t " << t;
    }
    struct Case {
        const char* what;
        float actual, expected;
    };
    // Outside its keys a curve holds the nearest end value: the line reaches 4 at time 2 and is
    // still 4 at time 3, where extending it would give 6.
    const Case cases[] = {
        {"ease before", ease.Evaluate(1), 10},
        {"ease after", ease.Evaluate(5), 20},
        {"line is held, not extrapolated", line.Evaluate(3), 4},
        {"line before", line.Evaluate(-1), 0},
        {"zero-length line is its first key", AnimationCurve::Linear(1, 5, 1, 9).Evaluate(3), 5},
        {"empty curve", AnimationCurve().Evaluate(0.5f), 0},
        {"single key", AnimationCurve({Keyframe(3, 2)}).Evaluate(-8), 2},
    };
    for (const Case& c : cases) EXPECT_FLOAT_REL(c.actual, c.expected) << c.what;
    // Two keys cannot share a time, so a line of zero length keeps the first one only.
    EXPECT_EQ(AnimationCurve::Linear(1, 5, 1, 9).length(), 1);
}

TEST(AnimationCurve, TangentsAreSlopesOverTheSegmentsLength) {
    // Rising at slope 2, back down at slope -2 over two seconds: a hump of height 1 in the middle.
    const AnimationCurve hump({Keyframe(2, 0, -2, 0), Keyframe(0, 0, 0, 2)});
    // The tangents are slopes per second and must be scaled by the segment's length of 2. At the
    // middle each contributes 0.125 * 2 * 2 = 0.5, which adds up to 1. The keys are also given in
    // reverse, so the constructor has to sort them.
    EXPECT_FLOAT_REL(hump.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_REL(hump.Evaluate(0.5f), 0.75f);
    EXPECT_FLOAT_REL(hump.Evaluate(1.5f), 0.75f);
    const float h = 1e-3f;
    // The hump is 2t - t * t, so the slope measured over this small step is 1.999, well within the
    // tolerance.
    EXPECT_NEAR((hump.Evaluate(h) - hump.Evaluate(0)) / h, 2.0f, 1e-2f) << "slope leaving the first key";

    // Every key's own value is hit exactly, across several segments.
    const AnimationCurve wave({Keyframe(0, 1, 0, 5), Keyframe(0.5f, -2, 1, -1), Keyframe(3, 4, 0, 0)});
    for (const Keyframe& k : wave.keys()) EXPECT_FLOAT_REL(wave.Evaluate(k.time), k.value);
}

TEST(AnimationCurve, AnInfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // The infinite outgoing tangent holds the value 1 right up to the next key, where it jumps to
    // 5.
    const AnimationCurve leaving({Keyframe(0, 1, 0, inf), Keyframe(1, 5), Keyframe(2, 9)});
    EXPECT_EQ(leaving.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(leaving.Evaluate(1.0f), 5.0f);
    EXPECT_GT(leaving.Evaluate(1.5f), 5.0f) << "only the segment the tangent touches steps";
    // An infinite tangent on the arriving side does the same to the segment before its key.
    const AnimationCurve arriving({Keyframe(0, 1), Keyframe(1, 5, inf, 0)});
    EXPECT_EQ(arriving.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, KeysStaySortedAndAddKeyRefusesATakenTime) {
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0)});
    // AddKey returns the index at which the key ended up after sorting, or -1 if its time is
    // taken.
    EXPECT_EQ(curve.AddKey(Keyframe(1, 10)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(3, 30)), 3);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 99)), -1);
    ASSERT_EQ(curve.length(), 4);
    // The key at time 1 must still hold 10. A refused key does not overwrite the one that is
    // there.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(curve.keys()[static_cast<size_t>(i)].value, 10.0f * i);

    // The later keys move down by one, so index 3 is now just past the end of the three that
    // remain.
    curve.RemoveKey(0);
    EXPECT_EQ(curve.keys().front().time, 1.0f);
    try {
        curve.RemoveKey(3);
        FAIL() << "removing a missing key must throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "AnimationCurve::RemoveKey: no key at index 3 (the curve has 3 keys)");
    }
    // The failed removal must have left the curve as it was.
    EXPECT_EQ(curve.length(), 3);
}
