// A sphere volume: `center` in the object's local space and `radius` scaled by the largest axis of the
// object's lossy scale, as the host scales spheres.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center() const { return m_center; }
    void setCenter(const Vector3& center);
    float radius() const { return m_radius; }
    // A negative radius is refused with a logged error (the radius is kept).
    void setRadius(float radius);

protected:
    WorldShape ComputeShape() const override;

private:
    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
};

}  // namespace engine
