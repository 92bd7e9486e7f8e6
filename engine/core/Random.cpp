// Xorshift128 with splitmix64 seeding, and the class-level source built on it.
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Expands a seed into the four words of generator state, then turns that stream into bounded
// integers, floats, directions, points and rotations. The class-level functions all draw from the
// one shared s_state, so a repeated run needs the same seed and also the same sequence of calls.
// An extra draw anywhere shifts every later result.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void RandomState::Seed(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    words = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
             static_cast<uint32_t>(b >> 32)};
    if ((words[0] | words[1] | words[2] | words[3]) == 0) words[0] = 1;  // the all-zero state is a fixed point
}

uint32_t RandomState::NextU32() {
    uint32_t t = words[0] ^ (words[0] << 11);
    words[0] = words[1];
    words[1] = words[2];
    words[2] = words[3];
    // The last word still holds its old value here, since it was only copied down to words[2]; the
    // new output becomes the newest word.
    words[3] = words[3] ^ (words[3] >> 19) ^ t ^ (t >> 8);
    return words[3];
}

uint32_t RandomState::NextBelow(uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: unbiased and usually a single draw.
    uint64_t m = static_cast<uint64_t>(NextU32()) * bound;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound, the count of low words that would favour some results. For bound
        // 6 it is 4, so low values 0 to 3 are redrawn. It is below bound, so the outer test often
        // avoids the division.
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

float RandomState::NextFloatInclusive() {
    // 24 bits over 2^24 - 1 steps, so that both 0 and 1 come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The subtraction is done in 64 bits because max - min can overflow int. Range(-3, 4) has span
    // 7 and yields -3 to 3.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + s_state.NextBelow(span));
}

float Random::Range(float min, float max) {
    if (min > max) {
        const float t = min;
        min = max;
        max = t;
    }
    return min + (max - min) * s_state.NextFloatInclusive();
}

Vector3 Random::onUnitSphere() {
    // Uniform on the sphere from a uniform height and angle.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root keeps points from crowding the
    // centre: a draw of 0.125 gives radius 0.5.
    return onUnitSphere() * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    const float angle = Range(0.0f, 6.2831853f);
    const float r = std::sqrt(value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Quaternion Random::rotation() {
    // Shoemake's uniform random rotation.
    const float u1 = value(), u2 = Range(0.0f, 6.2831853f), u3 = Range(0.0f, 6.2831853f);
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3));
}

}  // namespace engine
