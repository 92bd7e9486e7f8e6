// A rigid body: makes the colliders on its object and its children move as one. Dynamic bodies fall under
// the world's gravity, take forces and collide; kinematic bodies move only where they are put (MovePosition,
// MoveRotation or their transform) and push dynamic bodies out of the way. The pose is the transform's:
// the world reads it at every physics step and writes it back for dynamic bodies.
// Mass and inertia come from the attached solid colliders (spread by volume).
#pragma once

#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    float mass() const { return m_mass; }
    void setMass(float mass);                 // must be > 0; anything else is refused with a logged error
    float drag() const { return m_drag; }     // linear damping per second, default 0
    void setDrag(float drag);
    float angularDrag() const { return m_angularDrag; }   // default 0.05
    void setAngularDrag(float drag);
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool use) { m_useGravity = use; }
    bool isKinematic() const { return m_isKinematic; }
    void setIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void setConstraints(RigidbodyConstraints constraints) { m_constraints = constraints; }

    Vector3 velocity() const { return m_velocity; }
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const { return m_angularVelocity; }   // radians per second, world axes
    void setAngularVelocity(const Vector3& w);
    float maxAngularVelocity() const { return m_maxAngularVelocity; }   // radians per second, default 7
    void setMaxAngularVelocity(float w) { m_maxAngularVelocity = w < 0.0f ? 0.0f : w; }
    // Mass-normalised kinetic energy below which a body may fall asleep, default 0.005.
    float sleepThreshold() const { return m_sleepThreshold; }
    void setSleepThreshold(float e) { m_sleepThreshold = e < 0.0f ? 0.0f : e; }

    // The pose, read from and written to the transform at once.
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 worldCenterOfMass() const;
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Moves to the pose at the next physics step (a kinematic body carries what it touches along).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Forces are gathered and applied at the next physics step; kinematic bodies ignore them.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`, full strength at the centre and fading linearly to nothing at
    // `explosionRadius` (measured to the nearest point of the body's colliders; radius 0 means no fade and
    // no limit). `upwardsModifier` lowers the centre by that much for the direction only, lifting bodies.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const { return m_sleeping; }
    void Sleep();
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Accumulate(const Vector3& force, const Vector3& torque, ForceMode mode);

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    Vector3 m_velocity{0.0f};
    Vector3 m_angularVelocity{0.0f};
    float m_maxAngularVelocity = 7.0f;
    float m_sleepThreshold = 0.005f;

    // Gathered until the next step: force-like (scaled by the step) and impulse-like parts.
    Vector3 m_force{0.0f};
    Vector3 m_acceleration{0.0f};
    Vector3 m_impulse{0.0f};
    Vector3 m_velocityChange{0.0f};
    Vector3 m_torque{0.0f};
    Vector3 m_angularAcceleration{0.0f};
    Vector3 m_angularImpulse{0.0f};
    Vector3 m_angularVelocityChange{0.0f};
    std::optional<Vector3> m_movePosition;
    std::optional<Quaternion> m_moveRotation;

    bool m_sleeping = false;
    float m_stillTime = 0.0f;

    // Kept by the world while registered.
    PhysicsWorld* m_world = nullptr;
    std::vector<Collider*> m_colliders;
    size_t m_index = 0;
    bool m_hasLastPose = false;
    Vector3 m_lastPosition{0.0f};
    Quaternion m_lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Per-step working values.
    int m_solverIndex = 0;
    bool m_solvesContacts = false;
    Vector3 m_localCenterOfMass{0.0f};
    glm::mat3 m_inertia{1.0f};
    glm::mat3 m_inverseInertia{1.0f};
    Vector3 m_kinematicVelocity{0.0f};
    Vector3 m_kinematicAngularVelocity{0.0f};
};

}  // namespace engine
