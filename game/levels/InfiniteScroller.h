// Scenery that scrolls endlessly: every frame each transform moves along its own right axis by
// m_speed × frame time and wraps from local x = m_localDistance back to −m_localDistance.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

// Left to the implementer: the scenery components' values are authoring data.
class InfiniteScroller : public engine::Component {
protected:
    void Update() override;

private:
    friend struct EditorValues<InfiniteScroller>;

    std::vector<engine::Ref<engine::GameObject>> m_transforms;   // transforms
    float m_speed = 0.0f;
    float m_localDistance = 0.0f;
};

}  // namespace Tolvane
