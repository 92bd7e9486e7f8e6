// The level template: the Level driver on the root; the road (a spline with its 20-unit start straight, the
// drawn surface and the obstacle manager); the character; the start, run and wall cameras; the sea in two
// environments under its colour manager; a fill light.
#include <string>

#include "content/templates/ContentEditorValues.h"
#include "content/templates/Families.h"
#include "content/templates/GiantFraming.h"
#include "content/templates/Looks.h"
#include "content/templates/RoadSurface.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneLights.h"

namespace Tolvane::Content {

namespace {

using engine::Color;
using engine::Primitives;
using engine::Vector3;

constexpr float kTileLength = 200.0f;
constexpr size_t kSmoothRunCamera = 5;

// Every camera aims at a point straight above the character rather than ahead of it: the aim offset is
// not turned with the road, so a point "ahead" in world space would swing off the road after every turn.
// A height on the line of sight to the point ahead gives the same view on a straight road.
//
// Run cameras behind the character, from close and low to high and far; the sixth is the smoothed one.
struct RunView {
    Vector3 offset;
    float aimHeight;
    float damping;
    float fieldOfView;
};
constexpr RunView kRunViews[] = {
    {Vector3(0.0f, 4.0f, -7.0f), 2.09f, 0.2f, 60.0f},
    {Vector3(0.0f, 5.5f, -9.0f), 2.61f, 0.2f, 60.0f},
    {Vector3(0.0f, 7.0f, -10.0f), 3.25f, 0.2f, 58.0f},
    {Vector3(0.0f, 8.0f, -11.0f), 3.42f, 0.25f, 55.0f},
    {Vector3(0.0f, 10.0f, -12.0f), 4.0f, 0.25f, 55.0f},
    {Vector3(0.0f, 8.0f, -11.0f), 3.42f, 1.2f, 55.0f},
};

// The waiting character from just behind and a little to its right, lower and closer than any run camera
// so the run starts with a short pull up and back: the character fills the lower middle of the portrait
// screen and the road runs up it to the horizon in the top fifth.
constexpr RunView kStartView = {Vector3(0.6f, 3.6f, -6.0f), 2.0f, 0.3f, 50.0f};
constexpr RunView kWallView = {Vector3(0.0f, 11.0f, -13.0f), 4.5f, 0.4f, 55.0f};

engine::VirtualCamera& FollowCamera(engine::GameObject& parent, std::string name, engine::Transform& target,
                                    const RunView& view, int priority, bool enabled) {
    auto& camera = Child(parent, std::move(name)).AddComponent<engine::VirtualCamera>();
    camera.setPriority(priority);
    camera.setFollow(&target);
    camera.setLookAt(&target);
    camera.body().bindingMode = engine::CameraBindingMode::TargetSpace;
    camera.body().followOffset = view.offset;
    camera.body().damping = Vector3(view.damping);
    camera.aim().trackedObjectOffset = Vector3(0.0f, view.aimHeight, 0.0f);
    camera.aim().damping = view.damping * 0.5f;
    engine::LensSettings lens;
    lens.fieldOfView = view.fieldOfView;
    lens.farClipPlane = 600.0f;
    camera.setLens(lens);
    camera.setEnabled(enabled);
    return camera;
}

// One environment's sea: a row of tiles the pool steps along under the character.
WaterPool& Environment(engine::GameObject& water, int index, const std::shared_ptr<engine::Mesh>& tile,
                       const std::shared_ptr<engine::Material>& sea, const std::shared_ptr<engine::Mesh>& islet,
                       const std::shared_ptr<engine::Material>& sand) {
    engine::GameObject& root = Child(water, "Environment" + std::to_string(index));
    auto& pool = root.AddComponent<WaterPool>();
    std::vector<engine::Ref<engine::GameObject>> tiles;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& t = Child(root, "Tile" + std::to_string(i), Vector3(0.0f, 0.0f, kTileLength * static_cast<float>(i)));
        AddLook(t, tile, sea);
        // The second environment is a lagoon with sandy islets far off either side of the road.
        if (index == 1)
            for (int k = 0; k < 4; ++k)
                Part(t, "Islet" + std::to_string(k), islet, sand,
                     Vector3((k % 2 == 0 ? -1.0f : 1.0f) * (40.0f + 15.0f * static_cast<float>(k)), -0.5f,
                             -60.0f + 45.0f * static_cast<float>(k)),
                     Vector3(0.0f), Vector3(1.0f, 0.3f, 1.0f));
        tiles.emplace_back(t);
    }
    EditorValues<WaterPool>::m_waterElements(pool) = std::move(tiles);
    EditorValues<WaterPool>::m_elementsLength(pool) = kTileLength;
    EditorValues<WaterPool>::m_environmentTypeIndex(pool) = index;
    return pool;
}

}  // namespace

engine::TemplateRef AuthorLevel(const EffectTemplates& fx) {
    auto tile = Primitives::Plane(kTileLength, kTileLength, 8);
    auto sea = Paint(Color(0.2f, 0.55f, 0.85f), "Sea", "Water");
    auto islet = Primitives::Cylinder(8.0f, 4.0f, 16);
    auto sand = Paint(Color(0.95f, 0.88f, 0.65f), "Sand");
    auto roadMaterial = Paint(Color::White(), "Road");   // the vertex colours carry asphalt and kerbs
    return MakeTemplate("Level", [=](engine::GameObject& root) {
        engine::GameObject& road = Child(root, "Road");
        auto& spline = road.AddComponent<::BezierSpline>();
        spline.Reset(20.0f);
        AddLook(road, nullptr, roadMaterial);
        road.AddComponent<RoadSurface>();
        auto& manager = road.AddComponent<ObstacleManager>();
        EditorValues<ObstacleManager>::m_spline(manager) = spline;

        Player& player = BuildCharacter(root, fx);
        // The character runs along this level's road; without it the character would stand at the origin.
        EditorValues<Player>::m_splineToFollow(player) = &spline;
        engine::Transform& target = player.transform();

        auto& start = FollowCamera(root, "StartCamera", target, kStartView, 20, true);
        std::vector<engine::Ref<engine::VirtualCamera>> runCameras;
        for (size_t i = 0; i < std::size(kRunViews); ++i) {
            runCameras.emplace_back(FollowCamera(root, (i == kSmoothRunCamera ? "RunCameraSmooth" : "RunCamera") + std::to_string(i),
                                                 target, kRunViews[i], 10, false));
        }
        auto& wall = FollowCamera(root, "WallCamera", target, kWallView, 5, true);
        // The run and wall cameras back away from a giant character, so the road ahead stays in view.
        for (auto& camera : runCameras) camera->gameObject().AddComponent<GiantFraming>().player = player;
        wall.gameObject().AddComponent<GiantFraming>().player = player;

        engine::GameObject& water = Child(root, "Water", Vector3(0.0f, -1.5f, 0.0f));
        auto& colours = water.AddComponent<WaterManager>();
        EditorValues<WaterManager>::m_mainColor(colours) = Color(0.2f, 0.55f, 0.85f);
        EditorValues<WaterManager>::m_secondaryColor(colours) = Color(0.25f, 0.7f, 0.9f);
        EditorValues<WaterManager>::m_bossWaterColor(colours) = Color(0.12f, 0.2f, 0.45f);
        EditorValues<WaterManager>::m_startFogColor(colours) = Color(0.75f, 0.88f, 0.98f);
        EditorValues<WaterManager>::m_duration(colours) = 1.5f;
        std::vector<engine::Ref<WaterPool>> environments;
        for (int i = 0; i < 2; ++i) environments.emplace_back(Environment(water, i, tile, sea, islet, sand));

        // The scene's key light follows the character; this soft light keeps the road's far side readable.
        auto& fill = Child(root, "FillLight", Vector3(0.0f), Vector3(35.0f, 150.0f, 0.0f)).AddComponent<engine::Light>();
        fill.type = engine::LightType::Directional;
        fill.color = Color(0.85f, 0.9f, 1.0f);
        fill.intensity = 0.35f;

        auto& level = root.AddComponent<Level>();
        using Values = EditorValues<Level>;
        Values::m_obstacleManager(level) = manager;
        Values::m_player(level) = player;
        Values::m_startVCamera(level) = start;
        Values::m_levelVCameras(level) = std::move(runCameras);
        Values::m_wallVCamera(level) = wall;
        Values::m_environments(level) = std::move(environments);
    });
}

}  // namespace Tolvane::Content
