// A closable popup showing a title and a message (a notice to the player, for example that no advert is
// available right now).
#pragma once

#include <string>

#include "game/ui/AClosablePopup.h"

namespace engine {
class Text;
}

namespace Tolvane::UI {

class InformationPopup : public AClosablePopup {
public:
    void setTitle(std::string title);
    void setMessage(std::string message);

private:
    friend struct Tolvane::EditorValues<InformationPopup>;
    engine::Ref<engine::Text> m_message;
    engine::Ref<engine::Text> m_title;
};

}  // namespace Tolvane::UI
