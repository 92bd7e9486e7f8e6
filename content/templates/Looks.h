// The shared vocabulary of the template builders: templates from lambdas, child objects, primitive parts
// with a coloured material, the game's colour presets and simple particle effects. Used by every family
// of templates in this folder and by the scenes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Tolvane::Content {

engine::TemplateRef MakeTemplate(std::string name, std::function<void(engine::GameObject&)> build, bool active = true);

// A child object with its local pose; rotations are Euler degrees.
engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vector3 position = engine::Vector3(0.0f),
                          engine::Vector3 euler = engine::Vector3(0.0f), engine::Vector3 scale = engine::Vector3(1.0f));

// A "Standard" material of one colour.
std::shared_ptr<engine::Material> Paint(const engine::Color& color, std::string name = "Material",
                                        std::string shader = "Standard");

// A mesh filter and renderer on `object`.
engine::MeshRenderer& AddLook(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material);
// A child drawn with `mesh` and `material`.
engine::MeshRenderer& Part(engine::GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, engine::Vector3 position = engine::Vector3(0.0f),
                           engine::Vector3 euler = engine::Vector3(0.0f), engine::Vector3 scale = engine::Vector3(1.0f));

// The base colour of a preset index (palette set × 3 + ColorPreset); sets past the authored ones repeat.
engine::Color PresetColor(int preset);
// How many preset indices the colour table authors (every palette set the configuration can name).
inline constexpr int kAuthoredPresets = 12;

// The settings of a simple effect. Bursts fire once at the start of a cycle; rate emits continuously.
struct EffectLook {
    engine::Color color = engine::Color::White();
    engine::Color fadeTo{1.0f, 1.0f, 1.0f, 0.0f};   // colour over lifetime ends here
    float lifetime = 0.6f;
    float speed = 4.0f;
    float size = 0.25f;
    float rate = 0.0f;
    int burst = 20;
    bool loop = false;
    bool playOnAwake = false;
    bool world = false;
    float gravity = 0.0f;
    float radius = 0.3f;
    engine::ParticleSystemShapeType shape = engine::ParticleSystemShapeType::Sphere;
    float duration = 1.0f;
    bool shrink = true;
    bool destroyWhenDone = false;   // one-shot copies clean themselves up
};

engine::ParticleSystem& AddEffect(engine::GameObject& object, const EffectLook& look);
// The streaks that rush past a flying or sprinting body: a looping box of short white lines, emitted by the
// game only while it wants them (rate 0 here); `speed` is negative so they stream backwards.
EffectLook SpeedLinesLook(float speed, float radius);
// A child carrying the effect.
engine::ParticleSystem& Effect(engine::GameObject& parent, std::string name, const EffectLook& look,
                               engine::Vector3 position = engine::Vector3(0.0f));

}  // namespace Tolvane::Content
