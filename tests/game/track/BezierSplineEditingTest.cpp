// Authoring-tool editing of the road spline: moving points under each joint mode, inserting and
// removing curves, and the whole-spline parameter.
#include "game/track/BezierSpline.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TrackTestSupport.h"

using engine::Vector3;
using tracktest::ExpectNear;

namespace {

// Two straight curves along +z, 0 to 10 and 10 to 20, evenly spaced handles.
void MakeTwoStraightCurves(BezierSpline& spline) {
    // The result has seven points: joints at indices 0, 3 and 6, with handles between them.
    // Handles 2 and 4 flank the middle joint, which most tests here work on.
    spline.Reset(10.0f);
    spline.AddCurveAtEnd({0, 0, 40.0f / 3.0f}, {0, 0, 50.0f / 3.0f}, {0, 0, 20}, 0.0f);
}

}  // namespace

TEST(BezierSplineEditingTest, MovingAHandleMovesTheOppositeOneAsTheJointModeSays) {
    struct Case {
        BezierControlPointMode mode;
        Vector3 opposite;  // point 4 after point 2 moves to (2, 0, 8)
    };
    // The joint is at (0, 0, 10); the moved handle now sits (-2, 0, 2) from it, point 4 was 10/3 away.
    const float keep = (10.0f / 3.0f) / std::sqrt(8.0f);
    // keep is about 1.18, so the Aligned row expects (-2.36, 0, 12.36): opposite in direction, but
    // still 10/3 from the joint. Mirrored copies the length as well, and Free leaves the point
    // alone.
    const Case cases[] = {
        {BezierControlPointMode::Free, {0, 0, 40.0f / 3.0f}},
        {BezierControlPointMode::Aligned, Vector3(0, 0, 10) + Vector3(-2, 0, 2) * keep},
        {BezierControlPointMode::Mirrored, {-2, 0, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        BezierSpline spline;
        MakeTwoStraightCurves(spline);
        spline.SetControlPointMode(3, c.mode);
        std::vector<bool> changes;
        // Subscribed after the joint mode is set, because setting a mode raises onChange too and
        // would add an entry to the list.
        auto subscription = spline.onChange.Subscribe([&](bool regenerate) { changes.push_back(regenerate); });

        spline.SetControlPoint(2, {2, 0, 8});

        ExpectNear(spline.points[2], {2, 0, 8});
        ExpectNear(spline.points[4], c.opposite);
        // One call gives one notification, even when the opposite handle moves along with the
        // point.
        EXPECT_EQ(changes, std::vector<bool>{true});
        // Lengths are re-estimated from the new points.
        EXPECT_NEAR(spline.segmentLengths[1],
                    Bezier::GetApproximateLenght(spline.points[3], spline.points[4], spline.points[5], spline.points[6]),
                    1e-5f);
        EXPECT_NEAR(spline.TotalLength(), spline.segmentLengths[0] + spline.segmentLengths[1], 1e-5f);
    }
}

TEST(BezierSplineEditingTest, MovingAJointCarriesItsHandles) {
    BezierSpline spline;
    MakeTwoStraightCurves(spline);
    spline.SetControlPoint(3, {1, 2, 10});
    // The joint moved by (1, 2, 0), and both handles get the same offset, so their z values stay.
    // The outer joints do not move.
    ExpectNear(spline.points[2], {1, 2, 20.0f / 3.0f});
    ExpectNear(spline.points[4], {1, 2, 40.0f / 3.0f});
    ExpectNear(spline.points[0], {0, 0, 0});
    ExpectNear(spline.points[6], {0, 0, 20});
}

TEST(BezierSplineEditingTest, JointModeAndAngleCoverTheJointAndItsHandles) {
    BezierSpline spline;
    MakeTwoStraightCurves(spline);
    int changes = 0;
    auto subscription = spline.onChange.Subscribe([&](bool) { ++changes; });
    spline.SetControlPointAngle(4, 15.0f);  // handle 4 belongs to joint 1
    EXPECT_EQ(spline.angles, (std::vector{0.0f, 15.0f, 0.0f}));
    // Points 2, 3 and 4 share joint 1: the joint index is (index + 1) ÷ 3, rounded down. Point 1
    // therefore belongs to joint 0, whose mode is checked below.
    for (int index : {2, 3, 4}) EXPECT_FLOAT_EQ(spline.GetControlPointAngle(index), 15.0f) << index;
    spline.SetControlPointMode(2, BezierControlPointMode::Mirrored);
    EXPECT_EQ(spline.GetControlPointMode(4), BezierControlPointMode::Mirrored);
    EXPECT_EQ(spline.GetControlPointMode(1), BezierControlPointMode::Free);
    // One notification for each of the two setters; the getters raise none.
    EXPECT_EQ(changes, 2);
}

TEST(BezierSplineEditingTest, AddCurveInsertsAStepAlongXAndRecomputesTheTable) {
    BezierSpline spline;
    spline.Reset(6.0f);
    spline.AddCurve(-1);  // at the end
    ASSERT_EQ(spline.CurveCount(), 2);
    // The new curve steps along +x; its first handle then follows the Aligned joint, keeping its length.
    ExpectNear(spline.points[4], {0, 0, 7});
    ExpectNear(spline.points[5], {2, 0, 6});
    ExpectNear(spline.points[6], {3, 0, 6});
    // Modes and angles are kept per joint, and there is one more joint than there are curves.
    EXPECT_EQ(spline.modes.size(), 3u);
    EXPECT_EQ(spline.angles.size(), 3u);
    // The length estimate is the mean of the chord and the path along the control points. The
    // chord is 3 and the path 1 + √5 + 1, where √5 is the step from (0, 0, 7) to (2, 0, 6), which
    // makes about 3.62.
    const float added = (3.0f + 1.0f + std::sqrt(5.0f) + 1.0f) * 0.5f;
    EXPECT_NEAR(spline.segmentLengths[1], added, 1e-5f);
    EXPECT_NEAR(spline.TotalLength(), 6.0f + added, 1e-5f);
}

TEST(BezierSplineEditingTest, RemoveCurveDropsTheJointWithItsHandles) {
    struct Case {
        int index;
        std::vector<float> remainingZ;  // z of the remaining points, all on the z axis
    };
    // The handle spacing, so point k of the three-curve spline lies at z = k × a and the expected
    // lists show directly which points are gone.
    const float a = 10.0f / 3.0f;
    // Every removal takes three of the ten points, whichever joint is hit. Index 4 belongs to
    // joint 1, so points 2, 3 and 4 go and 5a follows a. At either end a joint has one handle
    // only, so the nearest handle of the neighbouring joint goes too. Index -1 means the end, the
    // same as 9.
    const Case cases[] = {
        {0, {10, 4 * a, 5 * a, 20, 7 * a, 8 * a, 30}},        // first joint with the two points after it
        {4, {0, a, 5 * a, 20, 7 * a, 8 * a, 30}},             // joint 1 and its own handles
        {-1, {0, a, 2 * a, 10, 4 * a, 5 * a, 20}},            // the last joint with the handles before it
        {9, {0, a, 2 * a, 10, 4 * a, 5 * a, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        BezierSpline spline;
        MakeTwoStraightCurves(spline);
        spline.AddCurveAtEnd({0, 0, 7 * a}, {0, 0, 8 * a}, {0, 0, 30}, 0.0f);
        spline.RemoveCurve(c.index);
        ASSERT_EQ(spline.points.size(), c.remainingZ.size());
        for (size_t k = 0; k < c.remainingZ.size(); ++k) EXPECT_NEAR(spline.points[k].z, c.remainingZ[k], 1e-4f) << k;
        EXPECT_EQ(spline.modes.size(), 3u);
        EXPECT_EQ(spline.angles.size(), 3u);
        EXPECT_EQ(spline.segmentLengths.size(), 2u);
        // The end distances must be rebuilt after a removal; the first one equals the first length
        // only if no offset of the removed curve remains.
        EXPECT_NEAR(spline.segmentEndDistance[0], spline.segmentLengths[0], 1e-5f);  // the road starts at 0 again
    }
}

TEST(BezierSplineEditingTest, WholeSplineParameterPicksCurveAndLocalParameter) {
    BezierSpline spline;
    MakeTwoStraightCurves(spline);
    struct Case {
        float t;
        int curve;
        float local;
    };
    // t is multiplied by the number of curves: 0.75 × 2 = 1.5 is curve 1 at 0.5. A shared joint
    // belongs to the later curve, so 0.5 gives curve 1 at 0. The end is the exception: 1.0 would
    // name a curve 2, so it stays on curve 1 at 1.0. Values outside 0 to 1 are clamped.
    const Case cases[] = {{0.0f, 0, 0.0f}, {0.25f, 0, 0.5f}, {0.5f, 1, 0.0f}, {0.75f, 1, 0.5f},
                          {1.0f, 1, 1.0f}, {7.0f, 1, 1.0f},  {-3.0f, 0, 0.0f}};
    for (const Case& c : cases) {
        const BezierSpline::SplinePosition at = spline.GetSplineFromTime(c.t);
        EXPECT_EQ(at.i, c.curve) << c.t;
        // Neighbouring curves share a joint, so each curve's first point lies three further on.
        EXPECT_EQ(at.p, 3 * c.curve) << c.t;
        EXPECT_NEAR(at.t, c.local, 1e-5f) << c.t;
    }
    ExpectNear(spline.GetPoint(0.75f), {0, 0, 15});
}

TEST(BezierSplineEditingTest, BadIndicesAndBrokenTablesFailWithoutChangingTheSpline) {
    BezierSpline spline;
    MakeTwoStraightCurves(spline);
    // A copy to compare with after the failed calls: each must throw before it changes a point.
    // With seven points, 7 is the first index past the end.
    const std::vector<Vector3> points = spline.points;

    EXPECT_THROW(spline.GetControlPoint(7), std::out_of_range);
    // Here -1 is an error, whereas AddCurve and RemoveCurve take it to mean the end.
    EXPECT_THROW(spline.SetControlPoint(-1, {}), std::out_of_range);
    EXPECT_THROW(spline.SetControlPointMode(7, BezierControlPointMode::Free), std::out_of_range);
    EXPECT_THROW(spline.SetControlPointAngle(12, 1.0f), std::out_of_range);
    EXPECT_THROW(spline.AddCurve(7), std::out_of_range);
    EXPECT_THROW(spline.RemoveCurve(7), std::out_of_range);
    EXPECT_EQ(spline.points, points);

    // Leaves one length for two curves, so the table no longer matches the points.
    spline.segmentLengths.pop_back();
    const std::vector<float> ends = spline.segmentEndDistance;
    EXPECT_THROW(spline.ComputeLenghts(), std::logic_error);
    // The check has to come before the new points are appended, or the comparison of points below
    // would fail.
    EXPECT_THROW(spline.AddCurveAtEnd({0, 0, 21}, {0, 0, 22}, {0, 0, 23}, 0.0f), std::logic_error);
    // Distance 3 lies within the first curve, whose length is still there, yet the call must
    // throw, so the table is checked as a whole.
    EXPECT_THROW(spline.GetPointFromDist(3.0f), std::out_of_range);
    EXPECT_EQ(spline.points, points);
    EXPECT_EQ(spline.segmentEndDistance, ends);
}
