// Information popups: the two texts.
#include "game/ui/InformationPopup.h"

#include "engine/ui/Text.h"

namespace Tolvane::UI {

void InformationPopup::setTitle(std::string title) {
    if (m_title) m_title->setText(std::move(title));
}

void InformationPopup::setMessage(std::string message) {
    if (m_message) m_message->setText(std::move(message));
}

}  // namespace Tolvane::UI
