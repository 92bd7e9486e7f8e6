// Moves a saw trap: its body slides across the road back and forth forever from a random side after a
// random delay of up to 2 s, while its blade spins. On the saw trap template.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/levels/EditorValues.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class SawMovement : public engine::Component {
protected:
    // Random side, then the MoveCoroutine.
    void Start() override;
    // zRotation += frame time × m_rotationSpeed (mod 360) on m_visual's local z.
    void Update() override;

private:
    friend struct EditorValues<SawMovement>;

    // Waits a random [0, 2] s, then loops the InOutSine slide (m_duration ÷ 2 each way) forever.
    engine::Coroutine MoveCoroutine(bool startingLeft);

    float m_minXPosition = -2.0f;
    float m_maxXPosition = 2.0f;
    float m_duration = 8.0f;          // one full back-and-forth, seconds
    float m_rotationSpeed = 45.0f;    // degrees per second
    engine::Ref<engine::GameObject> m_body;     // transform that slides
    engine::Ref<engine::GameObject> m_visual;   // transform that spins

public:
    float zRotation = 0.0f;            // current spin angle, degrees

private:
    engine::SequenceHandle m_sequence;   // bound to the trap, so it dies with the level
};

}  // namespace Tolvane
