// One physics step: kinematic moves and dynamic velocities, contacts, positions, sleep, then trigger pairs.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Advances the world by one step in a fixed order. Moved static colliders are refreshed first,
// then PrepareBodies hands every body to the solver with its new velocity, CollideBodies adds the
// contacts, and after solving IntegratePositions writes velocities and poses back. Trigger pairs
// come last, so they reflect the final poses. The phases are tied together by m_solverIndex, the
// body's place in the solver for this step, and by m_solvesContacts, which records whether it was
// awake or kinematic when the step began.
constexpr float kContactMargin = 0.02f;   // speculative reach beyond the motion of one step (m)
constexpr float kTimeToSleep = 0.4f;      // seconds below the sleep threshold before a body sleeps

Vector3 LinearMask(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

glm::mat3 AngularMask(RigidbodyConstraints c) {
    glm::mat3 m(1.0f);
    if (HasConstraint(c, RigidbodyConstraints::FreezeRotationX)) m[0][0] = 0.0f;
    if (HasConstraint(c, RigidbodyConstraints::FreezeRotationY)) m[1][1] = 0.0f;
    if (HasConstraint(c, RigidbodyConstraints::FreezeRotationZ)) m[2][2] = 0.0f;
    return m;
}

// The angular velocity that turns `from` into `to` in `dt`.
Vector3 AngularVelocityBetween(const Quaternion& from, const Quaternion& to, float dt) {
    Quaternion d = to * glm::inverse(from);
    // d and -d are the same rotation; the one with positive w takes the short way round.
    if (d.w < 0.0f) d = -d;
    const Vector3 axis(d.x, d.y, d.z);
    const float s = glm::length(axis);
    if (s < 1e-7f) return Vector3(0.0f);
    // A quarter turn has s = d.w = 0.7071, so the angle is 1.5708; over dt = 0.5 that is 3.1416
    // rad/s.
    const float angle = 2.0f * std::atan2(s, d.w);
    return axis / s * (angle / dt);
}

// How far beyond its volume a body looks for contacts this step.
float Margin(const Vector3& velocity, float dt) { return kContactMargin + glm::length(velocity) * dt; }
}  // namespace

void PhysicsWorld::Simulate(float dt) {
    if (!(dt > 0.0f)) return;
    // Static colliders moved by their transforms since the last step.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        Slot& s = m_slots[i];
        // Colliders with a body are skipped here because PrepareBodies refreshes them with a
        // margin.
        if (!s.collider || s.collider->m_body) continue;
        if (s.collider->transform().localToWorldMatrix() == s.matrix) continue;
        const Aabb before = s.shape.Bounds();
        Refresh(s, static_cast<int>(i), 0.0f);
        // The union covers the old and the new place, so a body that rested on the collider wakes
        // as well as one it has moved into.
        WakeAround(before.Union(s.shape.Bounds()));
    }
    PrepareBodies(dt);
    CollideBodies(dt);
    m_solver.Solve(dt, m_velocityIterations, m_positionIterations);
    IntegratePositions(dt);
    FindTriggerPairs();
}

void PhysicsWorld::PrepareBodies(float dt) {
    m_solver.Reset();
    for (Rigidbody* b : m_bodies) {
        Transform& t = b->transform();
        Vector3 pos = t.position();
        Quaternion rot = t.rotation();
        // The comparison is exact, which is why the stored pose is always read back from the
        // transform after writing.
        const bool movedOutside = b->m_hasLastPose && (pos != b->m_lastPosition || rot != b->m_lastRotation);
        // Without an earlier pose the body counts as not having moved, so its first step gives a
        // kinematic body no velocity.
        const Vector3 fromPos = b->m_hasLastPose ? b->m_lastPosition : pos;
        const Quaternion fromRot = b->m_hasLastPose ? b->m_lastRotation : rot;
        if (b->m_movePosition || b->m_moveRotation) {
            if (b->m_movePosition) pos = *b->m_movePosition;
            if (b->m_moveRotation) rot = *b->m_moveRotation;
            t.SetPositionAndRotation(pos, rot);
            pos = t.position();
            rot = t.rotation();
            b->m_movePosition.reset();
            b->m_moveRotation.reset();
        } else if (movedOutside && !b->m_isKinematic) {
            b->WakeUp();
        }
        b->m_hasLastPose = true;
        b->m_lastPosition = pos;
        b->m_lastRotation = rot;

        SolverBody sb;
        if (b->m_isKinematic) {
            // The velocity comes from the change of pose, whether by a queued move or directly
            // through the transform: 0.1 m in 0.02 s is 5 m/s. Contacts use it to push dynamic
            // bodies along.
            b->m_kinematicVelocity = (pos - fromPos) / dt;
            b->m_kinematicAngularVelocity = AngularVelocityBetween(fromRot, rot, dt);
            sb.velocity = b->m_kinematicVelocity;
            sb.angularVelocity = b->m_kinematicAngularVelocity;
        }
        // Gravity adds g * dt to the speed later in this step, hence up to g * dt * dt of extra
        // travel: about 0.004 m for 9.81 and dt = 0.02.
        const float margin = b->m_isKinematic ? Margin(b->m_kinematicVelocity, dt)
                                              : Margin(b->m_velocity, dt) + glm::length(m_gravity) * dt * dt;
        for (Collider* c : b->m_colliders) Refresh(slot(c->m_proxy), c->m_proxy, margin);

        if (b->m_isKinematic) {
            // The angular velocity turns the body about its transform position, so contact arms
            // must be measured from there. Inverse mass stays zero, and contacts cannot push it.
            sb.centerOfMass = pos;
            b->m_solvesContacts = true;
        } else {
            glm::mat3 inertia;
            BodyMass(*b, true, sb.centerOfMass, inertia);
            // Kept in the body's own axes so that IntegratePositions can find the transform
            // position again from the moved centre of mass.
            b->m_localCenterOfMass = glm::inverse(rot) * (sb.centerOfMass - pos);
            const glm::mat3 mask = AngularMask(b->m_constraints);
            b->m_inertia = inertia;
            // Masking on both sides clears the row and the column of a frozen axis, so no torque
            // turns the body about it.
            b->m_inverseInertia = mask * glm::inverse(inertia) * mask;
            sb.linearMask = LinearMask(b->m_constraints);
            // A sleeping body goes in with zero inverse mass and acts as a fixed obstacle until a
            // contact wakes it.
            b->m_solvesContacts = !b->m_sleeping;
            if (!b->m_sleeping) {
                IntegrateVelocities(*b, dt);
                sb.velocity = b->m_velocity;
                sb.angularVelocity = b->m_angularVelocity;
                sb.inverseMass = 1.0f / b->m_mass;
                sb.inverseInertia = b->m_inverseInertia;
            }
        }
        // Cleared for every body after use, so a force lasts one step and must be added again for
        // the next.
        b->m_force = b->m_acceleration = b->m_impulse = b->m_velocityChange = Vector3(0.0f);
        b->m_torque = b->m_angularAcceleration = b->m_angularImpulse = b->m_angularVelocityChange = Vector3(0.0f);
        b->m_solverIndex = m_solver.AddBody(sb);
    }
}

void PhysicsWorld::IntegrateVelocities(Rigidbody& b, float dt) {
    const float invMass = 1.0f / b.m_mass;
    Vector3 v = b.m_velocity;
    Vector3 w = b.m_angularVelocity;
    if (b.m_useGravity) v += m_gravity * dt;
    // Forces and accelerations are scaled by dt, impulses and velocity changes are not. With mass
    // 2 and dt = 0.02, a force of 10 adds 0.1 m/s and an impulse of 10 adds 5 m/s.
    v += (b.m_force * invMass + b.m_acceleration) * dt + b.m_impulse * invMass + b.m_velocityChange;
    w += b.m_inverseInertia * (b.m_torque * dt + b.m_angularImpulse) + b.m_angularAcceleration * dt +
         b.m_angularVelocityChange;
    // Dividing keeps strong drag from reversing the motion: drag 1000 at dt = 0.02 leaves 1/21 of
    // the speed, while 1 - drag * dt would give -19.
    v *= 1.0f / (1.0f + b.m_drag * dt);
    w *= 1.0f / (1.0f + b.m_angularDrag * dt);
    const float speed = glm::length(w);
    if (speed > b.m_maxAngularVelocity) w *= b.m_maxAngularVelocity / speed;
    b.m_velocity = v * LinearMask(b.m_constraints);
    b.m_angularVelocity = AngularMask(b.m_constraints) * w;
}

void PhysicsWorld::CollideBodies(float dt) {
    ContactManifold manifold;
    for (Rigidbody* b : m_bodies) {
        if (!b->m_solvesContacts) continue;
        // The reference stays valid through the loop because bodies are added to the solver in
        // PrepareBodies and not here.
        const SolverBody& self = m_solver.body(b->m_solverIndex);
        const float selfMargin = Margin(self.velocity, dt);
        // Resting bodies must not keep waking each other, so a dynamic body has to exceed its
        // sleep threshold; for a kinematic one any motion counts.
        const bool selfMoving = b->m_isKinematic
                                    ? glm::dot(self.velocity, self.velocity) + glm::dot(self.angularVelocity, self.angularVelocity) > 0.0f
                                    : 0.5f * (glm::dot(self.velocity, self.velocity) +
                                              glm::dot(self.angularVelocity, self.angularVelocity)) > b->m_sleepThreshold;
        for (Collider* c : b->m_colliders) {
            if (c->m_isTrigger) continue;
            const int selfId = c->m_proxy;
            const WorldShape& shape = slot(selfId).shape;
            // These bounds still include the margin from PrepareBodies, so the query reaches
            // shapes that could be met within this step.
            m_broadPhase.Query(m_broadPhase.bounds(selfId), [&](int otherId) {
                const Slot& o = slot(otherId);
                Collider* oc = o.collider;
                if (oc == c || oc->m_isTrigger) return;
                Rigidbody* ob = oc->m_body;
                if (ob == b) return;
                // With awake bodies at ids 3 and 7, the query of 3 adds the pair and that of 7
                // skips it. If 3 sleeps it makes no query, so 7 must take the pair.
                if (ob && ob->m_solvesContacts && otherId < selfId) return;   // that side's query takes the pair
                if (b->m_isKinematic && (!ob || ob->m_isKinematic)) return;    // nothing dynamic in the pair
                const float margin = selfMargin + (ob ? Margin(m_solver.body(ob->m_solverIndex).velocity, dt) : 0.0f);
                if (engine::GenerateContacts(shape, o.shape, margin, manifold) == 0) return;
                if (ob && !ob->m_isKinematic && ob->m_sleeping && selfMoving) {
                    ob->WakeUp();
                    SolverBody& other = m_solver.body(ob->m_solverIndex);
                    // The mass is restored before AddManifold, which computes the effective masses
                    // of the new contact from it. m_solvesContacts stays false, so the woken body
                    // does not start a query of its own.
                    other.inverseMass = 1.0f / ob->m_mass;
                    other.inverseInertia = ob->m_inverseInertia;
                }
                // Index 0 stands in for a collider without a body. Friction and bounciness are
                // averaged: 0.4 and 0.6 give 0.5.
                m_solver.AddManifold(b->m_solverIndex, ob ? ob->m_solverIndex : 0, manifold,
                                     0.5f * (c->m_friction + oc->m_friction), 0.5f * (c->m_bounciness + oc->m_bounciness),
                                     dt);
            });
        }
    }
}

void PhysicsWorld::IntegratePositions(float dt) {
    for (Rigidbody* b : m_bodies) {
        if (b->m_isKinematic || b->m_sleeping) continue;
        const SolverBody& sb = m_solver.body(b->m_solverIndex);
        if (!b->m_solvesContacts) {
            // Woken by a contact during this step: it starts moving at the next one.
            continue;
        }
        b->m_velocity = sb.velocity;
        b->m_angularVelocity = sb.angularVelocity;
        // Pseudo-velocity moves the body out of penetration here but is left out of m_velocity, so
        // the correction adds no speed to the next step.
        const Vector3 com = sb.centerOfMass + (sb.velocity + sb.pseudoVelocity) * dt;
        const Vector3 w = sb.angularVelocity + sb.pseudoAngularVelocity;
        Quaternion q = b->m_lastRotation;
        // A first-order step of the rotation, q + dt/2 * w * q. It lengthens the quaternion
        // slightly, so it is normalized each time.
        q = glm::normalize(q + (Quaternion(0.0f, w.x, w.y, w.z) * q) * (0.5f * dt));
        Transform& t = b->transform();
        // The centre of mass is what moves in a straight line; the transform position follows from
        // it and the new rotation.
        t.SetPositionAndRotation(com - q * b->m_localCenterOfMass, q);
        b->m_lastPosition = t.position();
        b->m_lastRotation = t.rotation();

        // Energy per unit of mass, so one threshold suits light and heavy bodies alike.
        const float energy = 0.5f * glm::dot(b->m_velocity, b->m_velocity) +
                             0.5f * glm::dot(b->m_angularVelocity, b->m_inertia * b->m_angularVelocity) / b->m_mass;
        if (energy < b->m_sleepThreshold) {
            // The time must build up without a break, since one step above the threshold resets
            // it. At dt = 0.02 a body sleeps after about 20 quiet steps.
            b->m_stillTime += dt;
            if (b->m_stillTime >= kTimeToSleep) b->Sleep();
        } else {
            b->m_stillTime = 0.0f;
        }
    }
}

void PhysicsWorld::FindTriggerPairs() {
    // Every moving volume is brought to its new place before any of them is compared.
    for (Rigidbody* b : m_bodies)
        for (Collider* c : b->m_colliders) Refresh(slot(c->m_proxy), c->m_proxy, 0.0f);
    // Touch calls between BeginStep and EndStep report the pairs that overlap in this step.
    m_triggers.BeginStep();
    for (Rigidbody* b : m_bodies) {
        for (Collider* c : b->m_colliders) {
            const int selfId = c->m_proxy;
            const Slot& s = slot(selfId);
            const Aabb box = s.shape.Bounds();
            m_broadPhase.Query(box, [&](int otherId) {
                const Slot& o = slot(otherId);
                Collider* oc = o.collider;
                if (oc == c || (!c->m_isTrigger && !oc->m_isTrigger)) return;
                Rigidbody* ob = oc->m_body;
                if (ob == b) return;
                // Colliders without a body make no query, so a pair with one of them must be taken
                // here whatever the ids are.
                if (ob && otherId < selfId) return;   // both sides query: the lower id takes the pair
                if (Overlaps(s.shape, o.shape)) m_triggers.Touch(*c, *oc);
            });
        }
    }
    m_triggers.EndStep();
}

}  // namespace engine
