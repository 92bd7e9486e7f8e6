// A set of water tiles kept under the character by stepping the whole pool in whole tile lengths. One per
// environment in the level template; only the tuning state's environment stays active.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

// Expected unrotated: it compares world x and z but steps along its own axes.
class WaterPool : public engine::Component {
public:
    int32_t environmentTypeIndex() const { return m_environmentTypeIndex; }

protected:
    // Subscribes, then deactivates its object unless its environment is the tuning state's.
    void Awake() override;
    // While set up: at most one step of m_elementsLength per axis when the character is over half a tile away.
    void Update() override;

private:
    friend struct EditorValues<WaterPool>;

    void OnLevelLoaded();      // follow GameManager::level()'s character; tile i at z = length × i
    void OnLevelEnd(bool win); // stops following
    void OnRetry();            // follows again

    std::vector<engine::Ref<engine::GameObject>> m_waterElements;
    float m_elementsLength = 200.0f;
    int32_t m_environmentTypeIndex = 0;
    bool m_setup = false;
    engine::Ref<engine::GameObject> m_currentPlayerTransform;   // transform

    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace Tolvane
