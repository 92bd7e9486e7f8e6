// The colour-change burst: each effect's colour over lifetime is a random blend between white and the
// colour, so the burst reads as the new colour with light sparks in it.
#include "game/objects/ColorControlParticleSystem.h"

#include "engine/particles/ParticleSystem.h"

namespace Tolvane {

void ColorControlParticleSystem::SetColor(const engine::Color& value) {
    m_color = value;
    for (const auto& effect : particles) {
        if (!effect) continue;
        auto& module = effect->colorOverLifetime();
        module.enabled = true;
        module.color = engine::MinMaxGradient(engine::Color::White(), value);
    }
}

void ColorControlParticleSystem::Play() {
    if (!particles.empty() && particles[0]) particles[0]->Play(true);
}

}  // namespace Tolvane
