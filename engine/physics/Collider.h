// The base of every collider component: a solid or trigger volume that follows its object's transform
// (position, rotation, lossy scale). A collider belongs to the nearest Rigidbody on its object or an
// ancestor (attachedRigidbody()); without one it is static. Colliders join the runtime's PhysicsWorld
// when enabled on an active object and leave it when disabled, deactivated or destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"
#include "engine/render/Mesh.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool trigger) { m_isTrigger = trigger; }

    // Surface response, combined by averaging the two sides: Coulomb friction (default 0.6) and bounce
    // (0 none .. 1 full, default 0). A negative value is refused with a logged error.
    float friction() const { return m_friction; }
    void setFriction(float friction);
    float bounciness() const { return m_bounciness; }
    void setBounciness(float bounciness);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned bounds of the volume as the transform stands now.
    Bounds bounds() const;
    // The point of the volume nearest to `position` (position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    // The world-space volume as the transform stands now.
    WorldShape worldShape() const { return ComputeShape(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual WorldShape ComputeShape() const = 0;
    // Subclasses call this when their shape parameters change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool m_isTrigger = false;
    float m_friction = 0.6f;
    float m_bounciness = 0.0f;
    // Set by the world while registered; the world clears them before this component can go.
    PhysicsWorld* m_world = nullptr;
    Rigidbody* m_body = nullptr;
    int m_proxy = -1;
};

}  // namespace engine
