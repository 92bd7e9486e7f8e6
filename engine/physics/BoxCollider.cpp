// Box collider parameters and its world-space oriented box.
#include "engine/physics/BoxCollider.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void BoxCollider::setCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void BoxCollider::setSize(const Vector3& size) {
    // Written as a negated test so that NaN, which fails every comparison, is refused as well.
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) {
        Debug::LogError("BoxCollider - size must not be negative, not (" + std::to_string(size.x) + ", " +
                        std::to_string(size.y) + ", " + std::to_string(size.z) + ") (on '" + gameObject().name() +
                        "')");
        return;
    }
    m_size = size;
    ShapeChanged();
}

WorldShape BoxCollider::ComputeShape() const {
    const Transform& t = transform();
    // The box is described by half extents: a size of 2 under a scale of 3 gives 3. The centre
    // goes through the full transform, while rotation alone supplies the axes.
    return WorldShape::Box(t.TransformPoint(m_center), glm::mat3_cast(t.rotation()), m_size * t.lossyScale() * 0.5f);
}

}  // namespace engine
