// Text of the render data: labels standing in the world at their object's position, and labels on the
// screen. Renderers lay them out with their own font; both join the RenderWorld while enabled.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// Centred on its object's position; size is the height of a line in world units. Facing the camera, or
// lying in the object's xy plane (facing -z) when facesCamera is off.
class TextLabel3D : public Component {
public:
    std::string text;
    Color color = Color::White();
    float size = 0.5f;
    bool facesCamera = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// On the screen: position in pixels from the bottom-left corner, fontSize the line height in pixels, pivot
// the point of the text's box that sits on position (0, 0 bottom-left; 0.5, 0.5 centre).
class ScreenLabel : public Component {
public:
    std::string text;
    Color color = Color::White();
    Vector2 position{0.0f, 0.0f};
    float fontSize = 32.0f;
    Vector2 pivot{0.5f, 0.5f};

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
