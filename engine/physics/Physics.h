// Class-level physics access as gameplay code writes it (Physics::Raycast, Physics::setGravity...),
// forwarding to the current runtime's PhysicsWorld, which is added on first use.
#pragma once

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Gives gameplay code static calls that hold no state of their own: each one looks up the current
// world and passes its arguments on unchanged. What the functions add is the default arguments.
// Ray queries default to unlimited distance and kDefaultRaycastLayers, overlap queries to
// kAllLayers, and both leave triggers to the world's own setting.
class Physics {
public:
    static Vector3 gravity() { return PhysicsWorld::Current().gravity(); }
    static void setGravity(const Vector3& g) { PhysicsWorld::Current().setGravity(g); }
    static bool queriesHitTriggers() { return PhysicsWorld::Current().queriesHitTriggers(); }
    // Affects queries that pass UseGlobal, which is the default here; Collide accepts triggers
    // whatever this is set to.
    static void setQueriesHitTriggers(bool hit) { PhysicsWorld::Current().setQueriesHitTriggers(hit); }
    // The ray and overlap queries below already sync first, so a collider moved just before a
    // query is found without calling this.
    static void SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

    // Returns the nearest hit; `hit` keeps its old value when nothing is struck.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers);
    }
    // Hits come back sorted from nearest to farthest, and the list is empty for a zero direction
    // or a negative distance.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    }
    // The list is in the order the broad phase visits colliders, not by distance, and holds plain
    // pointers that do not keep the colliders alive.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return PhysicsWorld::Current().OverlapSphere(position, radius, layerMask, triggers);
    }
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = IdentityRotation(),
                                             int layerMask = kAllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return PhysicsWorld::Current().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
    }
};

}  // namespace engine
