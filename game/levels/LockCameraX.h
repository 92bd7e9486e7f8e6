// A virtual-camera extension that, at the camera's body stage, forces the camera's raw x position to
// m_XPosition. On a level template's camera.
#pragma once

#include "engine/camera/CameraExtension.h"
#include "engine/core/MathTypes.h"
#include "game/levels/EditorValues.h"

namespace Tolvane {

class LockCameraX : public engine::CameraExtension {
public:
    // The camera rig calls this after each stage; only the body stage is touched, so the aim that follows
    // already looks from the locked position.
    void PostPipelineStage(engine::VirtualCamera& camera, engine::CameraStage stage, engine::CameraState& state,
                           float deltaTime) override;

private:
    friend struct EditorValues<LockCameraX>;

    float m_XPosition = 10.0f;
};

}  // namespace Tolvane
