// The camera rig's frame system: knows every enabled virtual camera in the order they were enabled (or
// prioritized) and runs every CameraBrain after LateUpdate. Cameras and brains add themselves when
// enabled; Runtime::Current().GetOrAddSystem<CameraSystem>() finds it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class CameraBrain;
class VirtualCamera;

class CameraSystem final : public RuntimeSystem {
public:
    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);
    void Prioritize(VirtualCamera& camera);
    void Register(CameraBrain& brain);
    void Unregister(CameraBrain& brain);

    // The camera that should be live: highest priority, ties to the most recently enabled or prioritized.
    VirtualCamera* Choose() const;
    // Every enabled camera, in enable order (a copy: updating a camera may enable or disable others).
    std::vector<Ref<VirtualCamera>> Cameras() const;

    void LateUpdate(Runtime& runtime) override;

private:
    struct Entry {
        Ref<VirtualCamera> camera;
        uint64_t sequence;
    };
    std::vector<Entry> m_cameras;
    uint64_t m_sequence = 0;
    ComponentRegistry<CameraBrain> m_brains;
};

}  // namespace engine
