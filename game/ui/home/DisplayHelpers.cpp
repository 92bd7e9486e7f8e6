// The display helpers' small behaviours.
#include "game/ui/home/DisplayHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Text.h"

namespace Tolvane::UI {

// Passes text, visibility, font sizes and clip events on to the objects and callbacks it holds,
// skipping empty ones.
void UILabelledValue::setLabel(std::string text) {
    if (m_label) m_label->setText(std::move(text));
}

void UILabelledValue::setValue(std::string text) {
    if (m_value) m_value->setText(std::move(text));
}

void UILabelledValue::SetActive(bool active) { gameObject().SetActive(active); }

void TextResizer::Resize() const {
    // The casts keep the division in floating point: 1920 by 1080 gives about 1.78 and takes
    // bigSize, 1080 by 1920 gives about 0.56 and takes smallSize.
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    for (const auto& text : texts)
        if (text) text->setFontSize(aspect < 1.5f ? smallSize : bigSize);
}

void AnimationEventRelay::TriggerEvent(int index) {
    if (index < 0 || index >= static_cast<int>(events.size())) return;
    if (const auto& callback = events[static_cast<size_t>(index)]) callback();
}

}  // namespace Tolvane::UI
