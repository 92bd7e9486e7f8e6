// Swings a pendulum trap about its body's local z axis between two angles forever, from a random side after
// a random delay of up to 2 s. On the pendulum trap template.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/levels/EditorValues.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class PendulumMovement : public engine::Component {
protected:
    // Random side, then the SwingCoroutine.
    void Start() override;

private:
    friend struct EditorValues<PendulumMovement>;

    // Waits a random [0, 2] s, then loops the InOutQuad swing (m_rotationDuration ÷ 2 each way) forever.
    engine::Coroutine SwingCoroutine(bool startingLeft);

    float m_minRotation = -45.0f;      // degrees
    float m_maxRotation = 45.0f;
    float m_rotationDuration = 5.0f;   // a full swing there and back, seconds
    engine::Ref<engine::GameObject> m_body;   // transform that swings
    engine::SequenceHandle m_sequence;
};

}  // namespace Tolvane
