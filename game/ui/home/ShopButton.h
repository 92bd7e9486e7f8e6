// A small shop entry button: its click raises the class-level ShopButton::onClick with the entry's id.
// Nothing listens to that event today; the layouts may use it for entries with a price and a level.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Text;
}

namespace Tolvane::UI {

class PushButton;

class ShopButton : public engine::Component {
public:
    static inline engine::Event<std::string> onClick;

    engine::Ref<PushButton> button;
    std::string id;

protected:
    void Start() override;       // the button's click raises onClick(id)
    void OnDestroy() override;   // and stops doing so

private:
    friend struct EditorValues<ShopButton>;

    engine::Ref<engine::Text> m_levelText;
    uint64_t m_cost = 0;
    int m_level = 0;
    engine::Subscription m_click;
};

}  // namespace Tolvane::UI
