// Small value types of the physics layer: force modes, body constraints, query options and ray hits.
// Shared by Rigidbody, the colliders, PhysicsWorld and the game code that pushes bodies or casts rays.
#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;

// How AddForce/AddTorque read their vector (values as the host numbers them).
enum class ForceMode : int32_t {
    Force = 0,           // newtons, over one physics step, divided by mass
    Impulse = 1,         // newton-seconds, at once, divided by mass
    VelocityChange = 2,  // metres per second, at once, mass ignored
    Acceleration = 5,    // metres per second squared, over one physics step, mass ignored
};

// Freezes world-space motion per axis; a bit set (values as the host numbers them).
enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

// Whether a query sees trigger colliders: UseGlobal follows PhysicsWorld::queriesHitTriggers().
enum class QueryTriggerInteraction : int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Layer masks: bit n selects GameObject layer n. Layer 2 is the host's "Ignore Raycast" layer.
inline constexpr int kAllLayers = ~0;
inline constexpr int kIgnoreRaycastLayer = 1 << 2;
inline constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;

// The nearest surface a ray met. `collider` reads empty once that collider is destroyed.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
};

}  // namespace engine
