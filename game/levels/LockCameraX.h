// A virtual-camera extension that, at the camera's body stage, forces the camera's raw x position to
// m_XPosition. On a level template's camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "game/levels/EditorValues.h"

namespace Tolvane {

// The camera layer (engine/camera) has no extension hook yet: ApplyBodyStage is what its body stage
// calls on this component once it offers one.
class LockCameraX : public engine::Component {
public:
    // rawPosition.x = m_XPosition.
    void ApplyBodyStage(engine::Vector3& rawPosition) const { rawPosition.x = m_XPosition; }

private:
    friend struct EditorValues<LockCameraX>;

    float m_XPosition = 10.0f;
};

}  // namespace Tolvane
