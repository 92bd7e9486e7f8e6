// Sequential-impulse contact solver for one physics step. Velocities are solved with friction and
// restitution; penetration is removed through separate pseudo-velocities that move bodies without adding
// kinetic energy, so resting bodies do not jitter or bounce. Body 0 is the immovable world.
// Used by PhysicsWorld::Simulate.
#pragma once

#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/physics/ContactGeneration.h"

namespace engine {

struct SolverBody {
    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};
    Vector3 pseudoVelocity{0.0f};          // position correction only; never kept as motion
    Vector3 pseudoAngularVelocity{0.0f};
    Vector3 centerOfMass{0.0f};
    float inverseMass = 0.0f;
    Vector3 linearMask{1.0f};              // 0 on frozen world axes
    glm::mat3 inverseInertia{0.0f};        // world space, frozen axes already removed
};

class ContactSolver {
public:
    void Reset();
    // Returns the body's index for AddManifold (index 0, the world, always exists).
    int AddBody(const SolverBody& body);
    SolverBody& body(int index) { return m_bodies[static_cast<size_t>(index)]; }
    // `friction` is the Coulomb coefficient, `restitution` the bounce (0..1) of the pair.
    void AddManifold(int bodyA, int bodyB, const ContactManifold& manifold, float friction, float restitution,
                     float dt);
    void Solve(float dt, int velocityIterations, int positionIterations);
    size_t contactCount() const { return m_contacts.size(); }

private:
    struct Contact {
        int a = 0;
        int b = 0;
        Vector3 normal{0.0f};
        Vector3 tangent[2];
        Vector3 ra{0.0f};
        Vector3 rb{0.0f};
        float separation = 0.0f;
        float normalMass = 0.0f;
        float tangentMass[2] = {0.0f, 0.0f};
        float targetVelocity = 0.0f;   // the least normal approach speed allowed (restitution or gap)
        float friction = 0.0f;
        float normalImpulse = 0.0f;
        float tangentImpulse[2] = {0.0f, 0.0f};
        float pseudoImpulse = 0.0f;
    };

    float EffectiveMass(const Contact& c, const Vector3& direction) const;
    void ApplyImpulse(const Contact& c, const Vector3& impulse);
    void ApplyPseudoImpulse(const Contact& c, const Vector3& impulse);

    std::vector<SolverBody> m_bodies;
    std::vector<Contact> m_contacts;
};

}  // namespace engine
