// A particle effect tinted by one colour: the burst around the character when its colour changes.
// The character creates one from its template and sets Color before playing it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace Tolvane {

class ColorControlParticleSystem : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;   // editor; element 0 is the root played

    engine::Color Color() const { return m_color; }
    // Every effect's colour over lifetime becomes a random blend between white and value.
    void SetColor(const engine::Color& value);
    // Plays particles[0] with its children.
    void Play();

private:
    engine::Color m_color;
};

}  // namespace Tolvane
