// Holds a virtual camera on a fixed x at its body stage.
#include "game/levels/LockCameraX.h"

namespace Tolvane {

void LockCameraX::PostPipelineStage(engine::VirtualCamera& /*camera*/, engine::CameraStage stage,
                                    engine::CameraState& state, float /*deltaTime*/) {
    if (stage == engine::CameraStage::Body) state.rawPosition.x = m_XPosition;
}

}  // namespace Tolvane
