// A standing crowd unit: tinted from the level's palette, reports itself once to the character and then
// shrinks into it. MovingColoredUnit reuses all of this and only changes how the unit goes away.
#include "game/objects/ColoredUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/ApplicationManager.h"
#include "game/core/CheatCanvas.h"
#include "game/objects/ColorCollection.h"
#include "game/objects/PalettePreset.h"

namespace Tolvane {

// Carries a standing unit from setup to its end. Awake takes the value from the game config and
// shows one of two models; Configure then stores the slot and tints the renderer of the active
// set. The first touch by the player raises onUnitCollide with slot and value, then calls the
// virtual Disapear, which runs ShrinkInto. A subclass can therefore change how the unit leaves
// without touching the collision rule.
void ColoredUnit::Awake() {
    m_value = ApplicationManager::config().game.baseUnitValue;
    const bool swapped = CheatCanvas::modelSwapActive();
    if (m_baseModel) m_baseModel->SetActive(!swapped);
    if (m_ABModel) m_ABModel->SetActive(swapped);
}

// Asks for the swap state on every call, whereas Awake applies it to the models once, so the tint
// reaches the visible model only while that state stays the same. May return null, which callers
// check.
engine::Renderer* ColoredUnit::renderer() const {
    return CheatCanvas::modelSwapActive() ? m_abRenderer.get() : m_baseRenderer.get();
}

void ColoredUnit::ConfigureFake(const LevelDesign::Element& element) {
    m_colorIndex = element.colorIndex;
    if (engine::Renderer* r = renderer()) {
        engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        block.SetColor(COLOR, ColorCollection::ReturnColor(element.colorIndex));
        r->SetPropertyBlock(block);
    }
}

void ColoredUnit::Configure(const LevelDesign::Element& element, float /*dist*/,
                            const std::array<ColorPreset, 3>& palette) {
    Init(element.colorIndex, palette);
}

void ColoredUnit::Init(int colorIndex, const std::array<ColorPreset, 3>& palette) {
    m_colorIndex = colorIndex;
    // The slot is stored unmapped for the collision event; only the tint goes through the palette.
    // A palette entry of value 2 with colorPaletteIndex 1 gives preset 2 + 1 × 3 = 5.
    const engine::Color color = ColorCollection::ReturnColor(PalettePreset(colorIndex, palette));
    if (engine::Renderer* r = renderer()) {
        engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        block.SetColor(COLOR, color);
        r->SetPropertyBlock(block);
    }
}

void ColoredUnit::OnTriggerEnter(engine::Collider& other) {
    if (m_collided || !other.CompareTag("Player")) return;
    // Set before the event and the tween, so further contacts during the 0.15 s shrink report
    // nothing.
    m_collided = true;
    onUnitCollide(m_colorIndex, m_value);
    Disapear(other.transform());
}

void ColoredUnit::Disapear(engine::Transform& target) { ShrinkInto(target, true); }

void ColoredUnit::ShrinkInto(engine::Transform& target, bool destroyAtEnd) {
    engine::Transform& self = transform();
    // Computed once at contact, so the unit heads for where the target was then and does not
    // follow it.
    const engine::Vector3 end = target.position() + self.forward() * 0.5f + self.up() * 0.5f;
    engine::Tweens::Move(self, end, 0.15f);
    // Width and depth are halved but height goes to a fixed 0.2: a scale of (1, 1, 1) ends at
    // (0.5, 0.2, 0.5).
    const engine::Vector3 scale = self.localScale();
    engine::Tweens::Scale(self, engine::Vector3(scale.x * 0.5f, 0.2f, scale.z * 0.5f), 0.15f)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([this, destroyAtEnd] {
            if (destroyAtEnd)
                engine::Destroy(gameObject());
            else
                gameObject().SetActive(false);
        });
}

}  // namespace Tolvane
