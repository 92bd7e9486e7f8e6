// The road's solid pieces: lane walls and border walls (their meshes come from the Wall component along the
// road), block lines with their breakable blocks, slopes, and the fire field of glowing spikes.
#include "content/templates/ContentEditorValues.h"
#include "content/templates/Families.h"
#include "content/templates/Looks.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"
#include "game/track/Slope.h"
#include "game/track/SpikeField.h"
#include "game/track/Wall.h"

namespace Tolvane::Content {

namespace {

using engine::Color;
using engine::Primitives;
using engine::Vector3;

// A piece whose mesh the obstacle manager hands to the copy's mesh filter once the piece is configured.
template <typename Piece>
engine::TemplateRef RoadPiece(std::string name, std::shared_ptr<engine::Material> material) {
    return MakeTemplate(name, [name, material](engine::GameObject& root) {
        root.AddComponent<Piece>(name);
        AddLook(root, nullptr, material);
    });
}

engine::TemplateRef AuthorBlock() {
    auto box = Primitives::Box(Vector3(1.0f));
    auto material = Paint(Color(0.98f, 0.62f, 0.25f), "Block");
    return MakeTemplate("Block", [box, material](engine::GameObject& root) {
        auto& volume = root.AddComponent<engine::BoxCollider>();
        volume.setIsTrigger(true);
        volume.setCenter(Vector3(0.0f, 0.5f, 0.0f));
        auto& block = root.AddComponent<Block>();
        // The mesh stands on the road: the block's height scale grows it upwards.
        auto& renderer = Part(root, "Mesh", box, material, Vector3(0.0f, 0.5f, 0.0f));
        EffectLook debris;
        debris.color = Color(0.98f, 0.62f, 0.25f);
        debris.burst = 25;
        debris.speed = 6.0f;
        debris.size = 0.3f;
        debris.gravity = 1.0f;
        debris.world = true;
        EditorValues<Block>::m_renderer(block) = renderer;
        EditorValues<Block>::m_particles(block) = &Effect(root, "Debris", debris, Vector3(0.0f, 0.5f, 0.0f));
        EditorValues<Block>::m_wallTranformLeft(block) = Child(root, "LeftEdge");
        EditorValues<Block>::m_wallTranformRight(block) = Child(root, "RightEdge");
    });
}

}  // namespace

TrackPieces AuthorTrackPieces() {
    TrackPieces pieces;
    pieces.wall = RoadPiece<Wall>("Wall", Paint(Color(0.98f, 0.55f, 0.22f), "Wall"));
    pieces.borderWall = RoadPiece<Wall>("BorderWall", Paint(Color(0.92f, 0.92f, 0.96f), "BorderWall"));
    pieces.slope = RoadPiece<Slope>("Slope", Paint(Color(0.36f, 0.68f, 0.98f), "Slope"));

    engine::TemplateRef block = AuthorBlock();
    pieces.blockLine = MakeTemplate("BlockLine", [block](engine::GameObject& root) {
        // The zone trigger: entering it turns the wall camera on.
        auto& zone = root.AddComponent<engine::BoxCollider>();
        zone.setIsTrigger(true);
        zone.setSize(Vector3(7.0f, 6.0f, 6.0f));
        zone.setCenter(Vector3(0.0f, 3.0f, -2.5f));
        EditorValues<BlockLine>::m_blockTemplate(root.AddComponent<BlockLine>()) = block;
    });

    auto spikeMesh = Primitives::Cone(0.14f, 0.45f, 8);
    auto spikeMaterial = Paint(Color(0.35f, 0.1f, 0.12f), "Spike");
    auto spike = MakeTemplate("Spike", [spikeMesh, spikeMaterial](engine::GameObject& root) {
        AddLook(root, spikeMesh, spikeMaterial);
    });
    pieces.fireField = MakeTemplate("FireField", [spike](engine::GameObject& root) {
        auto& field = root.AddComponent<SpikeField>();
        field.m_spikeTemplate = spike;
        field.m_distBetweenSpike = 0.6f;
        EffectLook flames;
        flames.color = Color(1.0f, 0.55f, 0.1f, 0.9f);
        flames.fadeTo = Color(1.0f, 0.1f, 0.0f, 0.0f);
        flames.loop = true;
        flames.playOnAwake = true;
        flames.burst = 0;
        flames.rate = 25.0f;
        flames.speed = 2.0f;
        flames.size = 0.4f;
        flames.lifetime = 0.6f;
        flames.radius = 1.0f;
        flames.shape = engine::ParticleSystemShapeType::Box;
        Effect(root, "Flames", flames, Vector3(0.0f, 0.1f, 0.0f));
    });
    return pieces;
}

}  // namespace Tolvane::Content
