// Scenery that keeps facing the main camera (or, reversed, facing away): every frame its forward is
// m_reverseMultiplier × the camera's forward. Used by level templates and scenes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Camera;
}

namespace Tolvane {

class LookAtLevelCamera : public engine::Component {
protected:
    // Takes the main camera; negates m_reverseMultiplier when m_reversed.
    void Start() override;
    void Update() override;

private:
    friend struct EditorValues<LookAtLevelCamera>;

    bool m_reversed = false;
    float m_reverseMultiplier = -1.0f;
    engine::Ref<engine::Camera> m_target;   // the main camera
};

}  // namespace Tolvane
