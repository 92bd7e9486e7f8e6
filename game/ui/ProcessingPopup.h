// The blocking overlay shown while the game waits (an advert loading and playing): a message and a turning
// indicator. Not a registered popup: the UI manager owns one, and the back key closes it first.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Text;
class GameObject;
}  // namespace engine

namespace Tolvane::UI {

class ProcessingPopup : public engine::Component {
public:
    void setMessage(std::string message);
    const std::string& shownMessage() const { return m_lastMessage; }

    // Degrees per second of real time the indicator turns (it runs while the game is paused too).
    static constexpr float kIndicatorSpeed = 270.0f;

protected:
    void Update() override;

private:
    friend struct Tolvane::EditorValues<ProcessingPopup>;
    engine::Ref<engine::Text> m_message;
    engine::Ref<engine::GameObject> m_processIndicator;
    std::string m_lastMessage;
};

}  // namespace Tolvane::UI
