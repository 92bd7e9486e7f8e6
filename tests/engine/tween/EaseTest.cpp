// Easing formulas against reference values, and the conventions around them (zero duration, the shared
// overshoot default, custom curves).
#include <cmath>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

// One ease with its expected values. The name is used just for failure messages; at[i] belongs to
// us[i] in the test below, so both arrays must keep the same order.
struct Row {
    Ease ease;
    const char* name;
    float at[5];   // u = 0.1, 0.25, 0.5, 0.75, 0.9
};

TEST(Ease, MatchesReferenceValuesAcrossTheCurve) {
    // The values are rounded, hence the tolerance of 2e-4 below. OutQuad, for example, is 1 − (1 −
    // u)², which at u = 0.25 gives 1 − 0.5625 = 0.4375. The Back and Elastic rows hold for the
    // default overshoot, since no amplitude is passed.
    const Row rows[] = {
        {Ease::InSine, "InSine", {0.01231f, 0.07612f, 0.29289f, 0.61732f, 0.84357f}},
        {Ease::OutSine, "OutSine", {0.15643f, 0.38268f, 0.70711f, 0.92388f, 0.98769f}},
        {Ease::InOutSine, "InOutSine", {0.02447f, 0.14645f, 0.5f, 0.85355f, 0.97553f}},
        {Ease::OutQuad, "OutQuad", {0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f}},
        {Ease::InOutQuad, "InOutQuad", {0.02f, 0.125f, 0.5f, 0.875f, 0.98f}},
        {Ease::InCubic, "InCubic", {0.001f, 0.015625f, 0.125f, 0.421875f, 0.729f}},
        {Ease::OutCubic, "OutCubic", {0.271f, 0.578125f, 0.875f, 0.984375f, 0.999f}},
        {Ease::InQuint, "InQuint", {0.00001f, 0.000977f, 0.03125f, 0.2373f, 0.59049f}},
        {Ease::OutBack, "OutBack", {0.40883f, 0.81741f, 1.0877f, 1.06414f, 1.01431f}},
        {Ease::OutBounce, "OutBounce", {0.07563f, 0.47266f, 0.76563f, 0.97266f, 0.98813f}},
        {Ease::InBounce, "InBounce", {0.01188f, 0.02734f, 0.23438f, 0.52734f, 0.92438f}},   // 1 − OutBounce(1 − u)
        {Ease::OutElastic, "OutElastic", {1.84614f, 0.70084f, 0.97837f, 1.00552f, 0.99805f}},
    };
    const float us[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    // Evaluate takes elapsed time, not u: for u = 0.1 and a duration of 2.5 it is asked for 0.25
    // and must answer as it does for 0.1 out of 1.
    for (const Row& row : rows)
        for (int i = 0; i < 5; ++i)
            for (float duration : {1.0f, 2.5f})   // normalised: the duration never matters
                EXPECT_NEAR(engine::Evaluate(row.ease, us[i] * duration, duration), row.at[i], 2e-4f)
                    << row.name << " at u=" << us[i] << ", duration " << duration;
}

TEST(Ease, EveryEaseRunsFromZeroToOne) {
    // Walks the enum by number, so it counts on the values from Linear to InOutBounce being
    // contiguous; an ease added outside that range is not covered here.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 0.0f, 2.0f), 0.0f, 1e-3f) << "ease " << e;
        EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 2.0f, 2.0f), 1.0f, 1e-3f) << "ease " << e;
    }
}

TEST(Ease, HalfwaySymmetryOfTheInOutForms) {
    // Back and Elastic leave the 0..1 range on the way, yet their two halves still have to meet at
    // 0.5.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint, Ease::InOutExpo,
                   Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce, Ease::InOutElastic})
        EXPECT_NEAR(engine::Evaluate(e, 0.5f, 1.0f), 0.5f, 1e-4f) << static_cast<int>(e);
}

TEST(Ease, SharedOvershootMakesTheDefaultElasticPeakHigherThanTheTextbookCurve) {
    // Samples the curve at 999 inner points. The fourth argument, which is the overshoot for Back,
    // serves as the amplitude for Elastic.
    auto peak = [](float amplitude) {
        float best = 0.0f;
        for (int i = 1; i < 1000; ++i) best = std::max(best, engine::Evaluate(Ease::OutElastic, i / 1000.0f, 1.0f, amplitude));
        return best;
    };
    // The shared default is above 1, so used as an amplitude it lifts the peak from about 1.37 to
    // about 1.87.
    EXPECT_NEAR(peak(engine::kDefaultOvershoot), 1.867f, 2e-3f);
    EXPECT_NEAR(peak(1.0f), 1.373f, 2e-3f);
    // Amplitudes below 1 act as 1.
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutElastic, 0.2f, 1.0f, 0.5f), engine::Evaluate(Ease::OutElastic, 0.2f, 1.0f, 1.0f));
    // A period in seconds: the same curve over twice the time needs twice the period.
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutElastic, 0.2f, 1.0f, 1.0f, 0.4f),
                    engine::Evaluate(Ease::OutElastic, 0.4f, 2.0f, 1.0f, 0.8f));
}

TEST(Ease, OvershootOfBackPeaksNearTenPercent) {
    float best = 0.0f, at = 0.0f;
    // The strict comparison keeps the first of equal samples. Steps of 0.001 are fine enough for
    // the 0.01 allowed on the position of the peak.
    for (int i = 1; i < 1000; ++i)
        if (float v = engine::Evaluate(Ease::OutBack, i / 1000.0f, 1.0f); v > best) best = v, at = i / 1000.0f;
    EXPECT_NEAR(best, 1.100f, 1e-3f);
    EXPECT_NEAR(at, 0.58f, 0.01f);
    // Compared where the default curve peaks, not at this curve's own peak. With x = u − 1 = −0.42
    // the usual formula 1 + 4x³ + 3x² gives about 1.23, against 1.10.
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.58f, 1.0f, 3.0f), best);   // a bigger overshoot goes further
}

TEST(Ease, ZeroDurationAndUnknownValues) {
    // Without a positive duration the tween counts as finished, even at elapsed 0, where dividing
    // would give 0/0.
    EXPECT_EQ(engine::Evaluate(Ease::InQuad, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(engine::Evaluate(Ease::Linear, 0.0f, -1.0f), 1.0f);
    // A value outside the enum is eased as OutQuad: 1 − 0.5² = 0.75.
    EXPECT_FLOAT_EQ(engine::Evaluate(static_cast<Ease>(99), 0.5f, 1.0f), 0.75f);
    // The ends must be exact here. The bare formula 2^(10(u − 1)) would leave about 0.001 at u =
    // 0.
    EXPECT_EQ(engine::Evaluate(Ease::InExpo, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(Ease::OutExpo, 1.0f, 1.0f), 1.0f);
}

}  // namespace
