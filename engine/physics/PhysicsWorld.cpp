// PhysicsWorld: registration of colliders and bodies, keeping world volumes in step with transforms,
// and mass properties. The step itself is in PhysicsStep.cpp, the queries in PhysicsQueries.cpp.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Keeps each collider's world volume in a slot indexed by its broad-phase id, and links colliders
// to the nearest registered body above them. Registration fills the slot, attaches the collider
// and wakes sleeping bodies nearby, while unregistration undoes this. When a transform moves,
// SyncTransforms or ColliderChanged recomputes the volume, stores the matrix it came from and
// updates the broad phase. A fixed step simulates first and dispatches trigger messages
// afterwards, so handlers run once the simulation is complete.
PhysicsWorld::PhysicsWorld() { m_solver.Reset(); }

PhysicsWorld::~PhysicsWorld() {
    // The runtime tears every component down before its systems, so this only matters for a world
    // destroyed on its own: nothing may keep pointing at it.
    for (Slot& s : m_slots)
        if (s.collider) {
            s.collider->m_world = nullptr;
            s.collider->m_body = nullptr;
            s.collider->m_proxy = -1;
        }
    for (Rigidbody* b : m_bodies) {
        b->m_world = nullptr;
        b->m_colliders.clear();
    }
}

PhysicsWorld& PhysicsWorld::Current() { return Runtime::Current().GetOrAddSystem<PhysicsWorld>(); }

void PhysicsWorld::FixedStep(Runtime& runtime) {
    Simulate(runtime.time().fixedDeltaTime);
    DispatchTriggerMessages();
}

void PhysicsWorld::ObjectTearingDown(GameObject& object) {
    // Components leave in OnDisable; this catches anything that would still be registered.
    for (const auto& c : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->m_world == this)
            Unregister(*collider);
        else if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->m_world == this)
            Unregister(*body);
    }
}

// Starts at the collider's own object and climbs, so the nearest body wins. A body not registered
// here is skipped, and the collider then belongs to the next registered body above it, or to none.
Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Rigidbody* b = t->gameObject().GetComponent<Rigidbody>(); b && b->m_world == this) return b;
    return nullptr;
}

void PhysicsWorld::Attach(Collider& c, Rigidbody* body) {
    // Attaching to the same body again must stop here, or the collider would be listed twice and
    // its volume counted twice in the mass properties.
    if (c.m_body == body) return;
    if (c.m_body) std::erase(c.m_body->m_colliders, &c);
    c.m_body = body;
    if (body) {
        body->m_colliders.push_back(&c);
        body->WakeUp();
    }
}

void PhysicsWorld::Reattach(Collider& c) { Attach(c, FindBody(c)); }

void PhysicsWorld::Register(Collider& c) {
    if (c.m_world == this) return;
    const WorldShape shape = c.ComputeShape();
    const int id = m_broadPhase.Insert(shape.Bounds());
    // Ids serve as indices, so the vector grows to reach a new one. Resizing can move the slots,
    // which is why the reference is taken only afterwards.
    if (static_cast<size_t>(id) >= m_slots.size()) m_slots.resize(static_cast<size_t>(id) + 1);
    Slot& s = slot(id);
    s.collider = &c;
    s.shape = shape;
    s.matrix = c.transform().localToWorldMatrix();
    c.m_world = this;
    c.m_proxy = id;
    c.m_body = nullptr;
    Attach(c, FindBody(c));
    WakeAround(shape.Bounds());
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.m_world != this) return;
    m_triggers.Forget(c);
    Attach(c, nullptr);
    // Copied before the slot is cleared, as the wake-up below still needs it. The proxy must also
    // be gone by then, because WakeAround dereferences the collider of each slot it finds.
    const Aabb box = slot(c.m_proxy).shape.Bounds();
    m_broadPhase.Remove(c.m_proxy);
    slot(c.m_proxy) = Slot{};
    c.m_world = nullptr;
    c.m_proxy = -1;
    WakeAround(box);   // whatever rested on it falls
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.m_world == this) return;
    b.m_world = this;
    b.m_index = m_bodies.size();
    b.m_hasLastPose = false;
    b.m_colliders.clear();
    m_bodies.push_back(&b);
    // Reattach searches upwards from each collider, so this body takes over colliders held by a
    // body higher up but not those with a nearer registered body of their own.
    for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->m_world == this) Reattach(*c);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (b.m_world != this) return;
    // Moved out because Reattach may edit the body's list, which would break the loop below.
    std::vector<Collider*> colliders = std::move(b.m_colliders);
    b.m_colliders.clear();
    // Swap and pop: the last body fills the gap and takes over its index, so removal needs no
    // search. With bodies 0 to 4, removing 1 moves body 4 to index 1.
    m_bodies[b.m_index] = m_bodies.back();
    m_bodies[b.m_index]->m_index = b.m_index;
    m_bodies.pop_back();
    // Cleared before the colliders are reattached, so that FindBody passes over this body and
    // finds the next one up.
    b.m_world = nullptr;
    for (Collider* c : colliders) {
        c->m_body = nullptr;
        Reattach(*c);
    }
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (c.m_world != this) return;
    Slot& s = slot(c.m_proxy);
    const Aabb before = s.shape.Bounds();
    Refresh(s, c.m_proxy, 0.0f);
    // The union covers both places: bodies that rested on the old volume and bodies the new one
    // reaches.
    WakeAround(before.Union(s.shape.Bounds()));
}

void PhysicsWorld::Refresh(Slot& s, int id, float margin) {
    s.shape = s.collider->ComputeShape();
    s.matrix = s.collider->transform().localToWorldMatrix();
    m_broadPhase.Update(id, s.shape.Bounds().Expanded(margin));
}

void PhysicsWorld::WakeAround(const Aabb& box) {
    m_broadPhase.Query(box.Expanded(0.01f), [this](int id) {
        if (Rigidbody* b = slot(id).collider->m_body; b && b->m_sleeping) b->WakeUp();
    });
}

void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        Slot& s = m_slots[i];
        if (!s.collider || s.collider->transform().localToWorldMatrix() == s.matrix) continue;
        const Aabb before = s.shape.Bounds();
        Refresh(s, static_cast<int>(i), 0.0f);
        // Only a collider without a body wakes its surroundings when its transform has moved.
        if (!s.collider->m_body) WakeAround(before.Union(s.shape.Bounds()));
    }
}

namespace {
template <typename ShapeOf>
void AccumulateMass(const Rigidbody& body, float mass, const std::vector<Collider*>& colliders, ShapeOf shapeOf,
                    Vector3& com, glm::mat3& inertia) {
    float volume = 0.0f;
    Vector3 weighted(0.0f);
    for (const Collider* c : colliders) {
        if (c->isTrigger()) continue;
        const WorldShape s = shapeOf(*c);
        const float v = s.Volume();
        volume += v;
        weighted += s.center * v;
    }
    // Reached with no solid colliders or with volumes near zero; written as a negation so that NaN
    // ends here too, before the division.
    if (!(volume > 1e-9f)) {
        com = body.transform().position();
        inertia = glm::mat3(mass / 6.0f);   // a unit cube's
        return;
    }
    com = weighted / volume;
    inertia = glm::mat3(0.0f);
    for (const Collider* c : colliders) {
        if (c->isTrigger()) continue;
        const WorldShape s = shapeOf(*c);
        // Mass is shared by volume: 6 kg over volumes 1 and 2 gives 2 kg and 4 kg.
        const float m = mass * s.Volume() / volume;
        glm::mat3 local(0.0f);
        if (s.kind == WorldShape::Kind::Sphere) {
            local = glm::mat3(0.4f * m * s.radius() * s.radius());
        } else {
            const Vector3 h2 = s.half * s.half;
            // Solid box about its own centre, from half extents. A unit cube has halves of 0.5,
            // giving m * (0.25 + 0.25) / 3 = m / 6, the same value as the fallback above.
            const glm::mat3 diag(Vector3(h2.y + h2.z, 0, 0) * (m / 3.0f), Vector3(0, h2.x + h2.z, 0) * (m / 3.0f),
                                 Vector3(0, 0, h2.x + h2.y) * (m / 3.0f));
            local = s.axes * diag * glm::transpose(s.axes);
        }
        const Vector3 d = s.center - com;
        // Parallel axis theorem: moves each tensor from the shape's own centre to the common
        // centre of mass before summing.
        inertia += local + m * (glm::mat3(glm::dot(d, d)) - glm::outerProduct(d, d));
    }
    inertia += glm::mat3(mass * 1e-5f);   // keeps thin or point-like bodies invertible
}
}  // namespace

void PhysicsWorld::BodyMass(const Rigidbody& body, bool fromSlots, Vector3& centerOfMass, glm::mat3& inertia) const {
    // Slot volumes date from the last refresh; the other branch asks each collider for its volume
    // now.
    if (fromSlots)
        AccumulateMass(body, body.m_mass, body.m_colliders, [this](const Collider& c) { return slot(c.m_proxy).shape; },
                       centerOfMass, inertia);
    else
        AccumulateMass(body, body.m_mass, body.m_colliders, [](const Collider& c) { return c.worldShape(); },
                       centerOfMass, inertia);
}

void PhysicsWorld::MassProperties(const Rigidbody& body, Vector3& centerOfMass, glm::mat3& inertia) const {
    BodyMass(body, false, centerOfMass, inertia);
}

}  // namespace engine
