// The easing formulas, in float as the reference curves are computed.
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

// Turns elapsed time into an eased fraction: Evaluate normalises the time to u and applies one
// closed formula per ease, with helpers for bounce and elastic. The InOut eases work on u doubled,
// joining an In half and an Out half at the middle. Nothing is stored between calls. Elapsed is
// not clamped, so callers keep it within 0 and duration; beyond that, InCirc would take the root
// of a negative number.
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness, 7.5625 being 2.75 squared, so the first reaches 1 at u =
// 1/2.75. The added constants are the low points of the later ones, chosen so that neighbours meet
// at 1: at u = 2/2.75 the second gives 7.5625 × (0.5/2.75)² + 0.75 = 0.25 + 0.75.
float OutBounce(float u) {
    if (u < 1.0f / 2.75f) return 7.5625f * u * u;
    if (u < 2.0f / 2.75f) {
        u -= 1.5f / 2.75f;
        return 7.5625f * u * u + 0.75f;
    }
    if (u < 2.5f / 2.75f) {
        u -= 2.25f / 2.75f;
        return 7.5625f * u * u + 0.9375f;
    }
    u -= 2.625f / 2.75f;
    return 7.5625f * u * u + 0.984375f;
}

// OutBounce run backwards and upside down, so the smallest bounces come first.
float InBounce(float u) { return 1.0f - OutBounce(1.0f - u); }

// Amplitude below 1 is treated as 1 with a quarter-period phase; otherwise the phase makes the curve start at 0.
void ElasticShape(float& a, float period, float& s) {
    if (a < 1.0f) {
        // The amplitude is a reference, so the raised value is also the one the caller multiplies
        // by.
        a = 1.0f;
        s = period / 4.0f;
    } else {
        // asin needs an argument of at most 1, which the branch above ensures. Amplitude 1.70158
        // with period 0.3 gives a phase of about 0.03.
        s = period / kTwoPi * std::asin(1.0f / a);
    }
}

}  // namespace

float Evaluate(Ease ease, float elapsed, float duration, float a, float p) {
    // Written as a negated test so that a NaN duration also ends here, before the division.
    if (!(duration > 0.0f)) return 1.0f;
    const float u = elapsed / duration;
    switch (ease) {
    case Ease::Linear: return u;
    case Ease::InSine: return 1.0f - std::cos(u * kHalfPi);
    case Ease::OutSine: return std::sin(u * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * u) - 1.0f);
    case Ease::InQuad: return u * u;
    case Ease::OutQuad: return -u * (u - 2.0f);
    case Ease::InOutQuad: {
        float w = u * 2.0f;
        if (w < 1.0f) return 0.5f * w * w;
        // At u = 0.75, w drops from 1.5 to 0.5 and the result is -0.5 × (0.5 × -1.5 - 1) = 0.875,
        // the mirror of 0.125 at u = 0.25.
        w -= 1.0f;
        return -0.5f * (w * (w - 2.0f) - 1.0f);
    }
    case Ease::InCubic: return u * u * u;
    case Ease::OutCubic: {
        const float v = u - 1.0f;
        return v * v * v + 1.0f;
    }
    case Ease::InOutCubic: {
        float w = u * 2.0f;
        if (w < 1.0f) return 0.5f * w * w * w;
        // w now runs from -1 to 0; the odd power keeps its sign, so adding 2 lifts this half from
        // 0.5 to 1.
        w -= 2.0f;
        return 0.5f * (w * w * w + 2.0f);
    }
    case Ease::InQuart: return u * u * u * u;
    case Ease::OutQuart: {
        const float v = u - 1.0f;
        return -(v * v * v * v - 1.0f);
    }
    case Ease::InOutQuart: {
        float w = u * 2.0f;
        if (w < 1.0f) return 0.5f * w * w * w * w;
        // The even power loses the sign of w, hence the negative factor: w = -1 gives -0.5 × (1 -
        // 2) = 0.5.
        w -= 2.0f;
        return -0.5f * (w * w * w * w - 2.0f);
    }
    case Ease::InQuint: return u * u * u * u * u;
    case Ease::OutQuint: {
        const float v = u - 1.0f;
        return v * v * v * v * v + 1.0f;
    }
    case Ease::InOutQuint: {
        float w = u * 2.0f;
        if (w < 1.0f) return 0.5f * w * w * w * w * w;
        w -= 2.0f;
        return 0.5f * (w * w * w * w * w + 2.0f);
    }
    // The power alone gives 2^-10, about 0.001, at time 0, so the exact start is returned
    // separately; OutExpo does the same for its end.
    case Ease::InExpo: return elapsed == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (u - 1.0f));
    case Ease::OutExpo: return elapsed == duration ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * u);
    case Ease::InOutExpo: {
        if (elapsed == 0.0f) return 0.0f;
        if (elapsed == duration) return 1.0f;
        const float w = u * 2.0f;
        if (w < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (w - 1.0f));
        return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (w - 1.0f)));
    }
    case Ease::InCirc: return -(std::sqrt(1.0f - u * u) - 1.0f);
    case Ease::OutCirc: {
        const float v = u - 1.0f;
        return std::sqrt(1.0f - v * v);
    }
    case Ease::InOutCirc: {
        float w = u * 2.0f;
        if (w < 1.0f) return -0.5f * (std::sqrt(1.0f - w * w) - 1.0f);
        w -= 2.0f;
        return 0.5f * (std::sqrt(1.0f - w * w) + 1.0f);
    }
    case Ease::InElastic: {
        if (u == 0.0f) return 0.0f;
        if (u == 1.0f) return 1.0f;
        // The sine works in normalised time, so a period in seconds is divided by the duration:
        // 0.6 of 2 seconds gives 0.3.
        const float period = p == 0.0f ? 0.3f : p / duration;
        float s;
        ElasticShape(a, period, s);
        const float v = u - 1.0f;
        return -(a * std::pow(2.0f, 10.0f * v) * std::sin((v - s) * kTwoPi / period));
    }
    case Ease::OutElastic: {
        if (u == 0.0f) return 0.0f;
        if (u == 1.0f) return 1.0f;
        const float period = p == 0.0f ? 0.3f : p / duration;
        float s;
        ElasticShape(a, period, s);
        return a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kTwoPi / period) + 1.0f;
    }
    case Ease::InOutElastic: {
        if (u == 0.0f) return 0.0f;
        const float w = u * 2.0f;
        if (w == 2.0f) return 1.0f;
        const float period = p == 0.0f ? 0.3f * 1.5f : p / duration;
        float s;
        ElasticShape(a, period, s);
        const float v = w - 1.0f;
        if (w < 1.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * v) * std::sin((v - s) * kTwoPi / period));
        return a * std::pow(2.0f, -10.0f * v) * std::sin((v - s) * kTwoPi / period) * 0.5f + 1.0f;
    }
    // With a positive overshoot the curve first dips below 0; the default reaches about -0.1 near
    // u = 0.42.
    case Ease::InBack: return u * u * ((a + 1.0f) * u - a);
    case Ease::OutBack: {
        const float v = u - 1.0f;
        return v * v * ((a + 1.0f) * v + a) + 1.0f;
    }
    case Ease::InOutBack: {
        const float s = a * 1.525f;
        float w = u * 2.0f;
        if (w < 1.0f) return 0.5f * (w * w * ((s + 1.0f) * w - s));
        w -= 2.0f;
        return 0.5f * (w * w * ((s + 1.0f) * w + s) + 2.0f);
    }
    case Ease::InBounce: return InBounce(u);
    case Ease::OutBounce: return OutBounce(u);
    case Ease::InOutBounce: return u < 0.5f ? InBounce(u * 2.0f) * 0.5f : OutBounce(u * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    return -u * (u - 2.0f);
}

}  // namespace engine
