// The settings of a particle effect, grouped as the host groups them (main, emission, shape, colour over
// lifetime, size over lifetime), and the particle record the renderer draws as a camera-facing billboard.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/particles/MinMax.h"

namespace engine {

// Local: particles move with the effect's transform; World: once emitted they stay where they were left.
enum class ParticleSystemSimulationSpace : int32_t { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior : int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };
// What happens once the effect has stopped and its last particle died.
enum class ParticleSystemStopAction : int32_t { None = 0, Disable = 1, Destroy = 2 };
enum class ParticleSystemShapeType : int32_t { Sphere = 0, Cone = 1, Box = 2, Edge = 3 };

struct MainModule {
    float duration = 5.0f;          // seconds of one emission cycle
    bool loop = true;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    MinMaxGradient startColor = Color::White();
    float gravityModifier = 0.0f;   // multiples of the world's gravity
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    bool playOnAwake = true;        // plays whenever its object becomes active
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

struct ParticleBurst {
    float time = 0.0f;   // seconds into the cycle; fires once per cycle
    int count = 30;
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;   // particles per second; a curve is read over the cycle
    std::vector<ParticleBurst> bursts;
};

// Shapes emit from the effect's local space: a sphere outwards from its centre, a cone along +z from a disc
// of `radius` opening by `angle` degrees, a box of `scale` along +z, an edge of half-length `radius` on x
// along +y.
struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    Vector3 scale{1.0f};
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color;   // multiplies the start colour, read over each particle's life
};

struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = 1.0f;   // multiplies the start size, read over each particle's life
};

// Position and velocity are in the effect's simulation space (ParticleSystem::WorldPosition converts).
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Color startColor = Color::White();
    Color color = Color::White();
    float startSize = 1.0f;
    float size = 1.0f;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float randomValue = 0.0f;   // the particle's own draw for two-value settings
};

}  // namespace engine
