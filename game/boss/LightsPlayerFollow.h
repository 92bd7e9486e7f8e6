// The scene's directional light: it turns with the character while it runs and turns round to face the
// character in the shop. The game manager starts the following; level events stop and resume it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class LightsPlayerFollow : public engine::Component {
public:
    // GameManager.StartGame: take the level's character and follow it.
    void OnLevelStart();
    // World Euler angles to m_startRotation (+180° about up when flag) over 0.75 s, InOutSine.
    void SetFollowCameraShop(bool flag);

protected:
    // m_startRotation; subscriptions to onBossReached, OnLevelEnd, onLevelLoaded, onRetry and the cheat
    // panel's onSpecificLevelLoaded and onModelSwaped.
    void Awake() override;
    // Light rotation = character rotation × m_baseOffsetRotation while following and the character exists.
    void Update() override;

private:
    friend struct EditorValues<LightsPlayerFollow>;

    void OnLevelLoaded();   // aligns with the new character, without following yet
    void StopFollowing();   // boss reached, level end, specific level, model swap
    void OnRetry();         // follows again

    engine::Quaternion m_baseOffsetRotation{1.0f, 0.0f, 0.0f, 0.0f};   // editor: taken from the authored light
    engine::Ref<engine::GameObject> m_playerTransform;                 // transform
    bool m_isFollowing = false;
    engine::Vector3 m_startRotation{0.0f};                             // Euler degrees

    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace Tolvane
