// Class-level queries of the one-finger input for the whole game: the slide movement of the slide area,
// whether a finger is on it, and the raw phase of touch number 0. One per scene; a second one destroys itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace Tolvane::InputControllers {

class SlideArea;

class InputManager : public engine::Component {
public:
    InputManager();   // m_sensitivity = 1

    // The singleton's m_sensitivity.
    static float sensitivity();
    static void setSensitivity(float value);
    // The slide area's delta × m_sensitivity.
    static engine::Vector2 moveDelta();
    // A pointer is down on the slide area.
    static bool isMoving();
    // Raw touch list, ignoring the slide area; a cancelled touch is none of down, touching or up.
    static bool touchDown();     // touch 0 began this frame
    static bool isTouching();    // touch 0 moved or stationary
    static bool touchUp();       // touch 0 ended
    static engine::Vector3 touchPosition();   // screen position with z 0, zero without a touch
    static int touchId();                     // finger id, −1 without a touch
    // The slide area forgets all pointers.
    static void Reset();

protected:
    // Registers as singleton, or destroys its own object when one is registered.
    void Awake() override;
    void OnDestroy() override;   // clears singleton when it is this one

private:
    friend struct EditorValues<InputManager>;

    static inline engine::Ref<InputManager> singleton;
    engine::Ref<SlideArea> m_slideArea;
    float m_sensitivity = 1.0f;
};

}  // namespace Tolvane::InputControllers
