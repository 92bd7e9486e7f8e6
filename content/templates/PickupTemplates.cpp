// Pickups: the gem (a spinning cut jewel, also the finisher wall's gem) and the invincibility star.
#include "content/templates/ContentEditorValues.h"
#include "content/templates/Families.h"
#include "content/templates/Looks.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "game/objects/Autorotate.h"
#include "game/objects/StarPickup.h"

#include <memory>
#include <string>
#include <vector>

namespace Tolvane::Content {

using engine::Color;
using engine::Primitives;
using engine::Vector3;

namespace {

// The gem's crown and pavilion as one mesh: a gem is hidden, and a road gem's body scaled, through its one
// renderer, so a second cone on a renderer of its own would stay behind.
std::shared_ptr<engine::Mesh> DiamondMesh() {
    // Both cones are gathered in these arrays and handed to the mesh in one go at the end.
    std::vector<Vector3> vertices, normals;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    auto append = [&](const engine::Mesh& cone, bool flipped) {
        // Taken before this cone's vertices are added, because its indices count from 0: if the
        // first cone has 30 vertices, index 2 of the second becomes 32.
        const int first = static_cast<int>(vertices.size());
        // Half a turn about x keeps the winding: (x, y, z) -> (x, -y, -z).
        auto turn = [flipped](Vector3 v) { return flipped ? Vector3(v.x, -v.y, -v.z) : v; };
        for (const Vector3& v : cone.vertices()) vertices.push_back(turn(v));
        // Normals take the same turn as the positions. It is a pure rotation, so they keep their
        // length and still face outwards.
        for (const Vector3& n : cone.normals()) normals.push_back(turn(n));
        uv.insert(uv.end(), cone.uv().begin(), cone.uv().end());
        for (int index : cone.triangles()) triangles.push_back(first + index);
    };
    append(*Primitives::Cone(0.35f, 0.25f, 8), false);
    // Same radius and side count as the crown, so the two rims match; only the height differs,
    // 0.45 below against 0.25 above.
    append(*Primitives::Cone(0.35f, 0.45f, 8), true);
    auto mesh = std::make_shared<engine::Mesh>("Diamond");
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUv(std::move(uv));
    mesh->setTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

engine::TemplateRef AuthorGem(bool wallGem) {
    // Made once per authoring call and captured by shared pointer, so the gems built from one
    // template share a mesh and a material.
    auto diamond = DiamondMesh();
    auto material = Paint(Color(0.2f, 0.95f, 0.75f), "Gem");
    return MakeTemplate(wallGem ? "WallGem" : "Gem", [diamond, material, wallGem](engine::GameObject& root) {
        auto& volume = root.AddComponent<engine::SphereCollider>();
        volume.setIsTrigger(true);
        volume.setRadius(0.5f);
        // Centred on the body, so with a radius of 0.5 the volume spans heights 0.1 to 1.1 above
        // the root.
        volume.setCenter(Vector3(0.0f, 0.6f, 0.0f));
        auto& gem = root.AddComponent<Gem>();
        engine::GameObject& body = Child(root, "Body", Vector3(0.0f, 0.6f, 0.0f));
        // The diamond hangs under the body that carries the Autorotate, so it turns along with it.
        auto& renderer = AddLook(Child(body, "Diamond"), diamond, material);
        auto& spin = body.AddComponent<Autorotate>();
        spin.rotationSpeed = Vector3(0.0f, 120.0f, 0.0f);
        spin.localSpace = true;
        // Looping and play on awake keep their false defaults, so both effects wait until they are
        // played.
        EffectLook sparkle;
        sparkle.color = Color(0.5f, 1.0f, 0.85f);
        sparkle.burst = 20;
        sparkle.speed = 4.0f;
        sparkle.size = 0.18f;
        sparkle.lifetime = 0.4f;
        sparkle.world = true;
        // Copied after the sparkle is filled in, so colour, lifetime and world space carry over;
        // the flash is fewer, larger and slower particles.
        EffectLook flash = sparkle;
        flash.burst = 8;
        flash.size = 0.6f;
        flash.speed = 0.5f;
        EditorValues<Gem>::m_renderer(gem) = renderer;
        // The effects are children of the root, not of the body, so the spin does not turn them.
        EditorValues<Gem>::m_collisionPS(gem) = &Effect(root, "CollisionFx", sparkle, Vector3(0.0f, 0.6f, 0.0f));
        EditorValues<Gem>::m_endPS(gem) = &Effect(root, "EndFx", flash, Vector3(0.0f, 0.6f, 0.0f));
        EditorValues<Gem>::m_isWallGem(gem) = wallGem;
    });
}

engine::TemplateRef AuthorStarPickup(const EffectTemplates& fx) {
    auto ray = Primitives::Cone(0.16f, 0.5f, 6);
    auto core = Primitives::Sphere(0.22f, 12, 8);
    auto material = Paint(Color(1.0f, 0.86f, 0.15f), "Star");
    // The effect templates are captured by value, since the build function runs later, when the
    // caller's reference may no longer be valid.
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
        // Five rays at 0, 72, 144, 216 and 288 degrees about z close the circle evenly, as 5 × 72
        // = 360.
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
        // The default burst is cleared, which leaves a steady trickle of 12 particles a second.
        glow.burst = 0;
        glow.rate = 12.0f;
        glow.speed = 0.6f;
        glow.size = 0.25f;
        Effect(root, "Glow", glow, Vector3(0.0f, 1.0f, 0.0f));
    });
}

}  // namespace Tolvane::Content
