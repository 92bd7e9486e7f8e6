// A crowd unit that walks towards the character once the obstacle manager activates it, and is only
// deactivated (not destroyed) when touched or passed. The obstacle manager keeps these in road order.
#pragma once

#include "engine/core/Object.h"
#include "game/objects/ColoredUnit.h"

namespace engine {
class Animator;
}

namespace Tolvane {

// The lateral sweep of a walking unit after it has walked `walked` units: amplitude × sin(2π × walked ÷
// sweepLenght), so the unit starts on its own line and swings first to the right (to the left for a
// negative amplitude). 0 for a unit that walks straight (no amplitude or no sweep length). The preview map
// draws the same curve.
float MovingUnitSweep(float amplitude, float sweepLenght, float walked);

// Moving units have an element type of their own (ElementType::MovingColoredUnit): the obstacle manager
// places them from GameAssets.movingColoredUnitTemplate and keeps them in its list in road order, which its
// activation rule walks front to back.
class MovingColoredUnit : public ColoredUnit {
public:
    // Walking speed, units per second, when the element does not give its own.
    static constexpr float kDefaultSpeed = 4.0f;

    void ConfigureFake(const LevelDesign::Element& element) override;
    // As the static unit, and stores dist; the element's width and lenght give the sweep's amplitude and
    // the walked distance of one full sweep, a positive value replaces the walking speed.
    void Configure(const LevelDesign::Element& element, float dist,
                   const std::array<ColorPreset, 3>& palette) override;

    // Trigger "Move" and m_canMove, once.
    void Activate();
    // m_canMove false; deactivates the object.
    void Deactivate();

    float dist() const { return m_dist; }
    bool canMove() const { return m_canMove; }
    float speed() const { return m_speed; }

protected:
    // Walks backwards in its own frame at m_speed while m_canMove and not m_collided, sweeping sideways
    // along its own right axis when it has a sweep.
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Disapear(engine::Transform& target) override;

private:
    friend struct EditorValues<MovingColoredUnit>;

    engine::Ref<engine::Animator> m_animator;
    float m_speed = kDefaultSpeed;
    bool m_canMove = false;
    float m_dist = 0.0f;   // property `dist`, private setter
    float m_sweepAmplitude = 0.0f;   // lateral units either side of its own line; negative: left first
    float m_sweepLenght = 0.0f;      // walked units per full sweep
    float m_walked = 0.0f;
};

}  // namespace Tolvane
