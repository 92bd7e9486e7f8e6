// A hook into a virtual camera's pipeline: a component on the camera's object that adjusts the state after
// a stage (Body: position, Aim: orientation, Noise: corrections). Content uses it for constraints such as
// holding the camera on a fixed x.
#pragma once

#include <cstdint>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace engine {

class VirtualCamera;

class CameraExtension : public Component {
public:
    // Called for every stage of every update of the camera while this component is enabled.
    virtual void PostPipelineStage(VirtualCamera& camera, CameraStage stage, CameraState& state, float deltaTime) = 0;
};

}  // namespace engine
