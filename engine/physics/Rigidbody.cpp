// Rigidbody settings, pose access, gathered forces and sleep state.
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Holds a body's settings and gathers the pushes made on it until the physics step uses them. The
// force methods convert local vectors or off-centre pushes into a world force and torque, then
// pass both to Accumulate, which sorts them by mode and wakes the body. Pose calls go straight to
// the transform, whereas MovePosition and MoveRotation only store a target. Centre-of-mass queries
// go through the world the body is registered with.
bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
}  // namespace

void Rigidbody::OnEnable() { runtime().GetOrAddSystem<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
    if (m_world) m_world->Unregister(*this);
}

void Rigidbody::setMass(float mass) {
    // The negated test also refuses NaN, for which every comparison is false; infinity needs the
    // separate check.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Debug::LogError("Rigidbody - mass must be a positive number, not " + std::to_string(mass) + " (on '" +
                        gameObject().name() + "')");
        return;
    }
    m_mass = mass;
}

void Rigidbody::setDrag(float drag) { m_drag = drag < 0.0f ? 0.0f : drag; }
void Rigidbody::setAngularDrag(float drag) { m_angularDrag = drag < 0.0f ? 0.0f : drag; }

void Rigidbody::setIsKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    WakeUp();
}

void Rigidbody::setVelocity(const Vector3& v) {
    m_velocity = v;
    // Setting a zero velocity leaves a sleeping body asleep.
    if (!IsZero(v)) WakeUp();
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    m_angularVelocity = w;
    if (!IsZero(w)) WakeUp();
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::setPosition(const Vector3& p) {
    transform().setPosition(p);
    WakeUp();
}
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setRotation(const Quaternion& q) {
    transform().setRotation(q);
    WakeUp();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Without a world there are no attached colliders to weigh, so the transform's position stands
    // in.
    if (!m_world) return position();
    Vector3 com;
    glm::mat3 inertia;
    m_world->MassProperties(*this, com, inertia);
    return com;
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Linear velocity plus spin times lever arm. Spinning at (0, 2, 0), a point 3 m along x from
    // the centre of mass gains (0, 0, -6).
    return m_velocity + glm::cross(m_angularVelocity, worldPoint - worldCenterOfMass());
}

void Rigidbody::MovePosition(const Vector3& position) {
    m_movePosition = position;
    WakeUp();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    m_moveRotation = glm::normalize(rotation);
    WakeUp();
}

void Rigidbody::Accumulate(const Vector3& force, const Vector3& torque, ForceMode mode) {
    // A zero push returns before WakeUp, so calling this every frame with nothing to add does not
    // keep the body awake.
    if (m_isKinematic || (IsZero(force) && IsZero(torque))) return;
    switch (mode) {
        // Each mode has its own sums because they differ in whether mass and step length apply.
        // Repeated calls in one mode add up.
        case ForceMode::Force:
            m_force += force;
            m_torque += torque;
            break;
        case ForceMode::Acceleration:
            m_acceleration += force;
            m_angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            m_impulse += force;
            m_angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            m_velocityChange += force;
            m_angularVelocityChange += torque;
            break;
    }
    WakeUp();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) { Accumulate(force, Vector3(0.0f), mode); }
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    Accumulate(rotation() * force, Vector3(0.0f), mode);
}
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) { Accumulate(Vector3(0.0f), torque, mode); }
void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    Accumulate(Vector3(0.0f), rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (m_isKinematic) return;
    // The torque is lever arm cross force, so a push through the centre of mass causes no spin.
    Accumulate(force, glm::cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (m_isKinematic) return;
    const Vector3 com = worldCenterOfMass();
    // Distance to the nearest point of the body, so a large body is reached by its near side.
    Vector3 nearest = com;
    // The centre of mass is the starting candidate, so a body without colliders still has a
    // distance to test.
    float distance = glm::length(com - explosionPosition);
    for (Collider* c : m_colliders) {
        const Vector3 p = c->ClosestPoint(explosionPosition);
        const float d = glm::length(p - explosionPosition);
        if (d < distance) {
            distance = d;
            nearest = p;
        }
    }
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // With force 100, radius 5 and distance 2, the strength is 100 * (1 - 0.4) = 60. The range
    // check above keeps the factor from going negative.
    const float strength = explosionRadius > 0.0f ? explosionForce * (1.0f - distance / explosionRadius) : explosionForce;
    // Direction runs to the centre of mass, but the push is applied at the nearest point, so an
    // off-centre blast also turns the body.
    Vector3 direction = com - (explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f));
    const float len = glm::length(direction);
    // An explosion exactly at the centre of mass has no direction, and dividing by its length
    // would give NaN; up is used instead.
    direction = len > 1e-6f ? direction / len : kVectorUp;
    AddForceAtPosition(direction * strength, nearest, mode);
}

void Rigidbody::Sleep() {
    m_sleeping = true;
    m_velocity = Vector3(0.0f);
    m_angularVelocity = Vector3(0.0f);
}

void Rigidbody::WakeUp() {
    m_sleeping = false;
    // The still time restarts too, so time spent at rest before waking does not count towards the
    // next sleep.
    m_stillTime = 0.0f;
}

}  // namespace engine
