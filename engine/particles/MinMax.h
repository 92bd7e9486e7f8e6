// Values that a particle effect draws per particle: a constant, a random pick between two constants, or a
// curve over time (MinMaxCurve); a colour, a random blend of two colours, a gradient or a random blend of two
// gradients (MinMaxGradient). Used by ParticleSystem's modules; content sets them when it builds an effect.
#pragma once

#include <cstdint>

#include "engine/core/AnimationCurve.h"
#include "engine/core/ColorMath.h"
#include "engine/core/MathTypes.h"

namespace engine {

enum class ParticleSystemCurveMode : int32_t { Constant = 0, TwoConstants = 1, Curve = 2 };

struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curve;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}
    MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve shape)
        : mode(ParticleSystemCurveMode::Curve), curve(std::move(shape)), curveMultiplier(multiplier) {}

    // time01: where along its time line the value is read (the effect's cycle, or a particle's life);
    // random01: the particle's own draw, so a particle keeps one pick between two constants.
    float Evaluate(float time01, float random01) const;
};

enum class ParticleSystemGradientMode : int32_t { Color = 0, TwoColors = 1, Gradient = 2, TwoGradients = 3 };

struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color color = Color::White();
    Color colorMin = Color::White();
    Color colorMax = Color::White();
    Gradient gradient;
    Gradient gradientMin;
    Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : color(c) {}
    MinMaxGradient(const Color& min, const Color& max) : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(Gradient g) : mode(ParticleSystemGradientMode::Gradient), gradient(std::move(g)) {}
    MinMaxGradient(Gradient min, Gradient max)
        : mode(ParticleSystemGradientMode::TwoGradients), gradientMin(std::move(min)), gradientMax(std::move(max)) {}

    Color Evaluate(float time01, float random01) const;
};

}  // namespace engine
