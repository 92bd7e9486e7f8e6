// The equipped accessory on the character: on each model set's figure, it keeps the accessory the player has
// equipped (selected and unlocked) built on the head, and rebuilds it when the choice changes (the shop's
// equip, a new level). Each catalogue accessory has a look of primitive parts; an unknown name shows nothing.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Tolvane::Content {

class AccessoryWear : public engine::Component {
public:
    // Where the accessory sits: the head's centre, on the torso so it follows the pose.
    engine::Ref<engine::GameObject> anchor;

    // Builds the named accessory under `parent`; false (and nothing built) for a name without a look.
    static bool Build(engine::GameObject& parent, std::string_view contentToLoad);
    // The equipped accessory's template name, empty when none is equipped.
    static std::string Equipped();

    const std::string& worn() const { return m_worn; }

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> m_shown;
    std::string m_worn;
};

}  // namespace Tolvane::Content
