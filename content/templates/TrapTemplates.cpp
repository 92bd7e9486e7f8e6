// The four traps: a spinning saw sliding across the road, a swinging pendulum blade, a bar turning over the
// road and a static spike block. Each lethal part carries the Trap volume and the TrapPhysics an invincible
// character knocks away.
#include "content/templates/ContentEditorValues.h"
#include "content/templates/Families.h"
#include "content/templates/Looks.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "game/objects/Trap.h"

#include <cmath>
#include <string>

namespace Tolvane::Content {

namespace {

using engine::Color;
using engine::Primitives;
using engine::Vector3;

struct TrapLooks {
    std::shared_ptr<engine::Material> steel = Paint(Color(0.72f, 0.74f, 0.78f), "Steel");
    std::shared_ptr<engine::Material> danger = Paint(Color(0.9f, 0.15f, 0.15f), "Danger");
    std::shared_ptr<engine::Material> frame = Paint(Color(0.25f, 0.26f, 0.3f), "TrapFrame");
    std::shared_ptr<engine::Material> stripe = Paint(Color(1.0f, 0.82f, 0.1f), "Stripe");
    // The saw's face: a hot orange that no asphalt, lane or kerb colour comes near, so the blade reads at
    // a glance against the grey road; its bright teeth and yellow ring keep the edge visible.
    std::shared_ptr<engine::Material> sawFace = Paint(Color(1.0f, 0.38f, 0.08f), "SawFace");
    std::shared_ptr<engine::Material> sawTeeth = Paint(Color(0.95f, 0.96f, 1.0f), "SawTeeth");
};

// The lethal volume on `part`, and the physics that lets an invincible character knock the part away.
void MakeLethal(engine::GameObject& part, Vector3 size, Vector3 center, const EffectTemplates& fx, float shake) {
    auto& body = part.AddComponent<engine::Rigidbody>();
    body.setIsKinematic(true);
    body.setMass(2.0f);
    auto& volume = part.AddComponent<engine::BoxCollider>();
    volume.setIsTrigger(true);
    volume.setSize(size);
    volume.setCenter(center);
    part.AddComponent<Trap>();
    auto& physics = part.AddComponent<TrapPhysics>();
    EditorValues<TrapPhysics>::m_collider(physics) = volume;
    EditorValues<TrapPhysics>::m_rigidBody(physics) = body;
    EditorValues<TrapPhysics>::m_hitFx(physics) = fx.trapHit;
    EditorValues<TrapPhysics>::m_expulsionForce(physics) = 25.0f;
    EditorValues<TrapPhysics>::m_shakeForce(physics) = shake;
}

// A disc with teeth around its rim, its face towards the runner: orange with a yellow ring and a dark hub.
void SawBlade(engine::GameObject& visual, const TrapLooks& looks, float radius) {
    Part(visual, "Disc", Primitives::Cylinder(radius, 0.08f, 24), looks.sawFace, Vector3(0.0f), Vector3(90.0f, 0.0f, 0.0f));
    Part(visual, "Ring", Primitives::Cylinder(radius * 0.62f, 0.1f, 24), looks.stripe, Vector3(0.0f),
         Vector3(90.0f, 0.0f, 0.0f));
    Part(visual, "Hub", Primitives::Cylinder(radius * 0.25f, 0.14f, 12), looks.frame, Vector3(0.0f), Vector3(90.0f, 0.0f, 0.0f));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.0f;
        const float r = a * 0.0174533f;
        Part(visual, "Tooth" + std::to_string(i), Primitives::Cone(0.09f, 0.22f, 6), looks.sawTeeth,
             Vector3(std::sin(r) * radius, std::cos(r) * radius, 0.0f), Vector3(0.0f, 0.0f, -a));
    }
}

}  // namespace

TrapTemplates AuthorTraps(const EffectTemplates& fx) {
    auto looks = std::make_shared<TrapLooks>();
    TrapTemplates traps;

    // Every trap leaves a careful runner a lane at every moment of its loop (tests/content/TrapFairnessTest):
    // the saw never covers both sides at once and dwells at its ends, a pendulum sweeps only the half of the
    // road around its post, and the bar guards the centre while the side lanes stay clear.
    traps.saw = MakeTemplate("SawTrap", [looks, fx](engine::GameObject& root) {
        auto& saw = root.AddComponent<SawMovement>();
        // The rail in warning yellow marks the saw's whole path across the road.
        Part(root, "Rail", Primitives::Box(Vector3(4.4f, 0.08f, 0.3f)), looks->stripe, Vector3(0.0f, 0.04f, 0.0f));
        engine::GameObject& body = Child(root, "Body");
        engine::GameObject& visual = Child(body, "Visual", Vector3(0.0f, 0.6f, 0.0f));
        SawBlade(visual, *looks, 0.8f);
        MakeLethal(body, Vector3(1.6f, 1.4f, 0.4f), Vector3(0.0f, 0.6f, 0.0f), fx, 1.0f);
        EditorValues<SawMovement>::m_body(saw) = body;
        EditorValues<SawMovement>::m_visual(saw) = visual;
        EditorValues<SawMovement>::m_minXPosition(saw) = -1.6f;
        EditorValues<SawMovement>::m_maxXPosition(saw) = 1.6f;
        EditorValues<SawMovement>::m_duration(saw) = 6.0f;
        EditorValues<SawMovement>::m_rotationSpeed(saw) = 360.0f;
    });

    traps.pendulum = MakeTemplate("PendulumTrap", [looks, fx](engine::GameObject& root) {
        auto& pendulum = root.AddComponent<PendulumMovement>();
        for (float side : {-1.0f, 1.0f})
            Part(root, side < 0 ? "LeftPost" : "RightPost", Primitives::Box(Vector3(0.3f, 4.6f, 0.3f)), looks->frame,
                 Vector3(3.6f * side, 2.3f, 0.0f));
        Part(root, "Beam", Primitives::Box(Vector3(7.5f, 0.3f, 0.3f)), looks->frame, Vector3(0.0f, 4.6f, 0.0f));
        engine::GameObject& pivot = Child(root, "Pivot", Vector3(0.0f, 4.6f, 0.0f));
        Part(pivot, "Arm", Primitives::Cylinder(0.06f, 3.1f, 8), looks->steel, Vector3(0.0f, -1.55f, 0.0f));
        engine::GameObject& blade = Child(pivot, "Blade", Vector3(0.0f, -3.5f, 0.0f));
        Part(blade, "Head", Primitives::Box(Vector3(1.4f, 0.8f, 0.2f)), looks->danger);
        Part(blade, "Edge", Primitives::Box(Vector3(1.6f, 0.15f, 0.1f)), looks->steel, Vector3(0.0f, -0.45f, 0.0f));
        MakeLethal(blade, Vector3(1.6f, 1.0f, 0.5f), Vector3(0.0f), fx, 1.5f);
        EditorValues<PendulumMovement>::m_body(pendulum) = pivot;
        EditorValues<PendulumMovement>::m_minRotation(pendulum) = -32.0f;
        EditorValues<PendulumMovement>::m_maxRotation(pendulum) = 32.0f;
        EditorValues<PendulumMovement>::m_rotationDuration(pendulum) = 5.0f;
    });

    traps.rotating = MakeTemplate("RotatingTrap", [looks, fx](engine::GameObject& root) {
        auto& rotating = root.AddComponent<RotatingTrapMovement>();
        Part(root, "Hub", Primitives::Cylinder(0.4f, 1.2f, 16), looks->frame, Vector3(0.0f, 0.6f, 0.0f));
        engine::GameObject& body = Child(root, "Body");
        engine::GameObject& bar = Child(body, "Bar", Vector3(0.0f, 0.7f, 0.0f));
        Part(bar, "Beam", Primitives::Box(Vector3(2.6f, 0.35f, 0.35f)), looks->danger);
        for (int i = 0; i < 2; ++i)
            Part(bar, "Stripe" + std::to_string(i), Primitives::Box(Vector3(0.3f, 0.37f, 0.37f)), looks->stripe,
                 Vector3(-0.8f + 1.6f * static_cast<float>(i), 0.0f, 0.0f));
        MakeLethal(bar, Vector3(2.6f, 0.6f, 0.6f), Vector3(0.0f), fx, 1.2f);
        EditorValues<RotatingTrapMovement>::m_body(rotating) = body;
        EditorValues<RotatingTrapMovement>::m_rotationDuration(rotating) = 6.0f;
    });

    traps.staticTrap = MakeTemplate("StaticTrap", [looks, fx](engine::GameObject& root) {
        engine::GameObject& block = Child(root, "SpikeBlock");
        Part(block, "Base", Primitives::Box(Vector3(1.4f, 0.5f, 1.4f)), looks->frame, Vector3(0.0f, 0.25f, 0.0f));
        for (int i = 0; i < 9; ++i)
            Part(block, "Spike" + std::to_string(i), Primitives::Cone(0.18f, 0.7f, 8), looks->steel,
                 Vector3(-0.45f + 0.45f * static_cast<float>(i % 3), 0.5f, -0.45f + 0.45f * static_cast<float>(i / 3)));
        MakeLethal(block, Vector3(1.4f, 1.2f, 1.4f), Vector3(0.0f, 0.6f, 0.0f), fx, 0.8f);
    });
    return traps;
}

}  // namespace Tolvane::Content
