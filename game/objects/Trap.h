// The lethal volume at the root of every trap template: anything entering it raises onCollide, and the
// character decides (it ignores the trap while invincible or dead).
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
    // Any collider, no tag test.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tolvane
