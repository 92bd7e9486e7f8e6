// An oriented box volume: `center` and `size` in the object's local space, turned by its rotation and
// stretched by its lossy scale. The game's blocks, gates, zones and the character's contact volume.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return m_center; }
    void setCenter(const Vector3& center);
    Vector3 size() const { return m_size; }
    // Negative components are refused with a logged error (the size is kept).
    void setSize(const Vector3& size);

protected:
    WorldShape ComputeShape() const override;

private:
    Vector3 m_center{0.0f};
    Vector3 m_size{1.0f};
};

}  // namespace engine
