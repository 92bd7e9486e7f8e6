// A crowd unit standing on the road: touched by the character it reports its palette slot and value, then
// shrinks into it and goes. Placed and configured by the obstacle manager; the character listens.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"
#include "game/levels/LevelDesign.h"
#include "game/levels/LevelInfo.h"

namespace engine {
class Collider;
class GameObject;
class Renderer;
}  // namespace engine

namespace Tolvane {

class ColoredUnit : public engine::Component {
public:
    // Palette slot, value. Raised once per unit, before it starts to disappear.
    static inline engine::Event<int, float> onUnitCollide;

    static constexpr const char* COLOR = "_Color";

    // The pattern-authoring tool's variant: the element's slot is taken as a preset index directly.
    virtual void ConfigureFake(const LevelDesign::Element& element);
    // Init(element.colorIndex, palette): stores the slot and tints the active renderer through a
    // per-renderer override of "_Color" with the colour of palette[slot] + colorPaletteIndex × 3.
    virtual void Configure(const LevelDesign::Element& element, float dist,
                           const std::array<ColorPreset, 3>& palette);

    float value() const { return m_value; }
    int colorIndex() const { return m_colorIndex; }
    bool collided() const { return m_collided; }

protected:
    // Value from GameConfig.game.baseUnitValue; shows the model of the active model set.
    void Awake() override;
    // Tag "Player" only, once: raise onUnitCollide, then Disapear towards the touching collider.
    void OnTriggerEnter(engine::Collider& other) override;

    // Moves to target + forward × 0.5 + up × 0.5 and squashes over 0.15 s; then destroys the object
    // (a moving unit only deactivates it).
    virtual void Disapear(engine::Transform& target);
    // The move and squash of Disapear; at the end the object is destroyed, or only deactivated.
    void ShrinkInto(engine::Transform& target, bool destroyAtEnd);
    void Init(int colorIndex, const std::array<ColorPreset, 3>& palette);
    // `m_renderer`: the renderer of the active model set.
    engine::Renderer* renderer() const;

    friend struct EditorValues<ColoredUnit>;

    engine::Ref<engine::GameObject> m_baseModel;
    engine::Ref<engine::GameObject> m_ABModel;
    engine::Ref<engine::Renderer> m_baseRenderer;
    engine::Ref<engine::Renderer> m_abRenderer;
    float m_value = 100.0f;
    bool m_collided = false;
    int32_t m_colorIndex = 0;
};

}  // namespace Tolvane
