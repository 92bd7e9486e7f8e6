// Pickups: the gem (a spinning cut jewel, also the finisher wall's gem) and the invincibility star.
#include "content/templates/ContentEditorValues.h"
#include "content/templates/Families.h"
#include "content/templates/Looks.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Primitives.h"
#include "game/objects/Autorotate.h"
#include "game/objects/StarPickup.h"

#include <string>

namespace Tolvane::Content {

using engine::Color;
using engine::Primitives;
using engine::Vector3;

engine::TemplateRef AuthorGem(bool wallGem) {
    auto crown = Primitives::Cone(0.35f, 0.25f, 8);
    auto pavilion = Primitives::Cone(0.35f, 0.45f, 8);
    auto material = Paint(Color(0.2f, 0.95f, 0.75f), "Gem");
    return MakeTemplate(wallGem ? "WallGem" : "Gem", [crown, pavilion, material, wallGem](engine::GameObject& root) {
        auto& volume = root.AddComponent<engine::SphereCollider>();
        volume.setIsTrigger(true);
        volume.setRadius(0.5f);
        volume.setCenter(Vector3(0.0f, 0.6f, 0.0f));
        auto& gem = root.AddComponent<Gem>();
        engine::GameObject& body = Child(root, "Body", Vector3(0.0f, 0.6f, 0.0f));
        auto& renderer = AddLook(Child(body, "Crown"), crown, material);
        AddLook(Child(body, "Pavilion", Vector3(0.0f), Vector3(180.0f, 0.0f, 0.0f)), pavilion, material);
        auto& spin = body.AddComponent<Autorotate>();
        spin.rotationSpeed = Vector3(0.0f, 120.0f, 0.0f);
        spin.localSpace = true;
        EffectLook sparkle;
        sparkle.color = Color(0.5f, 1.0f, 0.85f);
        sparkle.burst = 20;
        sparkle.speed = 4.0f;
        sparkle.size = 0.18f;
        sparkle.lifetime = 0.4f;
        sparkle.world = true;
        EffectLook flash = sparkle;
        flash.burst = 8;
        flash.size = 0.6f;
        flash.speed = 0.5f;
        EditorValues<Gem>::m_renderer(gem) = renderer;
        EditorValues<Gem>::m_collisionPS(gem) = &Effect(root, "CollisionFx", sparkle, Vector3(0.0f, 0.6f, 0.0f));
        EditorValues<Gem>::m_endPS(gem) = &Effect(root, "EndFx", flash, Vector3(0.0f, 0.6f, 0.0f));
        EditorValues<Gem>::m_isWallGem(gem) = wallGem;
    });
}

engine::TemplateRef AuthorStarPickup(const EffectTemplates& fx) {
    auto ray = Primitives::Cone(0.16f, 0.5f, 6);
    auto core = Primitives::Sphere(0.22f, 12, 8);
    auto material = Paint(Color(1.0f, 0.86f, 0.15f), "Star");
    return MakeTemplate("StarPickup", [ray, core, material, fx](engine::GameObject& root) {
        auto& volume = root.AddComponent<engine::SphereCollider>();
        volume.setIsTrigger(true);
        volume.setRadius(0.7f);
        volume.setCenter(Vector3(0.0f, 1.0f, 0.0f));
        auto& star = root.AddComponent<StarPickup>();
        star.collectPs = fx.starBurst;
        star.collectScaleCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        engine::GameObject& body = Child(root, "Body", Vector3(0.0f, 1.0f, 0.0f));
        AddLook(Child(body, "Core"), core, material);
        for (int i = 0; i < 5; ++i)
            AddLook(Child(body, "Ray" + std::to_string(i), Vector3(0.0f), Vector3(0.0f, 0.0f, 72.0f * static_cast<float>(i))),
                    ray, material);
        auto& spin = body.AddComponent<Autorotate>();
        spin.rotationSpeed = Vector3(0.0f, 150.0f, 0.0f);
        spin.localSpace = true;
        EffectLook glow;
        glow.color = Color(1.0f, 0.95f, 0.5f, 0.7f);
        glow.loop = true;
        glow.playOnAwake = true;
        glow.burst = 0;
        glow.rate = 12.0f;
        glow.speed = 0.6f;
        glow.size = 0.25f;
        Effect(root, "Glow", glow, Vector3(0.0f, 1.0f, 0.0f));
    });
}

}  // namespace Tolvane::Content
