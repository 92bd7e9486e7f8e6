// Spins decoration continuously about its axes, each copy from a random start angle so that neighbours do
// not turn in step. Put on decorations by the templates.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class Autorotate : public engine::Component {
public:
    engine::Vector3 rotationSpeed{0.0f};   // degrees per second about each axis
    bool localSpace = false;
    engine::Ref<engine::GameObject> Trans;  // the own transform, cached on creation

protected:
    // Caches Trans; start angle: rotation × Euler(rotationSpeed × random [0, 270]).
    void Awake() override;
    // rotation × Euler(rotationSpeed × frame time), local or world as localSpace says.
    void Update() override;
};

}  // namespace Tolvane
