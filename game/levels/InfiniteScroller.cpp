// Endless scenery scrolling: each transform slides along its own right axis and wraps at ±m_localDistance.
#include "game/levels/InfiniteScroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Tolvane {

void InfiniteScroller::Update() {
    const float step = m_speed * engine::Time::deltaTime();
    for (const engine::Ref<engine::GameObject>& ref : m_transforms) {
        engine::GameObject* object = ref.get();
        if (!object) continue;
        engine::Transform& t = object->transform();
        t.setPosition(t.position() + t.right() * step);
        engine::Vector3 local = t.localPosition();
        if (local.x >= m_localDistance) {
            local.x = -m_localDistance;
            t.setLocalPosition(local);
        }
    }
}

}  // namespace Tolvane
