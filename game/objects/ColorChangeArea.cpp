// A colour gate: coloured from the level's palette, lit by the obstacle manager, and announcing its slot on
// every entry of the character (the listeners decide what a repeated pass means).
#include "game/objects/ColorChangeArea.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/objects/ColorCollection.h"
#include "game/objects/PalettePreset.h"

namespace Tolvane {

void ColorChangeArea::ConfigureFake(const LevelDesign::Element& element) {
    m_colorIndex = element.colorIndex;
    SetColor(ColorCollection::ReturnColor(element.colorIndex));
}

void ColorChangeArea::Configure(const LevelDesign::Element& element, const std::array<ColorPreset, 3>& palette) {
    m_colorIndex = element.colorIndex;
    SetColor(ColorCollection::ReturnColor(PalettePreset(element.colorIndex, palette)));
}

void ColorChangeArea::Initialise() {
    if (m_circle) m_circle->Play();
}

void ColorChangeArea::SetColor(const engine::Color& value) {
    if (value == m_color) return;
    m_color = value;
    for (const auto& effect : {m_circle, m_dust, m_pulse})
        if (effect) effect->main().startColor = value;
    if (m_aura) {
        // The aura is a soft glow: it keeps the transparency it was authored with.
        engine::Color tinted = value;
        tinted.a = m_aura->main().startColor.color.a;
        m_aura->main().startColor = tinted;
    }
    if (auto* panel = m_panel.get()) {
        engine::MaterialPropertyBlock block;
        panel->GetPropertyBlock(block);
        engine::Color tinted = value;
        tinted.a = panel->sharedMaterial() ? panel->sharedMaterial()->GetColor("_Color").a : 0.45f;
        block.SetColor("_Color", tinted);
        panel->SetPropertyBlock(block);
    }
}

void ColorChangeArea::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (m_pulse) m_pulse->Play();
    onColorChanged(m_colorIndex, transform().position());
}

}  // namespace Tolvane
