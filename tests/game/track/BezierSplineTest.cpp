// The road spline's distance addressing and road frame: the contract every placement and the running
// character rely on.
#include "game/track/BezierSpline.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "TrackTestSupport.h"

using engine::Vector3;
using tracktest::ExpectNear;

namespace {

void ExpectOrthonormal(const BezierSpline::RoadFrame& f) {
    EXPECT_NEAR(glm::length(f.forward), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(f.side), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(f.up), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(f.forward, f.side), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(f.forward, f.up), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(f.side, f.up), 0.0f, 1e-5f);
    // The orientation carries +z to forward, +y to up and +x to the right (-side).
    ExpectNear(f.rotation * engine::kVectorForward, f.forward);
    ExpectNear(f.rotation * engine::kVectorUp, f.up);
    ExpectNear(f.rotation * engine::kVectorRight, -f.side);
}

}  // namespace

TEST(BezierSplineTest, ResetMakesOneStraightCurveWhoseLengthIsItsChord) {
    for (float length : {5.0f, 20.0f}) {
        BezierSpline spline;
        spline.Reset(length);
        EXPECT_EQ(spline.CurveCount(), 1);
        EXPECT_EQ(spline.ControlPointCount(), 4);
        EXPECT_EQ(spline.modes, (std::vector{BezierControlPointMode::Free, BezierControlPointMode::Aligned}));
        EXPECT_EQ(spline.angles, (std::vector{0.0f, 0.0f}));
        EXPECT_NEAR(spline.TotalLength(), length, 1e-5f);
        EXPECT_NEAR(spline.FirstCurveEndDist(), length, 1e-5f);
        EXPECT_FLOAT_EQ(spline.FirstCurveStartDist(), 0.0f);
    }
}

TEST(BezierSplineTest, StraightRoadFrameRunsForwardWithSideToTheLeft) {
    BezierSpline spline;
    spline.Reset(20.0f);
    const BezierSpline::RoadFrame f = spline.GetRoadFrameFromDist(7.0f);
    ExpectNear(f.point, {0, 0, 7});
    ExpectNear(f.forward, {0, 0, 1});
    ExpectNear(f.side, {-1, 0, 0});
    ExpectNear(f.up, {0, 1, 0});
    EXPECT_FLOAT_EQ(f.bank, 0.0f);
    ExpectOrthonormal(f);
    ExpectNear(spline.GetNormalFromdist(7.0f), {-1, 0, 0});
    // Lateral offsets are positive to the right of travel, heights along up.
    ExpectNear(f.PointAt(2.0f, 1.0f), {2, 1, 7});
}

TEST(BezierSplineTest, DistancesMapToCurveAndParameterWithJointsOnTheEarlierCurve) {
    BezierSpline spline;
    tracktest::MakeStraightThenRightTurn(spline);
    const float turn = spline.segmentLengths[1];
    const float total = spline.TotalLength();
    ASSERT_NEAR(total, 20.0f + turn, 1e-4f);

    struct Case {
        float dist;
        int curve;
        float t;
    };
    const Case cases[] = {
        {0.0f, 0, 0.0f},
        {5.0f, 0, 0.25f},
        {20.0f, 0, 1.0f},  // the joint itself stays on curve 0
        {20.0f + turn * 0.5f, 1, 0.5f},
        {total, 1, 1.0f},
        {total + 100.0f, 1, 1.0f},  // clamped to the end
        {-4.0f, 0, -0.2f},          // before the start: no lower clamp
    };
    for (const Case& c : cases) {
        const BezierSpline::SplinePosition at = spline.GetSplineFromDist(c.dist);
        EXPECT_EQ(at.i, c.curve) << c.dist;
        EXPECT_EQ(at.p, 3 * c.curve) << c.dist;
        EXPECT_NEAR(at.t, c.t, 1e-5f) << c.dist;
    }
}

TEST(BezierSplineTest, RightTurnHeadsForwardAtItsStartAndRightAtItsEnd) {
    BezierSpline spline;
    tracktest::MakeStraightThenRightTurn(spline);
    const float end = spline.TotalLength();

    const BezierSpline::RoadFrame start = spline.GetRoadFrameFromDist(20.0f + 1e-3f);
    ExpectNear(start.forward, {0, 0, 1}, 1e-3f);
    ExpectNear(start.side, {-1, 0, 0}, 1e-3f);

    const BezierSpline::RoadFrame finish = spline.GetRoadFrameFromDist(end);
    ExpectNear(finish.point, {10, 0, 30});
    ExpectNear(finish.forward, {1, 0, 0});
    ExpectNear(finish.side, {0, 0, 1});  // left of travel when heading +x
    ExpectNear(finish.up, {0, 1, 0});
    ExpectOrthonormal(finish);

    // Halfway through the turn the road heads diagonally.
    const BezierSpline::RoadFrame middle = spline.GetRoadFrameFromDist(20.0f + spline.segmentLengths[1] * 0.5f);
    ExpectNear(middle.forward, glm::normalize(Vector3(1, 0, 1)), 1e-3f);
    ExpectOrthonormal(middle);

    // Past the end: the end point and the last curve's end direction; before the start: the start.
    ExpectNear(spline.GetPointFromDist(end + 50.0f), {10, 0, 30});
    ExpectNear(spline.GetDirectionFromDist(end + 50.0f), {1, 0, 0});
    ExpectNear(spline.GetPointFromDist(-5.0f), {0, 0, 0});
    ExpectNear(spline.GetDirectionFromDist(-5.0f), {0, 0, 1});
}

TEST(BezierSplineTest, BankRotatesSideAndUpAboutForward) {
    BezierSpline spline;
    spline.Reset(10.0f);
    spline.AddCurveAtEnd({0, 0, 13}, {0, 0, 17}, {0, 0, 20}, 30.0f);  // the new joint is banked 30 degrees
    const float c = std::cos(glm::radians(30.0f)), s = std::sin(glm::radians(30.0f));

    const BezierSpline::RoadFrame f = spline.GetRoadFrameFromDist(spline.TotalLength());
    EXPECT_NEAR(f.bank, 30.0f, 1e-4f);
    ExpectNear(f.forward, {0, 0, 1});
    // A positive bank lowers the left edge: side dips below the horizon and up leans left.
    ExpectNear(f.side, {-c, -s, 0});
    ExpectNear(f.up, {-s, c, 0});
    ExpectOrthonormal(f);
    ExpectNear(f.PointAt(1.0f, 0.0f), f.point + Vector3(c, s, 0));
    // The bank does not touch the level normal.
    ExpectNear(spline.GetNormalFromdist(spline.TotalLength()), {-1, 0, 0});
}

TEST(BezierSplineTest, BankBlendsJointAnglesThroughTheEasingCurveClampedToTheCurve) {
    BezierSpline spline;
    spline.Reset(10.0f);
    spline.AddCurveAtEnd({0, 0, 13}, {0, 0, 17}, {0, 0, 20}, 40.0f);
    const float second = spline.segmentLengths[1];

    // Default ease-in-out: a quarter of the way the weight is 0.15625, halfway 0.5.
    EXPECT_NEAR(spline.GetAngleFromdist(10.0f + second * 0.25f), 40.0f * 0.15625f, 1e-3f);
    EXPECT_NEAR(spline.GetAngleFromdist(10.0f + second * 0.5f), 20.0f, 1e-3f);
    // Editing tools blend linearly over the parameter, without the easing.
    EXPECT_NEAR(spline.GetAngle(0.75f), 20.0f, 1e-3f);

    // A custom curve is used as the weight, clamped to [0, 1].
    spline.easeInOutCurve = [](float t) { return 2.0f * t - 0.5f; };
    EXPECT_NEAR(spline.GetAngleFromdist(10.0f + second * 0.5f), 20.0f, 1e-3f);
    EXPECT_NEAR(spline.GetAngleFromdist(10.0f + second * 0.9f), 40.0f, 1e-3f);
    EXPECT_NEAR(spline.GetAngleFromdist(10.0f + second * 0.1f), 0.0f, 1e-3f);

    // Before the start the first joint's angle holds, whatever the curve does outside [0, 1].
    spline.easeInOutCurve = BezierSpline::DefaultEaseInOut;
    spline.angles[0] = 10.0f;
    EXPECT_NEAR(spline.GetAngleFromdist(-30.0f), 10.0f, 1e-4f);
}

TEST(BezierSplineTest, DistanceAndParameterAddressingAgreeAlongTheRoad) {
    BezierSpline spline;
    tracktest::MakeStraightThenRightTurn(spline);
    spline.AddCurveAtEnd({15, 1, 30}, {20, 2, 30}, {25, 2, 30}, 0.0f);
    const float total = spline.TotalLength();
    const int curves = spline.CurveCount();

    float previousT = -1.0f;
    int previousCurve = 0;
    for (float d = 0.0f; d <= total; d += total / 37.0f) {
        const BezierSpline::SplinePosition at = spline.GetSplineFromDist(d);
        ASSERT_GE(at.t, 0.0f);
        ASSERT_LE(at.t, 1.0f);
        // Distance comes back from (curve, t), and the parameter only grows along the road.
        const float start = at.i > 0 ? spline.segmentEndDistance[at.i - 1] : 0.0f;
        EXPECT_NEAR(start + at.t * spline.segmentLengths[at.i], d, 1e-3f);
        if (at.i == previousCurve) {
            EXPECT_GT(at.t, previousT);
        }
        previousT = at.t;
        previousCurve = at.i;
        // The whole-spline parameter of the same position names the same point.
        const float global = (static_cast<float>(at.i) + at.t) / static_cast<float>(curves);
        ExpectNear(spline.GetPoint(global), spline.GetPointFromDist(d), 1e-3f);
        ExpectNear(spline.GetDirection(global), spline.GetDirectionFromDist(d), 1e-3f);
    }
}

TEST(BezierSplineTest, GrowingKeepsEarlierDistancesAndRaisesADeferredChange) {
    BezierSpline spline;
    tracktest::MakeStraightThenRightTurn(spline);
    const float before = spline.TotalLength();
    const std::vector<float> endsBefore = spline.segmentEndDistance;
    std::vector<Vector3> pointsBefore;
    for (float d = 0.0f; d <= before; d += 1.5f) pointsBefore.push_back(spline.GetPointFromDist(d));

    std::vector<bool> changes;
    auto subscription = spline.onChange.Subscribe([&](bool regenerate) { changes.push_back(regenerate); });
    spline.AddCurveAtEnd({16, 0, 30}, {22, 0, 30}, {28, 0, 30}, 5.0f);

    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(spline.CurveCount(), 3);
    EXPECT_EQ(spline.modes.back(), BezierControlPointMode::Aligned);
    EXPECT_FLOAT_EQ(spline.angles.back(), 5.0f);
    EXPECT_NEAR(spline.segmentLengths.back(), 18.0f, 1e-4f);
    EXPECT_NEAR(spline.TotalLength(), before + 18.0f, 1e-4f);
    EXPECT_EQ(std::vector<float>(spline.segmentEndDistance.begin(), spline.segmentEndDistance.end() - 1), endsBefore);
    size_t k = 0;
    for (float d = 0.0f; d <= before; d += 1.5f) ExpectNear(spline.GetPointFromDist(d), pointsBefore[k++]);
    ExpectNear(spline.GetPointFromDist(before + 9.0f), {19, 0, 30}, 1e-3f);
}

TEST(BezierSplineTest, GrowingAlignsTheNewFirstHandleWithThePreviousOne) {
    BezierSpline spline;
    spline.Reset(12.0f);  // last handle at (0, 0, 8), joint at (0, 0, 12), Aligned
    const Vector3 joint(0, 0, 12);
    const Vector3 offLine(3, 0, 16);  // 5 units from the joint, off the road's line
    spline.AddCurveAtEnd(offLine, {6, 0, 20}, {8, 0, 24}, 0.0f);

    const Vector3 handle = spline.points[4];
    EXPECT_NEAR(glm::distance(handle, joint), 5.0f, 1e-4f);
    ExpectNear(glm::normalize(handle - joint), glm::normalize(joint - spline.points[2]));
    // The length estimate uses the enforced handle.
    EXPECT_NEAR(spline.segmentLengths[1],
                Bezier::GetApproximateLenght(joint, handle, spline.points[5], spline.points[6]), 1e-5f);
}

TEST(BezierSplineTest, RemovingTheFirstCurveKeepsTheRestOfTheRoadWhereItWas) {
    BezierSpline spline;
    tracktest::MakeStraightThenRightTurn(spline);
    const float total = spline.TotalLength();
    std::vector<Vector3> before;
    for (float d = 20.0f; d <= total; d += 0.7f) before.push_back(spline.GetPointFromDist(d));

    int changes = 0;
    auto subscription = spline.onChange.Subscribe([&](bool regenerate) { changes += regenerate ? 100 : 1; });
    spline.RemoveFirstCurve();

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(spline.CurveCount(), 1);
    EXPECT_NEAR(spline.FirstCurveStartDist(), 20.0f, 1e-5f);
    EXPECT_FLOAT_EQ(spline.TotalLength(), total);
    size_t k = 0;
    for (float d = 20.0f; d <= total; d += 0.7f) ExpectNear(spline.GetPointFromDist(d), before[k++]);
    // Distances before the new start hold the start.
    ExpectNear(spline.GetPointFromDist(3.0f), {0, 0, 20});
}

TEST(BezierSplineTest, WorldQueriesApplyTheObjectTransformAndLocalFramesKeepLocalPoints) {
    BezierSpline spline;
    spline.Reset(10.0f);
    // Moved to (5, 0, 0) and turned 90 degrees about +y, which carries +z to +x.
    const engine::Matrix4x4 m = glm::rotate(glm::translate(engine::Matrix4x4(1.0f), Vector3(5, 0, 0)),
                                            glm::radians(90.0f), Vector3(0, 1, 0));
    spline.SetLocalToWorld(m);

    ExpectNear(spline.GetPointFromDist(4.0f), {0, 0, 4});
    ExpectNear(spline.GetPointInWorldFromdist(4.0f), {9, 0, 0});
    ExpectNear(spline.GetDirectionFromDist(4.0f), {1, 0, 0});
    ExpectNear(spline.GetNormalFromdist(4.0f), {0, 0, 1});
    ExpectNear(spline.GetRoadFrameFromDist(4.0f).point, {9, 0, 0});
    ExpectNear(spline.GetLocalRoadFrameFromDist(4.0f).point, {0, 0, 4});
    ExpectNear(spline.GetLocalRoadFrameFromDist(4.0f).forward, {1, 0, 0});
    ExpectNear(spline.GetPointInWorld(1.0f), {15, 0, 0});
}

TEST(BezierSplineTest, ASplineWithoutCurvesFailsClearlyAndCannotGrow) {
    BezierSpline spline;
    EXPECT_EQ(spline.CurveCount(), 0);
    EXPECT_FLOAT_EQ(spline.FirstCurveStartDist(), 0.0f);
    EXPECT_FLOAT_EQ(spline.FirstCurveEndDist(), 0.0f);
    EXPECT_THROW(spline.TotalLength(), std::out_of_range);
    EXPECT_THROW(spline.GetSplineFromDist(3.0f), std::out_of_range);
    EXPECT_THROW(spline.GetPointFromDist(3.0f), std::out_of_range);
    EXPECT_THROW(spline.GetRoadFrameFromDist(3.0f), std::out_of_range);
    EXPECT_THROW(spline.GetPoint(0.5f), std::out_of_range);
    EXPECT_THROW(spline.RemoveFirstCurve(), std::out_of_range);
    EXPECT_THROW(spline.AddCurveAtEnd({0, 0, 1}, {0, 0, 2}, {0, 0, 3}, 0.0f), std::logic_error);
    EXPECT_TRUE(spline.points.empty());
    EXPECT_TRUE(spline.modes.empty());
    EXPECT_TRUE(spline.angles.empty());
}
