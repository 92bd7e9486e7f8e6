// The velocity and position passes of the contact solver.
#include "engine/physics/ContactSolver.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Turns contact manifolds into velocity changes by applying an impulse at one contact after
// another and repeating for the given number of iterations. Reset and AddBody fill the body list,
// AddManifold fixes the arms, effective masses and target speed of each contact, and Solve then
// changes the bodies, whose results are read back by index. Body velocities and inverse masses
// must be set before AddManifold, which measures them. Accumulated impulses start at zero for
// every new contact.
constexpr float kBounceThreshold = 2.0f;     // approach speed (m/s) below which contacts do not bounce
constexpr float kPenetrationSlop = 0.005f;   // depth left alone, so touching bodies keep touching
constexpr float kPositionCorrection = 0.4f;  // share of the remaining depth removed per step

// The branch keeps the vector handed to normalize well away from zero length: with |n.x| at most
// 0.57735, y and z together are still about 0.816 long or more. For n = (0, 1, 0) it gives t1 =
// (0, 0, -1) and t2 = (-1, 0, 0).
void Tangents(const Vector3& n, Vector3& t1, Vector3& t2) {
    t1 = std::abs(n.x) > 0.57735f ? Vector3(n.y, -n.x, 0.0f) : Vector3(0.0f, n.z, -n.y);
    t1 = glm::normalize(t1);
    t2 = glm::cross(n, t1);
}
}  // namespace

void ContactSolver::Reset() {
    m_bodies.clear();
    m_contacts.clear();
    // A default body has zero inverse mass and inertia, so impulses applied to index 0 move
    // nothing.
    m_bodies.emplace_back();   // the world
}

int ContactSolver::AddBody(const SolverBody& body) {
    if (m_bodies.empty()) Reset();
    m_bodies.push_back(body);
    return static_cast<int>(m_bodies.size() - 1);
}

// The impulse along unit `d` that changes the relative speed at the contact by 1 m/s. Two bodies
// of inverse mass 0.5 touching in line with their centres give k = 1, so a change of 3 m/s takes
// an impulse of 3.
float ContactSolver::EffectiveMass(const Contact& c, const Vector3& d) const {
    const SolverBody& A = m_bodies[static_cast<size_t>(c.a)];
    const SolverBody& B = m_bodies[static_cast<size_t>(c.b)];
    const Vector3 raXd = glm::cross(c.ra, d);
    const Vector3 rbXd = glm::cross(c.rb, d);
    const float k = A.inverseMass * glm::dot(A.linearMask * d, d) + B.inverseMass * glm::dot(B.linearMask * d, d) +
                    glm::dot(raXd, A.inverseInertia * raXd) + glm::dot(rbXd, B.inverseInertia * rbXd);
    // When neither body can move along `d`, k is zero; returning 0 instead of dividing makes the
    // contact apply no impulse.
    return k > 1e-12f ? 1.0f / k : 0.0f;
}

// `p` pushes B and its opposite pushes A, so momentum is kept between two free bodies.
void ContactSolver::ApplyImpulse(const Contact& c, const Vector3& p) {
    SolverBody& A = m_bodies[static_cast<size_t>(c.a)];
    SolverBody& B = m_bodies[static_cast<size_t>(c.b)];
    A.velocity -= A.linearMask * p * A.inverseMass;
    A.angularVelocity -= A.inverseInertia * glm::cross(c.ra, p);
    B.velocity += B.linearMask * p * B.inverseMass;
    B.angularVelocity += B.inverseInertia * glm::cross(c.rb, p);
}

void ContactSolver::ApplyPseudoImpulse(const Contact& c, const Vector3& p) {
    SolverBody& A = m_bodies[static_cast<size_t>(c.a)];
    SolverBody& B = m_bodies[static_cast<size_t>(c.b)];
    A.pseudoVelocity -= A.linearMask * p * A.inverseMass;
    A.pseudoAngularVelocity -= A.inverseInertia * glm::cross(c.ra, p);
    B.pseudoVelocity += B.linearMask * p * B.inverseMass;
    B.pseudoAngularVelocity += B.inverseInertia * glm::cross(c.rb, p);
}

void ContactSolver::AddManifold(int bodyA, int bodyB, const ContactManifold& m, float friction, float restitution,
                                float dt) {
    const SolverBody& A = m_bodies[static_cast<size_t>(bodyA)];
    const SolverBody& B = m_bodies[static_cast<size_t>(bodyB)];
    for (int i = 0; i < m.count; ++i) {
        Contact c;
        c.a = bodyA;
        c.b = bodyB;
        c.normal = m.normal;
        Tangents(c.normal, c.tangent[0], c.tangent[1]);
        c.ra = m.points[i].position - A.centerOfMass;
        c.rb = m.points[i].position - B.centerOfMass;
        c.separation = m.points[i].separation;
        c.friction = friction;
        c.normalMass = EffectiveMass(c, c.normal);
        c.tangentMass[0] = EffectiveMass(c, c.tangent[0]);
        c.tangentMass[1] = EffectiveMass(c, c.tangent[1]);
        const Vector3 rel = B.velocity + glm::cross(B.angularVelocity, c.rb) - A.velocity -
                            glm::cross(A.angularVelocity, c.ra);
        // Negative means approaching, as the normal points from A to B. The bounce uses this speed
        // from before solving: at -5 m/s and restitution 0.4 the target is 2 m/s apart, at -1 m/s
        // it is 0.
        const float vn = glm::dot(rel, c.normal);
        // A gap of 0.01 m with dt = 0.02 gives a target of -0.5 m/s, so only approach speed beyond
        // 0.5 is taken away.
        if (c.separation > 0.0f)
            c.targetVelocity = -c.separation / dt;   // may close the gap this step, not more
        else
            c.targetVelocity = vn < -kBounceThreshold ? -restitution * vn : 0.0f;
        m_contacts.push_back(c);
    }
}

void ContactSolver::Solve(float dt, int velocityIterations, int positionIterations) {
    for (int it = 0; it < velocityIterations; ++it) {
        for (Contact& c : m_contacts) {
            const SolverBody& A = m_bodies[static_cast<size_t>(c.a)];
            const SolverBody& B = m_bodies[static_cast<size_t>(c.b)];
            const Vector3 rel = B.velocity + glm::cross(B.angularVelocity, c.rb) - A.velocity -
                                glm::cross(A.angularVelocity, c.ra);
            // Friction first, bounded by the normal impulse found so far.
            const float limit = c.friction * c.normalImpulse;
            // The clamp is on the running total, so later iterations can take back friction given
            // earlier. `friction` must not be negative, or the clamp bounds would cross.
            for (int t = 0; t < 2; ++t) {
                const float vt = glm::dot(rel, c.tangent[t]);
                const float old = c.tangentImpulse[t];
                c.tangentImpulse[t] = std::clamp(old - vt * c.tangentMass[t], -limit, limit);
                ApplyImpulse(c, c.tangent[t] * (c.tangentImpulse[t] - old));
            }
            // Measured again because the friction impulses have just changed both bodies.
            const Vector3 rel2 = B.velocity + glm::cross(B.angularVelocity, c.rb) - A.velocity -
                                 glm::cross(A.angularVelocity, c.ra);
            const float vn = glm::dot(rel2, c.normal);
            const float old = c.normalImpulse;
            // Clamping the total, not the increment, lets an overshoot be undone while the contact
            // still never pulls: a total of 3 corrected by -5 becomes 0, and -3 is applied.
            c.normalImpulse = std::max(old + (c.targetVelocity - vn) * c.normalMass, 0.0f);
            ApplyImpulse(c, c.normal * (c.normalImpulse - old));
        }
    }
    for (int it = 0; it < positionIterations; ++it) {
        for (Contact& c : m_contacts) {
            const float depth = -c.separation - kPenetrationSlop;
            if (depth <= 0.0f) continue;
            const SolverBody& A = m_bodies[static_cast<size_t>(c.a)];
            const SolverBody& B = m_bodies[static_cast<size_t>(c.b)];
            const Vector3 rel = B.pseudoVelocity + glm::cross(B.pseudoAngularVelocity, c.rb) - A.pseudoVelocity -
                                glm::cross(A.pseudoAngularVelocity, c.ra);
            // A separation of -0.025 leaves a depth of 0.02; with dt = 0.02 the bias is 0.4 m/s,
            // which moves the pair 0.008 m apart in this step. The depth is not measured again, so
            // extra iterations converge on the same bias.
            const float bias = kPositionCorrection * depth / dt;
            const float old = c.pseudoImpulse;
            c.pseudoImpulse = std::max(old + (bias - glm::dot(rel, c.normal)) * c.normalMass, 0.0f);
            ApplyPseudoImpulse(c, c.normal * (c.pseudoImpulse - old));
        }
    }
}

}  // namespace engine
