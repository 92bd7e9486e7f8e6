// The particle step of the frame.
#include "engine/particles/ParticleSystemManager.h"

#include "engine/core/Runtime.h"

namespace engine {

void ParticleSystemManager::LateUpdate(Runtime& runtime) {
    const float scaled = runtime.time().deltaTime;
    const float unscaled = runtime.time().unscaledDeltaTime;
    // A stop action can deactivate its object inside this loop, so Unregister may be called while
    // ForEach is still iterating.
    m_systems.ForEach([=](ParticleSystem& p) {
        if (p.isActiveAndEnabled()) p.Advance(p.main().useUnscaledTime ? unscaled : scaled);
    });
}

}  // namespace engine
