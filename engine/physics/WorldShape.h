// A collider's shape placed in world space (an oriented box or a sphere) with its axis-aligned bounds,
// and the exact tests on it: overlap, closest point, ray. Used by PhysicsWorld, the contact generator
// and the colliders' own bounds().
#pragma once

#include <glm/mat3x3.hpp>

#include "engine/core/MathTypes.h"

namespace engine {

struct Aabb {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    Aabb Expanded(float margin) const { return {min - Vector3(margin), max + Vector3(margin)}; }
    Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

struct WorldShape {
    enum class Kind : uint8_t { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 center{0.0f};
    glm::mat3 axes{1.0f};   // columns: the box's unit axes in world space (identity for a sphere)
    Vector3 half{0.0f};     // box half-extents along `axes`; a sphere keeps its radius in x

    static WorldShape Box(const Vector3& center, const glm::mat3& axes, const Vector3& half) {
        return {Kind::Box, center, axes, glm::abs(half)};
    }
    static WorldShape Sphere(const Vector3& center, float radius) {
        return {Kind::Sphere, center, glm::mat3(1.0f), Vector3(radius < 0.0f ? -radius : radius, 0.0f, 0.0f)};
    }

    float radius() const { return half.x; }
    float Volume() const;
    Aabb Bounds() const;
    // The point of the solid nearest to `p` (p itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const;
};

// True when the two solids touch or intersect.
bool Overlaps(const WorldShape& a, const WorldShape& b);

// The first entry of the ray into the solid within maxDistance; a ray that starts inside does not hit,
// as the host's rays do not. `direction` must be a unit vector.
bool RaycastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& normal);

}  // namespace engine
