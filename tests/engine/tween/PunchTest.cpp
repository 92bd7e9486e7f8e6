// Punch waypoints and segment durations, punches and shakes played on a transform.
#include <cmath>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/PunchTweens.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;
using tweentest::CallbackLog;
using tweentest::TweenTest;

// A plan has duration × vibrato segments, cut to a whole number and at least two. Segment lengths
// grow as 1, 2, 3 and so on, scaled to fill the duration. The swing shrinks by an equal share per
// segment, every second waypoint goes the other way scaled by the elasticity, and the last offset
// is 0.
TEST(PunchPlan, WaypointsAndGrowingSegments) {
    struct Row {
        float duration;
        int vibrato;
        float elasticity;
        std::vector<float> offsets;     // per axis of a (0.2, 0.2, 0.2) punch
        std::vector<float> durations;
    };
    // First row: 0.5 × 10 = 5 segments, and 1+2+3+4+5 = 15 gives the fifteenths. The swing falls
    // by 0.2 / 5 = 0.04 each time: 0.2, 0.16, 0.12, 0.08. Elasticity 0.5 halves just the
    // back-swings, and 3 acts as 1.
    const Row rows[] = {
        {0.5f, 10, 1.0f, {0.2f, -0.16f, 0.12f, -0.08f, 0.0f}, {0.5f / 15, 1.0f / 15, 1.5f / 15, 2.0f / 15, 2.5f / 15}},
        {0.5f, 10, 0.5f, {0.2f, -0.08f, 0.12f, -0.04f, 0.0f}, {0.5f / 15, 1.0f / 15, 1.5f / 15, 2.0f / 15, 2.5f / 15}},
        {0.5f, 10, 3.0f, {0.2f, -0.16f, 0.12f, -0.08f, 0.0f}, {0.5f / 15, 1.0f / 15, 1.5f / 15, 2.0f / 15, 2.5f / 15}},
        {0.2f, 10, 1.0f, {0.2f, 0.0f}, {0.2f / 3, 0.4f / 3}},   // two segments: no back-swing
        {0.35f, 0, 0.7f, {0.2f, 0.0f}, {0.35f / 3, 0.7f / 3}},  // vibrato 0 still gives two
        {0.39f, 10, 1.0f, {0.2f, -0.1333333f, 0.0f}, {0.39f / 6, 0.78f / 6, 1.17f / 6}},   // 3.9 truncates to 3
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.duration << " s, vibrato " << row.vibrato << ", elasticity " << row.elasticity);
        const detail::PathPlan plan = detail::PunchPlan(Vector3(0.2f), row.duration, row.vibrato, row.elasticity);
        // Stops the test on a wrong count, because the loop below indexes by the expected size.
        ASSERT_EQ(plan.offsets.size(), row.offsets.size());
        float sum = 0.0f;
        for (size_t i = 0; i < row.offsets.size(); ++i) {
            EXPECT_NEAR(plan.offsets[i].x, row.offsets[i], 1e-5f) << i;
            EXPECT_NEAR(plan.offsets[i].z, row.offsets[i], 1e-5f) << i;
            EXPECT_NEAR(plan.durations[i], row.durations[i], 1e-6f) << i;
            sum += plan.durations[i];
        }
        EXPECT_NEAR(sum, row.duration, 1e-6f);
    }
}

// The members are set up in the order written, after the base's runtime: the object needs the
// runtime, and the transform needs the object.
class Punches : public TweenTest {
protected:
    GameObject& go = runtime.CreateGameObject("punched");
    Transform& t = go.transform();
};

TEST_F(Punches, SegmentsAreOutQuadWhateverEaseWasSetAndEndOnTheStartValue) {
    t.setLocalPosition({1, 0, 0});
    CallbackLog log;
    // Manual updates let the test step by exact segment lengths instead of whole frames.
    TweenHandle h = Tweens::PunchPosition(t, {0, 1, 0}, 0.5f).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    log.Watch(h);
    const float d0 = 0.5f / 15, d1 = 1.0f / 15;
    Tweens::ManualUpdate(d0, d0);
    EXPECT_NEAR(t.localPosition().y, 1.0f, 1e-5f);   // the first waypoint: the punch itself
    Tweens::ManualUpdate(d1 * 0.5f, d1 * 0.5f);
    // From 1 to −0.8 is a change of −1.8, and OutQuad at half time has covered 0.75 of it, so y is
    // −0.35. A Linear segment would be at 0.1.
    EXPECT_NEAR(t.localPosition().y, 1.0f - 1.8f * 0.75f, 1e-4f);   // OutQuad half-way to -0.8
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
    // Drops what was logged so far, so that the last check sees the final step alone.
    log.Take();
    Tweens::ManualUpdate(1.0f, 1.0f);
    EXPECT_NEAR(t.localPosition().y, 0.0f, 1e-6f);
    EXPECT_EQ(log.Take(), "Update Step Complete Kill");
}

TEST_F(Punches, AStackedPunchCapturesTheDisplacedValueAndDrifts) {
    // Runs 60 frames, one second, which is twice the length of a punch.
    auto settle = [this] {
        for (int i = 0; i < 60; ++i) runtime.Frame(1.0 / 60);
    };
    Tweens::PunchScale(t, Vector3(0.5f), 0.5f);
    // 1/30 s equals the first segment, 0.5 / 15, so the scale is at its full displacement when the
    // second punch is added. The second also ends later, so its captured start is what remains.
    runtime.Frame(1.0 / 30);   // the first punch is out, near its peak
    Tweens::PunchScale(t, Vector3(0.5f), 0.5f);
    settle();
    EXPECT_GT(std::fabs(t.localScale().x - 1.0f), 0.05f);   // the second returned to a displaced start

    // The first half leaves the scale displaced; the second half needs a clean start at 1.
    t.setLocalScale(Vector3(1.0f));
    TweenHandle first = Tweens::PunchScale(t, Vector3(0.5f), 0.5f);
    runtime.Frame(1.0 / 30);
    // Complete writes the end value, 1, at once, so the next punch captures that.
    first.Complete();   // the remedy: finish the running punch before the next
    Tweens::PunchScale(t, Vector3(0.5f), 0.5f);
    settle();
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-6f);
}

TEST_F(Punches, NothingIsCreatedForNoDuration) {
    EXPECT_FALSE(Tweens::PunchRotation(t, {0, 0, 30}, 0.0f).IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(Punches, ShakeMovesWithinItsStrengthAndReturns) {
    t.setLocalPosition({0, 5, 0});
    Tweens::ShakePosition(t, 0.5f, Vector3(0.3f, 0.3f, 0.0f));
    float furthest = 0.0f;
    // 30 frames of 1/60 s span the whole half second of the shake.
    for (int i = 0; i < 30; ++i) {
        runtime.Frame(1.0 / 60);
        const Vector3 offset = t.localPosition() - Vector3(0, 5, 0);
        furthest = std::max(furthest, glm::length(offset));
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
        // Strength limits each axis separately, so with x and y both at 0.3 the offset can reach
        // the diagonal, about 0.424.
        EXPECT_LE(glm::length(offset), 0.3f * std::sqrt(2.0f) + 1e-5f);
    }
    // The limits above would also hold for a shake that never moved.
    EXPECT_GT(furthest, 0.0f);
    // One extra frame makes sure the end is reached even if the 30 frame times add up to slightly
    // less than 0.5.
    runtime.Frame(1.0 / 60);
    EXPECT_NEAR(glm::length(t.localPosition() - Vector3(0, 5, 0)), 0.0f, 1e-6f);
}

}  // namespace
