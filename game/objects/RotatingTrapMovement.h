// Turns a rotating trap's bar about its local y axis, one full turn per m_rotationDuration, forever, from a
// random start angle. On the rotating trap template.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/levels/EditorValues.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class RotatingTrapMovement : public engine::Component {
protected:
    // Start angle random [0, 270]; a Linear turn to (start − 360) beyond 360°, looped forever.
    void Start() override;

private:
    friend struct EditorValues<RotatingTrapMovement>;

    float m_rotationDuration = 6.0f;   // seconds per turn
    engine::Ref<engine::GameObject> m_body;   // transform that turns
    engine::SequenceHandle m_sequence;
    float m_yRotation = 0.0f;          // start angle, degrees
};

}  // namespace Tolvane
