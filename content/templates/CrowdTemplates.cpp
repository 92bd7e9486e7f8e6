// The crowd units the character collects: a little rounded figure (or a boxy one for the model swap) whose
// body takes its palette colour, with a trigger volume; the moving variant adds a walking animator and a
// dark marker floating over its head, so a walker stands out in a crowd before it starts walking.
#include "content/templates/CharacterRig.h"
#include "content/templates/ContentEditorValues.h"
#include "content/templates/Families.h"
#include "content/templates/Looks.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"

namespace Tolvane::Content {

namespace {

using engine::Primitives;
using engine::Vector3;

struct UnitLooks {
    std::shared_ptr<engine::Mesh> roundBody = Primitives::Capsule(0.28f, 0.8f, 12, 4);
    std::shared_ptr<engine::Mesh> roundHead = Primitives::Sphere(0.2f, 12, 8);
    std::shared_ptr<engine::Mesh> boxBody = Primitives::Box(Vector3(0.5f, 0.6f, 0.35f));
    std::shared_ptr<engine::Mesh> boxHead = Primitives::Box(Vector3(0.34f));
    std::shared_ptr<engine::Mesh> leg = Primitives::Cylinder(0.08f, 0.4f, 8);
    // White, so the per-unit "_Color" override decides the colour.
    std::shared_ptr<engine::Material> body = Paint(engine::Color::White(), "UnitBody");
    std::shared_ptr<engine::Material> head = Paint(engine::Color(0.98f, 0.9f, 0.8f), "UnitHead");
    std::shared_ptr<engine::Material> legs = Paint(engine::Color(0.2f, 0.22f, 0.3f), "UnitLegs");
    std::shared_ptr<engine::Mesh> marker = Primitives::Cone(0.17f, 0.36f, 12);
    // Dark against the light road and sky, and unlike any palette colour.
    std::shared_ptr<engine::Material> markerPaint = Paint(engine::Color(0.16f, 0.18f, 0.26f), "UnitMarker");
};

// The unit's two models and its trigger volume; returns the base and alternative models' pivots.
template <typename UnitType>
UnitType& BuildUnit(engine::GameObject& root, const UnitLooks& looks) {
    auto& volume = root.AddComponent<engine::BoxCollider>();
    volume.setIsTrigger(true);
    volume.setSize(Vector3(0.8f, 1.2f, 0.8f));
    volume.setCenter(Vector3(0.0f, 0.6f, 0.0f));
    auto& unit = root.AddComponent<UnitType>();
    engine::GameObject& base = Child(root, "BaseModel");
    auto& baseBody = Part(base, "Body", looks.roundBody, looks.body, Vector3(0.0f, 0.72f, 0.0f));
    Part(base, "Head", looks.roundHead, looks.head, Vector3(0.0f, 1.28f, 0.0f));
    engine::GameObject& alt = Child(root, "AltModel");
    auto& altBody = Part(alt, "Body", looks.boxBody, looks.body, Vector3(0.0f, 0.7f, 0.0f));
    Part(alt, "Head", looks.boxHead, looks.head, Vector3(0.0f, 1.22f, 0.0f));
    for (engine::GameObject* model : {&base, &alt}) {
        Part(*model, "LeftLeg", looks.leg, looks.legs, Vector3(-0.12f, 0.2f, 0.0f));
        Part(*model, "RightLeg", looks.leg, looks.legs, Vector3(0.12f, 0.2f, 0.0f));
    }
    EditorValues<ColoredUnit>::m_baseModel(unit) = base;
    EditorValues<ColoredUnit>::m_ABModel(unit) = alt;
    EditorValues<ColoredUnit>::m_baseRenderer(unit) = baseBody;
    EditorValues<ColoredUnit>::m_abRenderer(unit) = altBody;
    return unit;
}

std::shared_ptr<const engine::AnimatorController> UnitController() {
    auto c = std::make_shared<engine::AnimatorController>("MovingUnit");
    c->AddTrigger("Move");
    c->AddState({"Idle", 1.0f, true});
    c->AddState({"Run", 0.5f, true});
    c->AddTransition({"Idle", "Run", {engine::AnimatorCondition(engine::AnimatorConditionMode::If, "Move")}});
    return c;
}

}  // namespace

engine::TemplateRef AuthorColoredUnit() {
    auto looks = std::make_shared<UnitLooks>();
    return MakeTemplate("ColoredUnit", [looks](engine::GameObject& root) { BuildUnit<ColoredUnit>(root, *looks); });
}

engine::TemplateRef AuthorMovingColoredUnit() {
    auto looks = std::make_shared<UnitLooks>();
    auto controller = UnitController();
    return MakeTemplate("MovingColoredUnit", [looks, controller](engine::GameObject& root) {
        auto& unit = BuildUnit<MovingColoredUnit>(root, *looks);
        // Above either model's head, tip down, like a map pin: it reads from the run cameras behind.
        Part(root, "Marker", looks->marker, looks->markerPaint, Vector3(0.0f, 2.1f, 0.0f), Vector3(180.0f, 0.0f, 0.0f));
        auto& animator = root.AddComponent<engine::Animator>();
        animator.setRuntimeAnimatorController(controller);
        EditorValues<MovingColoredUnit>::m_animator(unit) = animator;
        EditorValues<MovingColoredUnit>::m_speed(unit) = MovingColoredUnit::kDefaultSpeed;
        // The legs scissor while the unit runs, on whichever model is shown.
        for (const char* model : {"BaseModel", "AltModel"}) {
            engine::Transform* m = root.transform().Find(model);
            if (!m) continue;
            auto& pose = root.AddComponent<ClipPose>();
            pose.animator = animator;
            if (engine::Transform* leg = m->Find("LeftLeg")) pose.leftLeg = leg->gameObject();
            if (engine::Transform* leg = m->Find("RightLeg")) pose.rightLeg = leg->gameObject();
        }
    });
}

}  // namespace Tolvane::Content
