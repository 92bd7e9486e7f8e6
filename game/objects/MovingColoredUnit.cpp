// A unit that walks towards the character once the obstacle manager activates it. Touched or passed it is
// only deactivated, so the obstacle manager's list never holds a destroyed unit.
#include "game/objects/MovingColoredUnit.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace Tolvane {

void MovingColoredUnit::ConfigureFake(const LevelDesign::Element& element) { ColoredUnit::ConfigureFake(element); }

void MovingColoredUnit::Configure(const LevelDesign::Element& element, float dist,
                                  const std::array<ColorPreset, 3>& palette) {
    ColoredUnit::Configure(element, dist, palette);
    m_dist = dist;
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
    // Units face the oncoming character, so walking backwards in their own frame walks towards it.
    transform().Translate(engine::Vector3(0.0f, 0.0f, -1.0f) * m_speed * engine::Time::fixedDeltaTime());
}

void MovingColoredUnit::OnTriggerEnter(engine::Collider& other) { ColoredUnit::OnTriggerEnter(other); }

void MovingColoredUnit::Disapear(engine::Transform& target) { ShrinkInto(target, false); }

}  // namespace Tolvane
