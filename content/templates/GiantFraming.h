// Keeps a giant character from hiding the road: on a run camera, it pulls the camera back and up (its follow
// offset and aim height) in proportion to the character's size once the character grows past the size the
// camera frames comfortably, and brings it back as the character shrinks. Below that size it changes nothing.
// A bonus level's star-fed giant is what reaches it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class VirtualCamera;
}

namespace Tolvane {
class Player;
}

namespace Tolvane::Content {

class GiantFraming : public engine::Component {
public:
    // The character's scale the camera's own offsets frame well (1 = 1000 health).
    static constexpr float kRoomyScale = 2.0f;
    // How far the camera is pulled back for a character of `scale`: 1 up to the roomy scale, then in
    // proportion (the character then takes the same share of the screen as at the roomy scale).
    static float PullBack(float scale) { return scale > kRoomyScale ? scale / kRoomyScale : 1.0f; }

    engine::Ref<Player> player;
    float smoothing = 1.5f;   // seconds to close most of a change, so a growth spurt is not a jump

    float pullBack() const { return m_pullBack; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::VirtualCamera> m_camera;
    engine::Vector3 m_baseOffset{0.0f};
    engine::Vector3 m_baseAim{0.0f};
    float m_pullBack = 1.0f;
};

}  // namespace Tolvane::Content
