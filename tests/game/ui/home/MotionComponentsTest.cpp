// The coin displays' motion pieces: the damped slide between positions, the pulse and its looping curve,
// and the sideways shake, each driven frame by frame on a real runtime.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/home/AutoScaleLoop.h"
#include "game/ui/home/HomeEditorValues.h"
#include "game/ui/home/RectTransformPositionsLerp.h"
#include "game/ui/home/ShakeRectTfm.h"


namespace {

using engine::Vector2;
using engine::Vector3;
using Tolvane::UI::AutoScaleLoop;
using Tolvane::UI::RectTransformPositionsLerp;
using Tolvane::UI::ShakeRectTfm;

// Puts one motion component at a time on a shared object, steps frames and reads the resulting
// position or scale. The tests look once in mid-movement, to show that it is gradual, and once
// after ample time, to show that it ends exactly or closely at rest. The slide needs Configure
// before its first SetPos, while the pulse and the shake have public fields that the tests fill
// themselves. The looping curve is a free function and is checked without a runtime.
class MotionComponents : public ::testing::Test, public enginetest::RuntimeFixture {
protected:
    void Configure(RectTransformPositionsLerp& lerp) {
        using Values = Tolvane::EditorValues<RectTransformPositionsLerp>;
        Values::m_rect(lerp) = rect;
        // Index 0 is at y = 400 and index 1 at y = -60, so 2 is the first index out of range.
        Values::m_poses(lerp) = {Vector2(0.0f, 400.0f), Vector2(0.0f, -60.0f)};
        Values::m_damp(lerp) = 10.0f;
        // Within one unit of the target the slide is taken as done and put right on it. A damped
        // approach alone would only come ever closer, and the exact comparisons would fail.
        Values::m_minOffsetToValidate(lerp) = 1.0f;
    }

    // Declared before rect, which is initialised from it; members are built in this order.
    engine::GameObject& object = runtime.CreateGameObject("Display");
    engine::RectTransform& rect = engine::RectTransform::Require(object);
};

TEST_F(MotionComponents, SlideApproachesTheTargetFrameByFrameAndEndsExactlyOnIt) {
    auto& lerp = object.AddComponent<RectTransformPositionsLerp>();
    Configure(lerp);
    // With true the position is set within the call, which gives the slide below a known start.
    lerp.SetPos(0, true);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0.0f, 400.0f));

    lerp.SetPos(1, false);
    StepFrames(3);
    const float y = rect.anchoredPosition().y;
    EXPECT_LT(y, 400.0f);
    EXPECT_GT(y, -60.0f) << "a damped approach, not a jump";
    EXPECT_TRUE(lerp.isInLerp());
    StepSeconds(2.0);
    EXPECT_FALSE(lerp.isInLerp());
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0.0f, -60.0f));

    // Turning back mid-way heads for the new target with the same movement.
    lerp.SetPos(0, false);
    // Two frames only, so the new target arrives while the slide back to 400 is still running.
    StepFrames(2);
    lerp.SetPos(1, false);
    StepSeconds(2.0);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0.0f, -60.0f));
}

TEST_F(MotionComponents, SlideIgnoresItsCurrentIndexAndInactiveObjectsAndSnapsWhenDisabledMidWay) {
    auto& lerp = object.AddComponent<RectTransformPositionsLerp>();
    Configure(lerp);
    lerp.SetPos(0, true);
    // Index 0 is already current, so no slide starts even though one was asked for.
    lerp.SetPos(0, false);
    EXPECT_FALSE(lerp.isInLerp());

    object.SetActive(false);
    lerp.SetPos(1, false);
    EXPECT_EQ(lerp.currentIndex(), 0) << "an inactive object does not take a new target";
    object.SetActive(true);

    lerp.SetPos(1, false);
    StepFrames(2);
    // Disabling jumps to the target at once. No more updates would come to finish the movement,
    // which would otherwise stay stuck between the two positions.
    lerp.setEnabled(false);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0.0f, -60.0f));
    EXPECT_FALSE(lerp.isInLerp());

    std::vector<std::string> errors;
    engine::LogSink sink([&](engine::LogLevel, std::string_view line) { errors.emplace_back(line); });
    // A bad index logs one error and leaves the position alone, even when an instant move is
    // requested.
    lerp.SetPos(2, true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no position 2"), std::string::npos) << errors[0];
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0.0f, -60.0f));
}

TEST(EvaluateLooped, RepeatsTheCurveOverItsKeySpan) {
    // Rises from 0 to 1 over a span of 2, so the value is half the wrapped time.
    const engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    struct Case { float time, value; };
    // 2.5 wraps to 0.5 and gives 0.25; 7.0 wraps to 1.0 and gives 0.5. A negative time counts back
    // from the end: -0.5 becomes 1.5 and gives 0.75.
    for (const Case c : {Case{0.5f, 0.25f}, Case{2.5f, 0.25f}, Case{7.0f, 0.5f}, Case{-0.5f, 0.75f}})
        EXPECT_NEAR(Tolvane::UI::EvaluateLooped(curve, c.time), c.value, 1e-4f) << "at " << c.time;
    // Both keys lie at time 0, so there is no length to wrap by and the time must not be divided
    // by it.
    EXPECT_FLOAT_EQ(Tolvane::UI::EvaluateLooped(engine::AnimationCurve::Constant(0.0f, 0.0f, 3.0f), 9.0f), 3.0f)
        << "a curve without span is read as it is";
}

TEST_F(MotionComponents, PulseFollowsItsCurveWhileActiveAndSettlesAtRestWithinASecondOfStopping) {
    auto& loop = object.AddComponent<AutoScaleLoop>();
    // The first scale is the rest and the second the peak; the curve's value blends from one to
    // the other.
    loop.scales = {Vector3(1.0f), Vector3(2.0f)};
    loop.curve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);   // always at the peak
    loop.StartLoop();
    StepFrames(2);
    EXPECT_EQ(object.transform().localScale(), Vector3(2.0f));

    loop.StopLoop();
    // A tenth of a second after stopping, the scale must be strictly between peak and rest.
    StepFrames(6);
    const float settling = object.transform().localScale().x;
    EXPECT_LT(settling, 2.0f);
    EXPECT_GT(settling, 1.0f) << "it eases back rather than jumping";
    StepSeconds(1.1);
    EXPECT_EQ(object.transform().localScale(), Vector3(1.0f));
}

TEST_F(MotionComponents, ShakeMovesOnlyXAroundRestAndARepeatedShakeRestartsTheRunningOne) {
    object.SetActive(false);
    auto& shake = object.AddComponent<ShakeRectTfm>();
    // The rest position is set while the object is inactive, so the component wakes with it in
    // place.
    rect.setAnchoredPosition(Vector2(10.0f, 20.0f));
    shake.rect = rect;
    // Starts and ends at 0 with its peak in the middle, so a complete shake finishes where it
    // began.
    shake.shakeXCurve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    // The curve's value times 30 is added to the resting x of 10, which puts the peak at 40.
    shake.force = 30.0f;
    shake.speed = 2.0f;   // half a second a shake
    object.SetActive(true);

    shake.Shake();
    // Half way through the shake, near the peak of 40, hence the bound of 30.
    StepSeconds(0.25);
    EXPECT_GT(rect.anchoredPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 20.0f);
    shake.Shake();   // restart: another full half second from here
    StepSeconds(0.4);
    EXPECT_GT(shake.t, 0.0f) << "still shaking 0.65 s after the first start";
    // 0.7 s after the restart, beyond the half second it lasts, so x is back near 10.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(shake.t, 0.0f);
    EXPECT_NEAR(rect.anchoredPosition().x, 10.0f, 0.5f);
}

}  // namespace
