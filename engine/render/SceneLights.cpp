// Lights and shadow projectors: registration with the render world.
#include "engine/render/SceneLights.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// Lights and blob shadow projectors enter the runtime's RenderWorld when enabled and leave it when
// disabled, if it exists; a light's direction is read from its transform on each call, so it
// follows rotation.
Vector3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { RenderWorld::Of(runtime()).Register(*this); }

void Light::OnDisable() {
    if (auto* world = runtime().GetSystem<RenderWorld>()) world->Unregister(*this);
}

void BlobShadowProjector::OnEnable() { RenderWorld::Of(runtime()).Register(*this); }

void BlobShadowProjector::OnDisable() {
    if (auto* world = runtime().GetSystem<RenderWorld>()) world->Unregister(*this);
}

}  // namespace engine
