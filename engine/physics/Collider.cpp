// Collider registration with the world, surface settings and world-space views of the volume.
#include "engine/physics/Collider.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::OnEnable() { runtime().GetOrAddSystem<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (m_world) m_world->Unregister(*this);
}

void Collider::ShapeChanged() {
    // An unregistered collider has no world to tell, so its parameters can be set freely before it
    // is enabled.
    if (m_world) m_world->ColliderChanged(*this);
}

void Collider::setFriction(float friction) {
    // The negated test also refuses NaN.
    if (!(friction >= 0.0f)) {
        Debug::LogError("Collider - friction must be 0 or more, not " + std::to_string(friction) + " (on '" +
                        gameObject().name() + "')");
        return;
    }
    m_friction = friction;
}

void Collider::setBounciness(float bounciness) {
    if (!(bounciness >= 0.0f)) {
        Debug::LogError("Collider - bounciness must be 0 or more, not " + std::to_string(bounciness) + " (on '" +
                        gameObject().name() + "')");
        return;
    }
    m_bounciness = bounciness;
}

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the body cached by the world is the answer, and null there means static.
    // Otherwise the hierarchy is searched, so a disabled collider can still name its body.
    if (m_world) return m_body;
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    const Aabb box = ComputeShape().Bounds();
    // Bounds takes a centre and half extents: an axis from 1 to 5 gives centre 3 and extent 2.
    return Bounds{(box.min + box.max) * 0.5f, (box.max - box.min) * 0.5f};
}

Vector3 Collider::ClosestPoint(const Vector3& position) const { return ComputeShape().ClosestPoint(position); }

}  // namespace engine
