// A primitive humanoid figure (torso, head, pivoted arms and legs, crown, gravity centre, hit points) for the
// character's and the boss's model sets, posed by ClipPose from an animator on the figure's root.
#pragma once

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Renderer.h"

namespace Tolvane::Content {

class ClipPose;

struct FigureStyle {
    bool boxy = false;   // boxes and cylinders instead of capsules and spheres
    engine::Color body = engine::Color::White();   // the tinted torso
    engine::Color skin{0.98f, 0.86f, 0.74f};
    engine::Color limbs{0.25f, 0.3f, 0.45f};
    engine::Color accent{1.0f, 0.8f, 0.15f};   // crown and eyes
};

struct Figure {
    engine::GameObject* root = nullptr;
    engine::MeshRenderer* body = nullptr;         // the renderer the colour effects tint
    engine::GameObject* crown = nullptr;          // inactive
    engine::GameObject* gravityCenter = nullptr;
    // Left fist, right fist, head, chest: where punches land and charges gather.
    std::array<engine::GameObject*, 4> hitPoints{};
    engine::GameObject* leftFoot = nullptr;
    engine::GameObject* rightFoot = nullptr;
    ClipPose* pose = nullptr;   // its animator is left for the caller to set
};

// A figure 1.82 units tall standing at the origin of `parent`'s new child `name`, facing +z.
Figure BuildFigure(engine::GameObject& parent, std::string name, const FigureStyle& style);

}  // namespace Tolvane::Content
