// Scalar maths that is more than a one-liner: saturating integer conversions, SmoothDamp and gradient noise.
#include "engine/core/Mathf.h"

#include <array>
#include <climits>
#include <cstdint>

namespace engine::Mathf {

namespace {

int ToIntSaturated(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}

// A fixed shuffle of 0..255, doubled so that lattice hashing never wraps an index. Built at compile time
// from a fixed LCG, so the noise field is the same on every platform and every run.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint32_t s = 0x2F6B1D3Du;
    for (int i = 255; i > 0; --i) {
        s = s * 1664525u + 1013904223u;
        const auto j = static_cast<size_t>((s >> 8) % static_cast<uint32_t>(i + 1));
        const uint8_t t = p[static_cast<size_t>(i)];
        p[static_cast<size_t>(i)] = p[j];
        p[j] = t;
    }
    std::array<uint8_t, 512> twice{};
    for (size_t i = 0; i < 512; ++i) twice[i] = p[i & 255];
    return twice;
}

constexpr std::array<uint8_t, 512> kPermutation = MakePermutation();

// Quintic fade: zero first and second derivatives at the lattice, so the field has no visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the offset with one of eight lattice gradients (axes and diagonals).
float Gradient(uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

// Lattice cell index in 0..255, computed in float so huge coordinates never overflow an int.
int CellIndex(float cell) { return static_cast<int>(cell - 256.0f * std::floor(cell / 256.0f)) & 255; }

}  // namespace

float Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (const float v : values) m = v < m ? v : m;
    return m;
}

float Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (const float v : values) m = v > m ? v : m;
    return m;
}

int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }
int RoundToInt(float f) { return ToIntSaturated(std::nearbyint(f)); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap stand-in for exp(-x), accurate over the small x of one frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target. The comparison of the two tests is kept as the host has it: it also
    // snaps when current already equals the target. The velocity is set to exactly 0 rather than
    // (output - target) / deltaTime, which is 0 too but would be NaN for a zero time step.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float cellX = std::floor(x), cellY = std::floor(y);
    const float fx = x - cellX, fy = y - cellY;
    const int X = CellIndex(cellX), Y = CellIndex(cellY);
    const auto& p = kPermutation;
    const uint8_t aa = p[static_cast<size_t>(p[static_cast<size_t>(X)] + Y)];
    const uint8_t ab = p[static_cast<size_t>(p[static_cast<size_t>(X)] + Y + 1)];
    const uint8_t ba = p[static_cast<size_t>(p[static_cast<size_t>(X + 1)] + Y)];
    const uint8_t bb = p[static_cast<size_t>(p[static_cast<size_t>(X + 1)] + Y + 1)];
    const float u = Fade(fx), v = Fade(fy);
    const float bottom = LerpUnclamped(Gradient(aa, fx, fy), Gradient(ba, fx - 1.0f, fy), u);
    const float top = LerpUnclamped(Gradient(ab, fx, fy - 1.0f), Gradient(bb, fx - 1.0f, fy - 1.0f), u);
    const float n = LerpUnclamped(bottom, top, v);  // in [-1, 1]
    return Clamp01(0.5f * (n + 1.0f));
}

}  // namespace engine::Mathf
