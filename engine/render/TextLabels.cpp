// Text labels: registration with the render world.
#include "engine/render/TextLabels.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// Both label types add themselves to the runtime's RenderWorld on enable; on disable they look it
// up with GetSystem and skip the removal when there is none.
void TextLabel3D::OnEnable() { RenderWorld::Of(runtime()).Register(*this); }

void TextLabel3D::OnDisable() {
    if (auto* world = runtime().GetSystem<RenderWorld>()) world->Unregister(*this);
}

void ScreenLabel::OnEnable() { RenderWorld::Of(runtime()).Register(*this); }

void ScreenLabel::OnDisable() {
    if (auto* world = runtime().GetSystem<RenderWorld>()) world->Unregister(*this);
}

}  // namespace engine
