// Contact manifolds between two world-space shapes: the normal from the first to the second and up to
// eight points with their separations (negative when penetrating). Pairs closer than `margin` but not yet
// touching also produce points, so that the solver can stop a fast body before it passes through.
// Used by PhysicsWorld for every solid (non-trigger) pair its broad phase finds.
#pragma once

#include "engine/physics/WorldShape.h"

namespace engine {

struct ContactPoint {
    Vector3 position{0.0f};
    float separation = 0.0f;
};

struct ContactManifold {
    static constexpr int kMaxPoints = 8;
    Vector3 normal{0.0f, 1.0f, 0.0f};   // unit, from shape A towards shape B
    ContactPoint points[kMaxPoints];
    int count = 0;
};

// Fills `out` and returns its point count (0 when the shapes are farther apart than `margin`).
int GenerateContacts(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out);

}  // namespace engine
