// Steps every enabled ParticleSystem once a frame, after LateUpdate, on scaled frame time or, for effects
// that ask for it (main().useUnscaledTime), on real frame time. Effects add themselves when enabled;
// Runtime::Current().GetOrAddSystem<ParticleSystemManager>() finds it.
#pragma once

#include "engine/anim/ComponentRegistry.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

class ParticleSystemManager final : public RuntimeSystem {
public:
    void Register(ParticleSystem& system) { m_systems.Add(system); }
    void Unregister(ParticleSystem& system) { m_systems.Remove(system); }
    size_t systemCount() const { return m_systems.size(); }

    void LateUpdate(Runtime& runtime) override;

private:
    ComponentRegistry<ParticleSystem> m_systems;
};

}  // namespace engine
