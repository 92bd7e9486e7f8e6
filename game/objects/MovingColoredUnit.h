// A crowd unit that walks towards the character once the obstacle manager activates it, and is only
// deactivated (not destroyed) when touched or passed. The obstacle manager keeps these in road order.
#pragma once

#include "engine/core/Object.h"
#include "game/objects/ColoredUnit.h"

namespace engine {
class Animator;
}

namespace Tolvane {

// Moving units have an element type of their own: the obstacle manager places them from
// GameAssets.movingColoredUnitTemplate and keeps them in its list in road order, which its activation rule
// walks front to back.
class MovingColoredUnit : public ColoredUnit {
public:
    void ConfigureFake(const LevelDesign::Element& element) override;
    // As the static unit, and stores dist.
    void Configure(const LevelDesign::Element& element, float dist,
                   const std::array<ColorPreset, 3>& palette) override;

    // Trigger "Move" and m_canMove, once.
    void Activate();
    // m_canMove false; deactivates the object.
    void Deactivate();

    float dist() const { return m_dist; }
    bool canMove() const { return m_canMove; }

protected:
    // Walks backwards in its own frame at m_speed while m_canMove and not m_collided.
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Disapear(engine::Transform& target) override;

private:
    friend struct EditorValues<MovingColoredUnit>;

    engine::Ref<engine::Animator> m_animator;
    float m_speed = 4.0f;
    bool m_canMove = false;
    float m_dist = 0.0f;   // property `dist`, private setter
};

}  // namespace Tolvane
