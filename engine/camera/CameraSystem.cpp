// Virtual camera registry and the brain slot of the frame.
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"

namespace engine {

// Keeps a list of virtual cameras, each stamped from one rising counter, and picks the camera to
// show by priority, then by latest stamp. Registering and prioritizing both hand out a fresh
// stamp, so either makes a camera win ties. Brains sit in a separate registry, which the late
// update walks to run the active ones.
void CameraSystem::Register(VirtualCamera& camera) {
    Unregister(camera);
    m_cameras.push_back({Ref<VirtualCamera>(camera), ++m_sequence});
}

void CameraSystem::Unregister(VirtualCamera& camera) {
    // Entries whose camera is gone go too, so the list tidies itself whenever a camera registers
    // or unregisters.
    std::erase_if(m_cameras, [&](const Entry& e) { return !e.camera || e.camera.get() == &camera; });
}

void CameraSystem::Register(CameraBrain& brain) { m_brains.Add(brain); }
void CameraSystem::Unregister(CameraBrain& brain) { m_brains.Remove(brain); }

void CameraSystem::Prioritize(VirtualCamera& camera) {
    for (Entry& e : m_cameras)
        if (e.camera.get() == &camera) e.sequence = ++m_sequence;
}

VirtualCamera* CameraSystem::Choose() const {
    VirtualCamera* best = nullptr;
    uint64_t bestSequence = 0;
    for (const Entry& e : m_cameras) {
        VirtualCamera* c = e.camera.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // With (priority, stamp) pairs (10, 3), (10, 5) and (5, 9), the second wins: priority
        // decides first, and the stamp only breaks ties.
        if (!best || c->priority() > best->priority() || (c->priority() == best->priority() && e.sequence > bestSequence)) {
            best = c;
            bestSequence = e.sequence;
        }
    }
    return best;
}

std::vector<Ref<VirtualCamera>> CameraSystem::Cameras() const {
    std::vector<Ref<VirtualCamera>> out;
    for (const Entry& e : m_cameras)
        if (e.camera) out.push_back(e.camera);
    return out;
}

void CameraSystem::LateUpdate(Runtime& runtime) {
    const float scaled = runtime.time().deltaTime;
    const float unscaled = runtime.time().unscaledDeltaTime;
    m_brains.ForEach([&](CameraBrain& brain) {
        if (brain.isActiveAndEnabled()) brain.ManualUpdate(brain.ignoreTimeScale() ? unscaled : scaled);
    });
}

}  // namespace engine
