// The drawn road of a level: a RoadMesh swept along the object's own spline with the road's cross-section
// (asphalt between white kerbs, darker sides) and vertex colours, kept in step with the spline as the level
// grows it. On the level template's road object, beside the spline.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/track/RoadMesh.h"

namespace Tolvane::Content {

class RoadSurface : public engine::Component {
public:
    const RoadMesh* roadMesh() const { return m_roadMesh.get(); }

protected:
    // Builds the road mesh over the spline on this object (there must be one) and listens to its changes.
    void Awake() override;
    // A change of the spline is rebuilt once per frame and handed to the mesh filter.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Publish();

    std::unique_ptr<RoadMesh> m_roadMesh;
    engine::Subscription m_changed;
    bool m_dirty = false;
};

}  // namespace Tolvane::Content
