// Small display helpers of the screens: a label and value pair, a two-size text resizer for wide screens,
// and a relay that lets animation clips call a screen's callbacks by index.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Text;
}

namespace Tolvane::UI {

class UILabelledValue : public engine::Component {
public:
    void setLabel(std::string text);
    void setValue(std::string text);
    // Shows or hides its object.
    void SetActive(bool active);

private:
    friend struct EditorValues<UILabelledValue>;

    engine::Ref<engine::Text> m_label;
    engine::Ref<engine::Text> m_value;
};

// Two type sizes by screen shape: width ÷ height below 1.5 (every portrait phone) takes smallSize, wider
// screens bigSize.
struct TextResizer {
    std::vector<engine::Ref<engine::Text>> texts;
    int bigSize = 60;
    int smallSize = 48;

    void Resize() const;
};

class AnimationEventRelay : public engine::Component {
public:
    std::vector<std::function<void()>> events;

    // An index without a callback does nothing.
    void TriggerEvent(int index);
};

}  // namespace Tolvane::UI
