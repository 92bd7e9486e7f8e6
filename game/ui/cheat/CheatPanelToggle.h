// Shows and hides the cheat panel with a key (F1 in the desktop build, which injects its keys into the
// engine's input). It sits on an object that stays active, next to the panel it toggles.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"

namespace engine {
class GameObject;
}

namespace Tolvane::UI {

class CheatPanelToggle : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::KeyCode key = engine::KeyCode::F1;

    void Toggle();

protected:
    void Update() override;
};

}  // namespace Tolvane::UI
