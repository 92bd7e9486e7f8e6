// The physics of one runtime, as a RuntimeSystem. At every physics step (after the components'
// FixedUpdate) it applies kinematic moves, integrates dynamic bodies, resolves their contacts, finds the
// trigger pairs that overlap afterwards and then reports OnTriggerEnter/Stay/Exit from a buffer
// (TriggerTracker.h says who receives them). A pair reports only if at least one collider is a trigger and
// at least one side has a rigidbody; solid pairs collide only if at least one side is dynamic.
// Deactivating, disabling or destroying a collider drops its pairs without Exit; enabling it again gives
// a fresh Enter at the next step.
//
// Colliders and bodies register themselves (PhysicsWorld::Current() adds the system on first use).
// Static colliders cost a matrix comparison per step; they enter the broad phase again only when moved.
// Queries (Raycast, OverlapSphere, OverlapBox) first bring every collider up to date with its transform.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public RuntimeSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current runtime's world, added on first use.
    static PhysicsWorld& Current();

    Vector3 gravity() const { return m_gravity; }
    void setGravity(const Vector3& g) { m_gravity = g; }
    // Whether queries with QueryTriggerInteraction::UseGlobal see triggers (default true).
    bool queriesHitTriggers() const { return m_queriesHitTriggers; }
    void setQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }
    int velocityIterations() const { return m_velocityIterations; }   // default 8
    void setVelocityIterations(int n) { m_velocityIterations = n < 1 ? 1 : n; }

    // --- the frame -------------------------------------------------------------------------------------
    void FixedStep(Runtime& runtime) override;
    void ObjectTearingDown(GameObject& object) override;
    // One simulation step of `step` seconds, without FixedUpdate; its trigger messages wait in the buffer
    // until DispatchTriggerMessages().
    void Simulate(float step);
    void DispatchTriggerMessages() { m_triggers.Dispatch(); }
    // Brings every collider's world volume up to date with its transform now.
    void SyncTransforms();

    // --- queries ---------------------------------------------------------------------------------------
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Vector3& origin, const Vector3& direction,
                 float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       int layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching the volume, in no promised order. The pointers are valid until objects are
    // destroyed; keep a Ref<Collider> to hold one longer.
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& orientation = IdentityRotation(), int layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    size_t colliderCount() const { return m_broadPhase.proxyCount(); }
    size_t bodyCount() const { return m_bodies.size(); }
    size_t triggerPairCount() const { return m_triggers.pairCount(); }
    size_t lastContactCount() const { return m_solver.contactCount(); }

    // --- registration (colliders and bodies call these from OnEnable/OnDisable) --------------------------
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void ColliderChanged(Collider& collider);
    // Mass properties of a body as its colliders stand now: centre of mass and world inertia tensor.
    void MassProperties(const Rigidbody& body, Vector3& centerOfMass, glm::mat3& inertia) const;

private:
    struct Slot {
        Collider* collider = nullptr;   // null when the slot is free
        WorldShape shape;
        Matrix4x4 matrix{0.0f};         // the transform matrix the shape was computed from
    };

    Slot& slot(int id) { return m_slots[static_cast<size_t>(id)]; }
    const Slot& slot(int id) const { return m_slots[static_cast<size_t>(id)]; }
    // Mass properties from the volumes kept in the slots (fromSlots) or from the transforms now.
    void BodyMass(const Rigidbody& body, bool fromSlots, Vector3& centerOfMass, glm::mat3& inertia) const;
    Rigidbody* FindBody(const Collider& c) const;
    void Attach(Collider& c, Rigidbody* body);
    void Reattach(Collider& c);
    void Refresh(Slot& s, int id, float margin);
    void WakeAround(const Aabb& box);
    void PrepareBodies(float dt);
    void IntegrateVelocities(Rigidbody& body, float dt);
    void CollideBodies(float dt);
    void IntegratePositions(float dt);
    void FindTriggerPairs();
    bool Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const;

    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    bool m_queriesHitTriggers = true;
    int m_velocityIterations = 8;
    int m_positionIterations = 3;

    BroadPhase m_broadPhase;
    std::vector<Slot> m_slots;   // by proxy id
    std::vector<Rigidbody*> m_bodies;
    ContactSolver m_solver;
    TriggerTracker m_triggers;
};

}  // namespace engine
