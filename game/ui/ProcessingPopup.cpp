// The processing popup: its message and the turning indicator.
#include "game/ui/ProcessingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace Tolvane::UI {

// Keeps a copy of the message before moving it into the label, so shownMessage() answers even
// without a label, and turns the indicator each frame.
void ProcessingPopup::setMessage(std::string message) {
    m_lastMessage = message;
    if (m_message) m_message->setText(std::move(message));
}

void ProcessingPopup::Update() {
    if (!m_processIndicator) return;
    engine::Transform& t = m_processIndicator->transform();
    // Negative turn about z: a 0.02 s frame gives -5.4 degrees.
    const float step = -kIndicatorSpeed * static_cast<float>(runtime().time().unscaledDeltaTime);
    t.setLocalRotation(t.localRotation() * engine::Quat::Euler(0.0f, 0.0f, step));
}

}  // namespace Tolvane::UI
