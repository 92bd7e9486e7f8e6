// The one seedable random source. Like the host's, it is class-level: gameplay calls Random::Range anywhere,
// and a runtime seeds it (InitState) at start-up so that a seed reproduces a run. RandomState is the plain
// generator for code that wants a private stream.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace engine {

// Xorshift128. The 32-bit seed is expanded with splitmix64 so that nearby seeds give unrelated streams.
class RandomState {
public:
    explicit RandomState(uint32_t seed = 0x2545F491u) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextU32();
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t NextBelow(uint32_t bound);
    // Uniform float in [0, 1], both ends reachable.
    float NextFloatInclusive();

    std::array<uint32_t, 4> words{};
};

class Random {
public:
    static void InitState(uint32_t seed) { s_state.Seed(seed); }
    static RandomState State() { return s_state; }
    static void SetState(const RandomState& state) { s_state = state; }

    // [min, max): min inclusive, max exclusive; min when max <= min.
    static int Range(int min, int max);
    // [min, max]: both ends inclusive; the bounds are swapped when min > max.
    static float Range(float min, float max);
    static float value() { return s_state.NextFloatInclusive(); }
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();

private:
    static inline RandomState s_state{};
};

}  // namespace engine
