// Easing curves for tweens: the standard named eases, evaluated on (elapsed, duration) with the shared
// overshoot/amplitude and period parameters, and custom curves given as a function of normalised time.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

enum class Ease : int32_t {
    Linear = 0,
    InSine = 1, OutSine = 2, InOutSine = 3,
    InQuad = 4, OutQuad = 5, InOutQuad = 6,
    InCubic = 7, OutCubic = 8, InOutCubic = 9,
    InQuart = 10, OutQuart = 11, InOutQuart = 12,
    InQuint = 13, OutQuint = 14, InOutQuint = 15,
    InExpo = 16, OutExpo = 17, InOutExpo = 18,
    InCirc = 19, OutCirc = 20, InOutCirc = 21,
    InElastic = 22, OutElastic = 23, InOutElastic = 24,
    InBack = 25, OutBack = 26, InOutBack = 27,
    InBounce = 28, OutBounce = 29, InOutBounce = 30,
};

// Back uses it as the overshoot, Elastic as the amplitude: one shared default, so the default OutElastic
// overshoots to about 1.87 rather than the textbook 1.37.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased fraction (may leave [0, 1]) at `elapsed` of `duration` seconds. `period` is in seconds; 0 means
// 0.3 of the duration (0.45 for InOutElastic). A duration of 0 or less always gives 1, and a value outside
// the enumeration eases as OutQuad.
float Evaluate(Ease ease, float elapsed, float duration, float overshootOrAmplitude = kDefaultOvershoot,
               float period = 0.0f);

// A custom curve: `evaluate` is read at u × lastKeyTime, u being the normalised time in [0, 1].
struct EaseCurve {
    std::function<float(float)> evaluate;
    float lastKeyTime = 1.0f;
};

}  // namespace engine
