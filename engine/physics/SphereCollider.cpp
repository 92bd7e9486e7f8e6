// Sphere collider parameters and its world-space sphere.
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Stores a local centre and radius, reports each accepted change through ShapeChanged, and builds
// the world sphere from the transform on request.
void SphereCollider::setCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void SphereCollider::setRadius(float radius) {
    // Negated so that NaN is refused as well; zero is allowed.
    if (!(radius >= 0.0f)) {
        Debug::LogError("SphereCollider - radius must not be negative, not " + std::to_string(radius) + " (on '" +
                        gameObject().name() + "')");
        return;
    }
    m_radius = radius;
    ShapeChanged();
}

WorldShape SphereCollider::ComputeShape() const {
    const Transform& t = transform();
    // Absolute values keep mirrored objects from getting a negative radius: scale (1, -3, 2) with
    // radius 0.5 gives 1.5.
    const Vector3 s = glm::abs(t.lossyScale());
    return WorldShape::Sphere(t.TransformPoint(m_center), m_radius * std::max(s.x, std::max(s.y, s.z)));
}

}  // namespace engine
