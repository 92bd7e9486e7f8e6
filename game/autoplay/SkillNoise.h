// The skill's own randomness, apart from the game's random source so that a player's mistakes never change
// the level the game builds: a seeded stream for the hand and the tapping, and a keyed draw for the eyes
// (the same crowd is misjudged the same way on every frame it is looked at).
#pragma once

#include <cmath>
#include <cstdint>

namespace Tolvane::Autoplay {

// splitmix64's finaliser: unrelated outputs for nearby inputs.
inline uint64_t MixBits(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Uniform in [0, 1) from a key.
inline double KeyedUniform(uint64_t key) { return static_cast<double>(MixBits(key) >> 11) * 0x1.0p-53; }

// A standard normal from a key (Box-Muller on two keyed uniforms).
inline double KeyedGaussian(uint64_t key) {
    const double u = 1.0 - KeyedUniform(key);   // (0, 1]: a logarithm that exists
    const double v = KeyedUniform(key ^ 0xD1B54A32D192ED03ull);
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

// The seeded stream: each draw takes the next key.
class SkillNoise {
public:
    explicit SkillNoise(uint64_t seed) : m_key(MixBits(seed)) {}
    double Uniform() { return KeyedUniform(m_key++); }
    double Gaussian() { return KeyedGaussian(m_key++); }

private:
    uint64_t m_key;
};

// The skill's seed from the session's: a different stream from the game's for the same number.
inline uint64_t SkillSeed(uint32_t sessionSeed, uint64_t purpose) {
    return MixBits((static_cast<uint64_t>(sessionSeed) << 8) ^ (purpose * 0xA24BAED4963EE407ull) ^ 0x5EEDF00Dull);
}

}  // namespace Tolvane::Autoplay
