// Evaluation of per-particle values.
#include "engine/particles/MinMax.h"

namespace engine {

// Computes a particle's number or colour according to the mode set on the value. time01 selects
// the point on a curve or gradient, and random01 blends between two extremes; no random number is
// drawn here.
float MinMaxCurve::Evaluate(float time01, float random01) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant: return constant;
        // With 2 and 6 as limits, a random01 of 0.25 gives 3.
        case ParticleSystemCurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * random01;
        case ParticleSystemCurveMode::Curve: return curve.Evaluate(time01) * curveMultiplier;
    }
    // Reached only when mode holds none of the listed values.
    return constant;
}

Color MinMaxGradient::Evaluate(float time01, float random01) const {
    switch (mode) {
        case ParticleSystemGradientMode::Color: return color;
        case ParticleSystemGradientMode::TwoColors: return ColorMath::Lerp(colorMin, colorMax, random01);
        case ParticleSystemGradientMode::Gradient: return gradient.Evaluate(time01);
        case ParticleSystemGradientMode::TwoGradients:
            return ColorMath::Lerp(gradientMin.Evaluate(time01), gradientMax.Evaluate(time01), random01);
    }
    return color;
}

}  // namespace engine
