// The colour gate: a trigger across the whole road between two posts, with the four effects the gate tints
// (the glowing circle on the road, rising dust, a soft aura and the pulse when the character passes), and a
// translucent sheet between the posts in the gate's colour, which is what reads from the far end of the road.
#include "content/templates/ContentEditorValues.h"
#include "content/templates/Families.h"
#include "content/templates/Looks.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"

namespace Tolvane::Content {

using engine::Color;
using engine::Primitives;
using engine::Vector3;

engine::TemplateRef AuthorColorChangeArea() {
    auto post = Primitives::Cylinder(0.15f, 4.0f, 12);
    auto cap = Primitives::Sphere(0.25f, 12, 8);
    auto white = Paint(Color(0.96f, 0.96f, 0.98f), "GatePost");
    auto sheet = Primitives::Box(Vector3(7.3f, 3.6f, 0.1f));
    // Unlit, so the colour reads the same in any light; the gate tints it and keeps this alpha.
    auto glass = Paint(Color(1.0f, 1.0f, 1.0f, 0.45f), "GatePanel", "Unlit");
    return MakeTemplate("ColorChangeArea", [post, cap, white, sheet, glass](engine::GameObject& root) {
        auto& volume = root.AddComponent<engine::BoxCollider>();
        volume.setIsTrigger(true);
        volume.setSize(Vector3(7.5f, 5.0f, 1.0f));
        volume.setCenter(Vector3(0.0f, 2.5f, 0.0f));
        auto& gate = root.AddComponent<ColorChangeArea>();
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject& p = Child(root, side < 0 ? "LeftPost" : "RightPost", Vector3(3.8f * side, 0.0f, 0.0f));
            Part(p, "Pole", post, white, Vector3(0.0f, 2.0f, 0.0f));
            Part(p, "Cap", cap, white, Vector3(0.0f, 4.1f, 0.0f));
        }
        auto& panel = Part(root, "Panel", sheet, glass, Vector3(0.0f, 2.0f, 0.0f));
        panel.setShadowCasting(false);
        EditorValues<ColorChangeArea>::m_panel(gate) = panel;

        EffectLook circle;
        circle.loop = true;
        circle.burst = 0;
        circle.rate = 40.0f;
        circle.speed = 0.2f;
        circle.size = 0.5f;
        circle.lifetime = 1.0f;
        circle.radius = 3.5f;
        circle.shape = engine::ParticleSystemShapeType::Edge;
        EffectLook dust = circle;
        dust.rate = 25.0f;
        dust.speed = 1.5f;
        dust.size = 0.15f;
        dust.shape = engine::ParticleSystemShapeType::Box;
        EffectLook aura = circle;
        aura.color = Color(1.0f, 1.0f, 1.0f, 0.35f);
        aura.rate = 8.0f;
        aura.size = 3.0f;
        aura.speed = 0.1f;
        aura.playOnAwake = true;
        EffectLook pulse;
        pulse.burst = 60;
        pulse.speed = 7.0f;
        pulse.size = 0.35f;
        pulse.lifetime = 0.5f;
        pulse.radius = 1.0f;
        EditorValues<ColorChangeArea>::m_circle(gate) = &Effect(root, "Circle", circle, Vector3(0.0f, 0.05f, 0.0f));
        EditorValues<ColorChangeArea>::m_dust(gate) = &Effect(root, "Dust", dust, Vector3(0.0f, 0.5f, 0.0f));
        EditorValues<ColorChangeArea>::m_aura(gate) = &Effect(root, "Aura", aura, Vector3(0.0f, 2.0f, 0.0f));
        EditorValues<ColorChangeArea>::m_pulse(gate) = &Effect(root, "Pulse", pulse, Vector3(0.0f, 1.5f, 0.0f));
        EditorValues<ColorChangeArea>::m_mainColor(gate) = Color::White();
    });
}

}  // namespace Tolvane::Content
