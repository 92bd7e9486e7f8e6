// Scalar maths in the host's float32 conventions: clamped Lerp, Sign(0) = +1, round half to even, angle
// wrapping, SmoothDamp and gradient noise. Used everywhere game code moves, eases or wraps a number.
#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI * 2.0f / 360.0f;
inline constexpr float Rad2Deg = 1.0f / Deg2Rad;
// The smallest positive float, as the host defines it; Approximately and the projections rely on this value.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

inline float Sin(float f) { return std::sin(f); }
inline float Cos(float f) { return std::cos(f); }
inline float Tan(float f) { return std::tan(f); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Sqrt(float f) { return std::sqrt(f); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Exp(float f) { return std::exp(f); }
inline float Log(float f) { return std::log(f); }
inline float Log(float f, float base) { return std::log(f) / std::log(base); }
inline float Log10(float f) { return std::log10(f); }
inline float Abs(float f) { return std::fabs(f); }
inline int Abs(int v) { return v < 0 ? -v : v; }

inline constexpr float Min(float a, float b) { return a < b ? a : b; }
inline constexpr int Min(int a, int b) { return a < b ? a : b; }
inline constexpr float Max(float a, float b) { return a > b ? a : b; }
inline constexpr int Max(int a, int b) { return a > b ? a : b; }
// An empty list gives 0, as the host does.
float Min(std::initializer_list<float> values);
float Max(std::initializer_list<float> values);

inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }
// Half-way cases go to the even neighbour: 10.5 -> 10, 11.5 -> 12, -10.5 -> -10.
inline float Round(float f) { return std::nearbyint(f); }
// The integer forms saturate at the ends of int's range and give 0 for NaN (a plain cast would be undefined).
int FloorToInt(float f);
int CeilToInt(float f);
int RoundToInt(float f);

// +1 for zero and positive values, -1 for negative ones.
inline constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// Tests the lower bound first, so a reversed range returns min.
inline constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// t is clamped to [0, 1]; LerpUnclamped extrapolates.
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
inline constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Wraps t into [0, length].
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Shortest signed difference from current to target in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// Lerp that takes the short way round; the result is not wrapped into [0, 360).
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Steps current towards target by at most maxDelta, never past it; a negative maxDelta moves away.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float MoveTowardsAngle(float current, float target, float maxDelta);

// Hermite ease 3u^2 - 2u^3 between from and to, with u = clamp01(t).
inline constexpr float SmoothStep(float from, float to, float t) {
    const float u = Clamp01(t);
    return from + (to - from) * (u * u * (3.0f - 2.0f * u));
}

// Equal within a millionth of the larger magnitude (and a few denormals near zero).
bool Approximately(float a, float b);

// Critically damped spring towards target. velocity is carried between calls by the caller; the change per
// call is limited to maxSpeed * smoothTime (pass Mathf::Infinity for no limit). deltaTime is explicit because
// this layer knows no clock; there is deliberately no default for maxSpeed, so a call can never mistake a
// speed for a time step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
// SmoothDamp in degrees along the shortest way round; the result is not wrapped into [0, 360).
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);

// Smooth 2D gradient noise in [0, 1], 0.5 on every integer lattice point. Deterministic: the same
// coordinates always give the same value, so camera shake is reproducible.
float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
