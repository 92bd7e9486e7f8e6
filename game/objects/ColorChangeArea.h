// A colour gate across the road: entering it gives the character the gate's palette slot and lights the next
// gate. Placed and configured by the obstacle manager; the character, the obstacle manager and the water
// listen to onColorChanged.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"
#include "game/levels/LevelDesign.h"
#include "game/levels/LevelInfo.h"

namespace engine {
class Collider;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace Tolvane {

class ColorChangeArea : public engine::Component {
public:
    // Palette slot, gate position. Raised on every entry; a gate keeps no record of having been passed.
    static inline engine::Event<int, engine::Vector3> onColorChanged;

    // The pattern-authoring tool's variant (and the editor validation hook): slot used as a preset index.
    void ConfigureFake(const LevelDesign::Element& element);
    // m_colorIndex = element.colorIndex; Color = the colour of palette[slot] + colorPaletteIndex × 3.
    void Configure(const LevelDesign::Element& element, const std::array<ColorPreset, 3>& palette);
    // Plays m_circle: the gate lights up.
    void Initialise();

    engine::Color Color() const { return m_color; }
    // Ignores an unchanged value; tints circle, dust and pulse, and the aura and the panel keeping their own alpha.
    void SetColor(const engine::Color& value);
    int colorIndex() const { return m_colorIndex; }

protected:
    // Tag "Player": play m_pulse, raise onColorChanged.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend struct EditorValues<ColorChangeArea>;

    int32_t m_colorIndex = 0;
    engine::Color m_mainColor;   // editor value the code never reads
    engine::Ref<engine::ParticleSystem> m_circle;
    engine::Ref<engine::ParticleSystem> m_dust;
    engine::Ref<engine::ParticleSystem> m_aura;
    engine::Ref<engine::ParticleSystem> m_pulse;
    engine::Color m_color;
    // The translucent sheet between the posts that shows the gate's colour from afar; it keeps the alpha it
    // was authored with.
    engine::Ref<engine::Renderer> m_panel;
};

}  // namespace Tolvane
