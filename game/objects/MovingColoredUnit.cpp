// A unit that walks towards the character once the obstacle manager activates it. Touched or passed it is
// only deactivated, so the obstacle manager's list never holds a destroyed unit.
#include "game/objects/MovingColoredUnit.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace Tolvane {

float MovingUnitSweep(float amplitude, float sweepLenght, float walked) {
    if (amplitude == 0.0f || !(sweepLenght > 0.0f)) return 0.0f;
    constexpr float kTwoPi = 6.28318531f;
    return amplitude * std::sin(kTwoPi * walked / sweepLenght);
}

void MovingColoredUnit::ConfigureFake(const LevelDesign::Element& element) { ColoredUnit::ConfigureFake(element); }

void MovingColoredUnit::Configure(const LevelDesign::Element& element, float dist,
                                  const std::array<ColorPreset, 3>& palette) {
    ColoredUnit::Configure(element, dist, palette);
    m_dist = dist;
    m_sweepAmplitude = element.width;
    m_sweepLenght = element.lenght;
    if (element.value > 0) m_speed = static_cast<float>(element.value);
}

void MovingColoredUnit::Activate() {
    if (m_canMove) return;
    if (m_animator) m_animator->SetTrigger("Move");
    m_canMove = true;
}

void MovingColoredUnit::Deactivate() {
    m_canMove = false;
    gameObject().SetActive(false);
}

void MovingColoredUnit::FixedUpdate() {
    if (!m_canMove || m_collided) return;
    // Units face the oncoming character, so walking backwards in their own frame walks towards it; the
    // sweep moves along the unit's right, which is the road's right.
    const float step = m_speed * engine::Time::fixedDeltaTime();
    const float before = MovingUnitSweep(m_sweepAmplitude, m_sweepLenght, m_walked);
    m_walked += step;
    const float after = MovingUnitSweep(m_sweepAmplitude, m_sweepLenght, m_walked);
    transform().Translate(engine::Vector3(after - before, 0.0f, -step));
}

void MovingColoredUnit::OnTriggerEnter(engine::Collider& other) { ColoredUnit::OnTriggerEnter(other); }

void MovingColoredUnit::Disapear(engine::Transform& target) { ShrinkInto(target, false); }

}  // namespace Tolvane
