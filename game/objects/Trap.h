// The lethal volume at the root of every trap template: the level character's own contact volume (tag
// "Player") entering it raises onCollide, and the character decides (it ignores the trap while invincible
// or dead). Loose debris entering the volume is not the character and raises nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider;
}

namespace Tolvane {

class Trap : public engine::Component {
public:
    static inline engine::Event<> onCollide;

protected:
    // Only a collider tagged "Player" that belongs to the level's character.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tolvane
