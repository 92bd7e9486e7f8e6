// A shake pattern for the camera noise stage: position and orientation channels, each a list of layers with
// a frequency, an amplitude and a constant (cosine) or Perlin shape per axis. Shared, read-only, by every
// CameraNoise that uses it; content builds it or loads it from JSON.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

struct NoiseParams {
    float frequency = 0.0f;   // cycles per second of noise time
    float amplitude = 0.0f;   // world units (position) or degrees (orientation)
    bool constant = false;    // a steady cosine wave instead of Perlin noise
    // Perlin: (noise - 0.5) * amplitude; constant: cos(2 pi (f t + offset)) * amplitude / 2.
    float Value(float time, float offset) const;
};

struct NoiseParams3 {
    NoiseParams x, y, z;
    Vector3 Value(float time, const Vector3& offsets) const;
};

struct NoiseProfile {
    std::vector<NoiseParams3> positionNoise;
    std::vector<NoiseParams3> orientationNoise;

    Vector3 Position(float time, const Vector3& offsets) const;      // camera-local units
    Vector3 Orientation(float time, const Vector3& offsets) const;   // Euler degrees
};

// { "position": [ { "x": { "frequency": 1, "amplitude": 0.5, "constant": false }, "y": {...}, "z": {...} } ],
//   "orientation": [ ... ] }; absent axes are silent. Throws std::runtime_error naming the profile, the
// entry and the rule.
std::shared_ptr<const NoiseProfile> LoadNoiseProfile(std::string_view name, std::string_view jsonText);

}  // namespace engine
