// Shows and hides the cheat panel with a key (F1 in the desktop build, which injects its keys into the
// engine's input). It sits on an object that stays active, next to the panel it toggles.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Tolvane::UI {

class CheatPanelToggle : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::KeyCode key = engine::KeyCode::F1;
    engine::Ref<engine::Button> closeButton;   // optional: on the panel, hides it

    void Toggle();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Subscription m_closeClick;
};

}  // namespace Tolvane::UI
