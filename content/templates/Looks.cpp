// The template builders' shared helpers: objects, coloured primitive parts, preset colours, effects.
#include "content/templates/Looks.h"

#include <array>

#include "engine/core/AnimationCurve.h"
#include "engine/core/ColorMath.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"

namespace Tolvane::Content {

// Stores builder functions as templates and supplies the pieces they assemble: a posed child
// object, a mesh with its material, a tinted particle system. Part and Effect both create a child
// first and then hand it to AddLook or AddEffect, which also work on an object that already
// exists. The helpers return references to what they add, so a builder can wire it into other
// components, and they keep no state between calls. MakeTemplate only stores the build function,
// so whatever that function needs must be captured in a way that outlives the authoring call.
engine::TemplateRef MakeTemplate(std::string name, std::function<void(engine::GameObject&)> build, bool active) {
    auto t = std::make_shared<engine::Template>();
    t->name = std::move(name);
    t->build = std::move(build);
    t->active = active;
    return t;
}

engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vector3 position, engine::Vector3 euler,
                          engine::Vector3 scale) {
    // Parented at creation, so the three local setters below place the child relative to its
    // parent.
    engine::GameObject& child = parent.runtime().CreateGameObject(std::move(name), &parent.transform());
    engine::Transform& t = child.transform();
    t.setLocalPosition(position);
    t.setLocalRotation(engine::Quat::Euler(euler));
    t.setLocalScale(scale);
    return child;
}

std::shared_ptr<engine::Material> Paint(const engine::Color& color, std::string name, std::string shader) {
    return engine::MakeMaterial(std::move(shader), color, std::move(name));
}

engine::MeshRenderer& AddLook(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material) {
    object.AddComponent<engine::MeshFilter>(std::move(mesh));
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.setSharedMaterial(std::move(material));
    return renderer;
}

engine::MeshRenderer& Part(engine::GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, engine::Vector3 position, engine::Vector3 euler,
                           engine::Vector3 scale) {
    // The mesh and material are shared pointers taken by value, so a caller can pass the same ones
    // to many parts.
    return AddLook(Child(parent, std::move(name), position, euler, scale), std::move(mesh), std::move(material));
}

engine::Color PresetColor(int preset) {
    // Set 0 is saturated, set 1 the softer pastel look; both follow ColorPreset's order
    // (red, yellow, green, pink, purple, cyan).
    static constexpr std::array<engine::Color, kAuthoredPresets> kColors = {
        engine::Color(0.93f, 0.22f, 0.20f), engine::Color(1.00f, 0.80f, 0.12f), engine::Color(0.28f, 0.80f, 0.30f),
        engine::Color(1.00f, 0.45f, 0.72f), engine::Color(0.58f, 0.32f, 0.90f), engine::Color(0.18f, 0.80f, 0.92f),
        engine::Color(0.96f, 0.52f, 0.50f), engine::Color(1.00f, 0.90f, 0.55f), engine::Color(0.60f, 0.90f, 0.60f),
        engine::Color(1.00f, 0.72f, 0.86f), engine::Color(0.76f, 0.64f, 0.96f), engine::Color(0.60f, 0.90f, 0.96f),
    };
    const int n = static_cast<int>(kColors.size());
    // In C++ the remainder keeps the sign of the dividend, so n is added before the second modulo:
    // -1 gives -1, then 11, and stays 11, while 13 wraps to 1.
    return kColors[static_cast<size_t>(((preset % n) + n) % n)];
}

engine::ParticleSystem& AddEffect(engine::GameObject& object, const EffectLook& look) {
    auto& ps = object.AddComponent<engine::ParticleSystem>();
    engine::MainModule& main = ps.main();
    main.duration = look.duration;
    main.loop = look.loop;
    // The look's lifetime, speed and size are upper bounds: a lifetime of 0.6 gives a range from
    // 0.42 to 0.6.
    main.startLifetime = engine::MinMaxCurve(look.lifetime * 0.7f, look.lifetime);
    main.startSpeed = engine::MinMaxCurve(look.speed * 0.5f, look.speed);
    main.startSize = engine::MinMaxCurve(look.size * 0.6f, look.size);
    main.startColor = look.color;
    main.gravityModifier = look.gravity;
    main.simulationSpace = look.world ? engine::ParticleSystemSimulationSpace::World
                                      : engine::ParticleSystemSimulationSpace::Local;
    main.playOnAwake = look.playOnAwake;
    main.maxParticles = 400;
    if (look.destroyWhenDone) main.stopAction = engine::ParticleSystemStopAction::Destroy;
    engine::EmissionModule& emission = ps.emission();
    emission.rateOverTime = look.rate;
    // With a burst of 0 the module's own burst list is left untouched.
    if (look.burst > 0) emission.bursts = {engine::ParticleBurst{0.0f, look.burst}};
    engine::ShapeModule& shape = ps.shape();
    shape.shapeType = look.shape;
    shape.radius = look.radius;
    ps.colorOverLifetime().enabled = true;
    // The colour and alpha keys are separate lists. With the default fadeTo the colour stays white
    // and only the alpha falls, from 1 to 0.
    ps.colorOverLifetime().color = engine::Gradient({{engine::Color::White(), 0.0f}, {look.fadeTo, 1.0f}},
                                                    {{1.0f, 0.0f}, {look.fadeTo.a, 1.0f}});
    if (look.shrink) {
        ps.sizeOverLifetime().enabled = true;
        // The curve falls from 1 at birth to 0 at the end of the lifetime.
        ps.sizeOverLifetime().size = engine::MinMaxCurve(1.0f, engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    }
    return ps;
}

engine::ParticleSystem& Effect(engine::GameObject& parent, std::string name, const EffectLook& look,
                               engine::Vector3 position) {
    // Only the position is passed on, so the child keeps the default rotation and scale.
    return AddEffect(Child(parent, std::move(name), position), look);
}

EffectLook SpeedLinesLook(float speed, float radius) {
    EffectLook lines;
    lines.color = engine::Color(1.0f, 1.0f, 1.0f, 0.7f);
    lines.loop = true;
    // EffectLook defaults to a burst of 20, so this must be cleared as well as the rate, or each
    // cycle would open with a puff.
    lines.burst = 0;
    lines.rate = 0.0f;
    lines.speed = speed;
    lines.size = 0.08f;
    lines.lifetime = 0.3f;
    lines.radius = radius;
    lines.shape = engine::ParticleSystemShapeType::Box;
    lines.shrink = false;
    return lines;
}

}  // namespace Tolvane::Content
