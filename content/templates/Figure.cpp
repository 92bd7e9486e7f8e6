// The primitive humanoid shared by the character and the boss.
#include "content/templates/Figure.h"

#include <cmath>
#include <string>

#include "content/templates/CharacterRig.h"
#include "content/templates/Looks.h"
#include "engine/render/Primitives.h"

namespace Tolvane::Content {

using engine::Primitives;
using engine::Vector3;

// Assembles a humanoid from primitives under a new child of parent and returns a Figure that
// points at the pieces callers need. Crown, head and arms hang from the torso and follow it, while
// the legs and gravity center hang from the root. The joints are finally handed to a ClipPose on
// the root, which can then move them. The Figure's pointers refer to objects in that hierarchy, so
// they are useful only while it exists.
Figure BuildFigure(engine::GameObject& parent, std::string name, const FigureStyle& style) {
    Figure f;
    engine::GameObject& root = Child(parent, std::move(name));
    f.root = &root;
    // One material per colour, shared by the parts that use it: the accent covers the eyes or
    // visor as well as the crown.
    auto body = Paint(style.body, "Body");
    auto skin = Paint(style.skin, "Skin");
    auto limbs = Paint(style.limbs, "Limbs");
    auto accent = Paint(style.accent, "Accent");

    engine::GameObject& torso = Child(root, "Torso", Vector3(0.0f, 0.95f, 0.0f));
    if (style.boxy) {
        f.body = &Part(torso, "Chest", Primitives::Box(Vector3(0.75f, 0.8f, 0.45f)), body, Vector3(0.0f, 0.1f, 0.0f));
        Part(torso, "Head", Primitives::Box(Vector3(0.5f)), skin, Vector3(0.0f, 0.78f, 0.0f));
        Part(torso, "Visor", Primitives::Box(Vector3(0.42f, 0.12f, 0.05f)), accent, Vector3(0.0f, 0.82f, 0.26f));
    } else {
        f.body = &Part(torso, "Chest", Primitives::Capsule(0.36f, 0.95f), body, Vector3(0.0f, 0.1f, 0.0f));
        Part(torso, "Head", Primitives::Sphere(0.27f), skin, Vector3(0.0f, 0.8f, 0.0f));
        for (float side : {-1.0f, 1.0f})
            Part(torso, side < 0 ? "LeftEye" : "RightEye", Primitives::Sphere(0.05f), accent, Vector3(0.1f * side, 0.85f, 0.24f));
    }
    engine::GameObject& crown = Child(torso, "Crown", Vector3(0.0f, 1.08f, 0.0f));
    Part(crown, "Band", Primitives::Cylinder(0.22f, 0.1f), accent);
    for (int i = 0; i < 5; ++i) {
        // Five points, 72 degrees apart; 0.01745 converts degrees to radians. For i = 1 the point
        // lands at about x = 0.19, z = 0.06 on the 0.2 circle.
        const float a = static_cast<float>(i) * 72.0f;
        Part(crown, "Point" + std::to_string(i), Primitives::Cone(0.06f, 0.18f), accent,
             Vector3(0.2f * std::sin(a * 0.01745f), 0.04f, 0.2f * std::cos(a * 0.01745f)));
    }
    // Built in full but hidden, so showing it later only takes activating f.crown.
    crown.SetActive(false);
    f.crown = &crown;
    f.gravityCenter = &Child(root, "GravityCenter", Vector3(0.0f, 0.95f, 0.0f));

    // Puts the pivot at the joint and hangs the mesh half its length below, so rotating the pivot
    // swings the limb from its end. An arm of 0.7 has its centre at -0.35.
    auto limb = [&](engine::GameObject& pivotParent, const char* pivotName, Vector3 at, float length) -> engine::GameObject& {
        engine::GameObject& pivot = Child(pivotParent, pivotName, at);
        if (style.boxy)
            Part(pivot, "Limb", Primitives::Cylinder(0.1f, length), limbs, Vector3(0.0f, -length * 0.5f, 0.0f));
        else
            Part(pivot, "Limb", Primitives::Capsule(0.11f, length), limbs, Vector3(0.0f, -length * 0.5f, 0.0f));
        return pivot;
    };
    engine::GameObject& leftArm = limb(torso, "LeftArm", Vector3(-0.47f, 0.45f, 0.0f), 0.7f);
    engine::GameObject& rightArm = limb(torso, "RightArm", Vector3(0.47f, 0.45f, 0.0f), 0.7f);
    // Hip height equals leg length, so the feet placed at -0.9 end up at the root's y = 0.
    engine::GameObject& leftLeg = limb(root, "LeftLeg", Vector3(-0.18f, 0.9f, 0.0f), 0.9f);
    engine::GameObject& rightLeg = limb(root, "RightLeg", Vector3(0.18f, 0.9f, 0.0f), 0.9f);
    // The order is fixed: left fist, right fist, head, chest. Code that picks a hit point by index
    // depends on it.
    f.hitPoints = {&Child(leftArm, "LeftFist", Vector3(0.0f, -0.72f, 0.0f)),
                   &Child(rightArm, "RightFist", Vector3(0.0f, -0.72f, 0.0f)),
                   &Child(torso, "HeadPoint", Vector3(0.0f, 0.8f, 0.3f)),
                   &Child(torso, "ChestPoint", Vector3(0.0f, 0.1f, 0.4f))};
    f.leftFoot = &Child(leftLeg, "LeftFoot", Vector3(0.0f, -0.9f, 0.0f));
    f.rightFoot = &Child(rightLeg, "RightFoot", Vector3(0.0f, -0.9f, 0.0f));

    // Only the joints are set here; the animator is left for the caller to assign through f.pose.
    auto& pose = root.AddComponent<ClipPose>();
    pose.torso = torso;
    pose.leftArm = leftArm;
    pose.rightArm = rightArm;
    pose.leftLeg = leftLeg;
    pose.rightLeg = rightLeg;
    f.pose = &pose;
    return f;
}

}  // namespace Tolvane::Content
