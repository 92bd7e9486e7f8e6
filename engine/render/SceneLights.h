// Light sources of the render data: the directional light, and the blob shadow projector that lays a soft
// dark disc on the ground under a character. Both join the RenderWorld while enabled.
#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class LightType : int32_t { Directional = 0 };

// A light shining along its object's forward (+z) direction.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    Vector3 direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A dark disc projected straight down from the object's position onto whatever lies below it, fading out
// at its far clip distance. size is the disc's diameter in world units; strength 0..1 how dark its centre is.
class BlobShadowProjector : public Component {
public:
    float size = 1.0f;
    float farClipPlane = 10.0f;
    float strength = 0.6f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
