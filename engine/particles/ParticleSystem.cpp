// Playback, emission and simulation of particle effects.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/particles/ParticleSystemManager.h"

namespace engine {

namespace {
constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};
// Rate steps of 1/60 s must add up to whole particles (ten a second is ten after sixty frames).
constexpr double kCountEpsilon = 1e-6;
// Life at or below this counts as over. EmitOne stores no particle whose start lifetime is this
// short, so the division by startLifetime in Advance never meets zero.
constexpr float kLifeEpsilon = 1e-5f;

float Draw(RandomState& r) { return r.NextFloatInclusive(); }

// Rejection sampling: draws a point in the cube from -1 to 1 and keeps it if it lies in the ball,
// which about 52% of draws do. After 32 misses the centre is returned, so the loop is bounded.
Vector3 InsideUnitSphere(RandomState& r) {
    for (int i = 0; i < 32; ++i) {
        // Braces evaluate their items from left to right, so x, y and z take their draws in a
        // fixed order and a seed repeats the same point.
        const Vector3 p{Draw(r) * 2.0f - 1.0f, Draw(r) * 2.0f - 1.0f, Draw(r) * 2.0f - 1.0f};
        if (Vec3::SqrMagnitude(p) <= 1.0f) return p;
    }
    return Vector3{0.0f};
}

Vector2 InsideUnitCircle(RandomState& r) {
    for (int i = 0; i < 32; ++i) {
        const Vector2 p{Draw(r) * 2.0f - 1.0f, Draw(r) * 2.0f - 1.0f};
        if (Vec2::SqrMagnitude(p) <= 1.0f) return p;
    }
    return Vector2{0.0f};
}

// A starting point and direction in the effect's local space.
void Sample(const ShapeModule& shape, RandomState& r, Vector3& position, Vector3& direction) {
    if (!shape.enabled) {
        position = Vector3{0.0f};
        direction = kVectorForward;
        return;
    }
    switch (shape.shapeType) {
        case ParticleSystemShapeType::Sphere: {
            const Vector3 p = InsideUnitSphere(r);
            position = p * shape.radius;
            // A draw at the very centre has no outward direction to normalise, so it goes up
            // instead.
            direction = Vec3::SqrMagnitude(p) > 1e-10f ? Vec3::Normalized(p) : kVectorUp;
            return;
        }
        case ParticleSystemShapeType::Cone: {
            // The further from the axis a particle starts, the more it leans out, up to `angle` at the rim.
            const Vector2 d = InsideUnitCircle(r);
            // The clamp stops short of 90 degrees, where the tangent grows without bound. At 25
            // degrees spread is about 0.466: a particle on the rim leans 25 degrees, one halfway
            // out about 13.
            const float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            position = Vector3{d.x * shape.radius, d.y * shape.radius, 0.0f};
            direction = Vec3::Normalized(Vector3{d.x * spread, d.y * spread, 1.0f});
            return;
        }
        case ParticleSystemShapeType::Box:
            position = Vector3{(Draw(r) - 0.5f) * shape.scale.x, (Draw(r) - 0.5f) * shape.scale.y, (Draw(r) - 0.5f) * shape.scale.z};
            direction = kVectorForward;
            return;
        case ParticleSystemShapeType::Edge:
            position = Vector3{(Draw(r) * 2.0f - 1.0f) * shape.radius, 0.0f, 0.0f};
            direction = kVectorUp;
            return;
    }
}
}  // namespace

void ParticleSystem::Awake() {
    // A seed given through setRandomSeed before waking survives, because that call clears
    // m_autoSeed.
    if (m_autoSeed) m_random.Seed(static_cast<uint32_t>(Random::Range(0, INT_MAX)));
}

void ParticleSystem::OnEnable() {
    runtime().GetOrAddSystem<ParticleSystemManager>().Register(*this);
    // Starts this effect alone; a child effect goes through its own OnEnable and its own
    // playOnAwake.
    if (m_main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // Looks the manager up without creating one, so disabling also works when there is none.
    if (auto* manager = runtime().GetSystem<ParticleSystemManager>()) manager->Unregister(*this);
    // Must come before m_ending is reset below, because StopSelf sets that flag when the effect
    // was playing.
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
    m_ending = false;   // switched off, not finished: no stop action
}

void ParticleSystem::setRandomSeed(uint32_t seed) {
    m_autoSeed = false;
    m_random.Seed(seed);
}

// The const_cast lets isAlive share this lookup with Play, Stop and Clear; isAlive itself only
// reads through the pointers.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    // Inactive children are not part of the effect; an inactive effect still answers for itself.
    auto* self = const_cast<ParticleSystem*>(this);
    if (!withChildren || !gameObject().activeInHierarchy()) return {self};
    return gameObject().GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->PlaySelf();
}
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) p->StopSelf(behavior);
}
void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->m_particles.clear();
}

bool ParticleSystem::isAlive(bool withChildren) const {
    for (const ParticleSystem* p : Family(withChildren))
        if (p->m_isEmitting || !p->m_particles.empty()) return true;
    return false;
}

// A one-shot that has stopped emitting still counts as playing while its particles live, so Play
// does nothing then. After a Stop that kept the particles, Play starts a new cycle at once and
// cancels the pending stop action.
void ParticleSystem::PlaySelf() {
    if (m_isPlaying) return;
    m_isPlaying = true;
    m_isEmitting = true;
    m_ending = false;
    m_time = 0.0f;
    m_rateCarry = 0.0;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Set only if playback was running, so stopping an idle effect triggers no stop action. The
    // action itself runs from Finish, in a later Advance.
    if (m_isPlaying) m_ending = true;
    m_isPlaying = false;
    m_isEmitting = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

// Draws come in a fixed order: shape, randomValue, lifetime, speed, size, colour. Changing that
// order, or adding a draw, changes what a given seed produces. The cap is tested first, so a full
// effect uses up no draws.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(m_particles.size()) >= m_main.maxParticles) return;
    // Position in the cycle from 0 to 1 at which the start values are read: 2 s into a 5 s cycle
    // gives 0.4. A duration of zero or less reads every curve at 0.
    const float cycle = m_main.duration > 0.0f ? Mathf::Clamp01(m_time / m_main.duration) : 0.0f;
    Vector3 position, direction;
    Sample(m_shape, m_random, position, direction);
    Particle p;
    p.randomValue = Draw(m_random);
    p.startLifetime = std::max(0.0f, m_main.startLifetime.Evaluate(cycle, Draw(m_random)));
    p.remainingLifetime = p.startLifetime;
    const float speed = m_main.startSpeed.Evaluate(cycle, Draw(m_random));
    p.startSize = m_main.startSize.Evaluate(cycle, Draw(m_random));
    p.startColor = m_main.startColor.Evaluate(cycle, Draw(m_random));
    // World particles are converted once, at birth, and no longer follow the transform; local ones
    // are converted on each call to WorldPosition.
    if (m_main.simulationSpace == ParticleSystemSimulationSpace::World) {
        position = transform().TransformPoint(position);
        direction = transform().TransformDirection(direction);
    }
    p.position = position;
    p.velocity = direction * speed;
    // The over-lifetime values are applied at age 0 here because Advance emits after its ageing
    // pass, so a new particle would otherwise show its plain start values until the next step.
    p.size = p.startSize * (m_sizeOverLifetime.enabled ? m_sizeOverLifetime.size.Evaluate(0.0f, p.randomValue) : 1.0f);
    p.color = m_colorOverLifetime.enabled ? p.startColor * m_colorOverLifetime.color.Evaluate(0.0f, p.randomValue) : p.startColor;
    if (p.startLifetime > kLifeEpsilon) m_particles.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
    // Steps cover the cycle in half-open spans [from, to), so each burst falls in exactly one of them.
    for (const ParticleBurst& b : m_emission.bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

// Moves and ages the existing particles, then emits, then checks for the end. Particles born in
// this step therefore keep their full lifetime and emission position until the next one. With a
// zero or negative step nothing moves or emits, but Finish still runs, so a pending stop action
// can go through.
void ParticleSystem::Advance(float dt) {
    dt = std::max(0.0f, dt);
    if (dt > 0.0f) {
        Vector3 gravity = kGravity * m_main.gravityModifier;
        // Local velocities are in the effect's own axes, so world gravity is turned into them;
        // otherwise a rotated effect would fall sideways.
        if (m_main.simulationSpace == ParticleSystemSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
        for (Particle& p : m_particles) {
            p.remainingLifetime -= dt;
            // Velocity is updated before position, so the new speed already counts in this step;
            // swapping the lines changes every trajectory.
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= kLifeEpsilon; });
        for (Particle& p : m_particles) {
            // Age runs from 0 at birth to 1 at death: with 2 s left of 5 s it is 0.6.
            const float age = Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime);
            if (m_sizeOverLifetime.enabled) p.size = p.startSize * m_sizeOverLifetime.size.Evaluate(age, p.randomValue);
            if (m_colorOverLifetime.enabled) p.color = p.startColor * m_colorOverLifetime.color.Evaluate(age, p.randomValue);
        }
    }

    if (m_isEmitting && dt > 0.0f) {
        // The floor keeps the divisions and spans below valid for a duration of zero. The loop
        // makes at most 64 passes, so with the shortest cycle one step covers about 0.064 s and
        // the rest of dt is dropped.
        const float duration = std::max(m_main.duration, 1e-3f);
        float from = m_time;
        float remaining = dt;
        // A long step may cross the end of one or more cycles; each part emits in its own cycle.
        for (int guard = 0; remaining > 0.0f && m_isEmitting && guard < 64; ++guard) {
            // With a 5 s cycle at 4.9 s and a step of 0.3 s, the first pass covers 0.1 s and, if
            // looping, the second covers 0.2 s from the start.
            const float span = std::min(remaining, duration - from);
            const float to = from + span;
            if (m_emission.enabled) {
                // One draw is taken per pass, even for a constant rate, so a seeded effect repeats
                // exactly only when it is stepped the same way.
                const float rate = m_emission.rateOverTime.Evaluate(from / duration, Draw(m_random));
                m_rateCarry += static_cast<double>(std::max(0.0f, rate)) * span;
                const double whole = std::floor(m_rateCarry + kCountEpsilon);
                // The epsilon may round 0.9999999 up to a whole particle, which leaves a tiny
                // negative carry; it is held at zero.
                m_rateCarry = std::max(0.0, m_rateCarry - whole);
                // Set before emitting, because EmitOne reads the start curves at m_time.
                m_time = to;
                Emit(static_cast<int>(whole));
                EmitBursts(from, to);
            }
            remaining -= span;
            if (to >= duration - 1e-6f) {
                if (m_main.loop) {
                    from = 0.0f;
                } else {
                    // m_isPlaying stays true here; Finish clears it once the last particle has
                    // died.
                    m_isEmitting = false;
                    m_ending = true;
                }
            } else {
                from = to;
            }
            m_time = from;
        }
        // The loop left m_time at the start of the last span, so a finished one-shot is moved to
        // the end of its cycle.
        if (!m_isEmitting) m_time = duration;
    }
    Finish();
}

void ParticleSystem::Finish() {
    if (!m_isEmitting && m_isPlaying && m_particles.empty()) m_isPlaying = false;   // a one-shot has played out
    if (!m_ending || m_isPlaying || !m_particles.empty()) return;
    // Cleared before acting, so the stop action runs once per playback. Disable and Destroy affect
    // the whole game object, not just this component.
    m_ending = false;
    switch (m_main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject().SetActive(false); break;
        case ParticleSystemStopAction::Destroy: runtime().Destroy(gameObject()); break;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return m_main.simulationSpace == ParticleSystemSimulationSpace::Local ? transform().TransformPoint(p.position) : p.position;
}

}  // namespace engine
