// Scene building for the level view: meshes of the road furniture, primitive stand-ins for the other
// elements, and the runner, camera, light, sky, fog, water and labels.
#include "apps/desktop/LevelView.h"

#include <algorithm>
#include <array>

#include "apps/desktop/ViewComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/QuaternionMath.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"
#include "game/levels/LevelSelector.h"

namespace Tolvane::Desktop {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MakeMaterial;
using engine::Primitives;
using engine::Vector3;

// A preset outside the table gives white. A negative value is covered too, because the cast turns
// it into a very large index.
Color PresetColor(ColorPreset preset) {
    static constexpr std::array<Color, 6> kColors = {
        Color(0.93f, 0.25f, 0.22f), Color(1.0f, 0.80f, 0.16f), Color(0.32f, 0.80f, 0.32f),
        Color(1.0f, 0.48f, 0.72f),  Color(0.62f, 0.38f, 0.92f), Color(0.22f, 0.84f, 0.92f),
    };
    const auto i = static_cast<size_t>(preset);
    return i < kColors.size() ? kColors[i] : Color::White();
}

// Small helper that puts scene objects together. It keeps a reference to the runtime, so it must
// not outlive it.
class SceneKit {
public:
    explicit SceneKit(engine::Runtime& runtime) : m_runtime(runtime) {}

    // Mesh and material are shared pointers, so many objects can use the same ones; a change to a
    // shared material shows on all of them.
    GameObject& MeshObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, engine::Transform* parent = nullptr) {
        GameObject& go = m_runtime.CreateGameObject(name, parent);
        go.AddComponent<engine::MeshFilter>(std::move(mesh));
        go.AddComponent<engine::MeshRenderer>().setSharedMaterial(std::move(material));
        return go;
    }
    // Places an object relative to the road: `lateral` goes across it and `height` above it at the
    // given frame, and the object turns with the road. Callers that want another rotation or
    // position set it on the returned object afterwards.
    GameObject& Placed(const std::string& name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> m,
                       const BezierSpline::RoadFrame& frame, float lateral, float height, const Vector3& scale,
                       engine::Transform* parent) {
        GameObject& go = MeshObject(name, std::move(mesh), std::move(m), parent);
        go.transform().SetPositionAndRotation(frame.PointAt(lateral, height), frame.rotation);
        go.transform().setLocalScale(scale);
        return go;
    }

private:
    engine::Runtime& m_runtime;
};

std::shared_ptr<LevelInfo> ChooseViewLevel(const LevelCatalogue& catalogue, int32_t levelIndex) {
    // The saved progression counts the ordinary levels before this one (every fourth slot is a bonus slot).
    LevelSelector selector;
    // For index 9 this passes 9 - 2 = 7. Indices 3 and 4 both give 3, because slot 3 is a bonus
    // slot and doesn't count.
    return selector.ChooseLevel(catalogue, levelIndex, levelIndex - levelIndex / 4, false);
}

void AddElements(SceneKit& kit, const LevelRoadHolder& holder, const LevelInfo& info,
                 engine::Transform* parent) {
    const BezierSpline& spline = *holder.spline;
    auto unit = Primitives::Capsule(0.28f, 1.1f, 12, 4);
    auto box = Primitives::Box();
    auto sphere = Primitives::Sphere(0.5f, 16, 10);
    auto disc = Primitives::Cylinder(0.5f, 1.0f, 24);
    std::array<std::shared_ptr<engine::Material>, 3> slotMaterials;
    for (size_t s = 0; s < 3; ++s) slotMaterials[s] = MakeMaterial("Standard", PresetColor(info.colorPalette[s]));
    std::array<std::shared_ptr<engine::Material>, 3> gateMaterials;
    for (size_t s = 0; s < 3; ++s) {
        Color c = PresetColor(info.colorPalette[s]);
        // Gates are see-through, so they need materials of their own beside the solid ones of the
        // same colour slots.
        c.a = 0.45f;
        gateMaterials[s] = MakeMaterial("Unlit", c);
    }
    auto block = MakeMaterial("Standard", Color(0.45f, 0.52f, 0.66f));
    auto gem = MakeMaterial("Standard", Color(0.35f, 0.95f, 0.85f));
    auto star = MakeMaterial("Standard", Color(1.0f, 0.9f, 0.2f));
    auto trap = MakeMaterial("Standard", Color(0.75f, 0.12f, 0.16f));
    auto metal = MakeMaterial("Standard", Color(0.55f, 0.58f, 0.62f));
    auto brick = MakeMaterial("Standard", Color(0.86f, 0.45f, 0.25f));
    // Forces a colour index into the three palette slots: -1 becomes 0 and 7 becomes 2, so the
    // arrays above can't be overrun.
    const auto slot = [](int32_t i) { return static_cast<size_t>(std::clamp(i, 0, 2)); };

    for (const PlacedElement& p : holder.road.objects) {
        const LevelDesign::Element& e = p.element;
        const BezierSpline::RoadFrame f = spline.GetRoadFrameFromDist(p.dist);
        switch (e.type) {
            case ElementType::ColoredUnit:
            case ElementType::MovingColoredUnit:   // drawn where it starts its walk
                // 0.55 is half the capsule's height of 1.1, which puts its foot at the element's
                // own height. The other elements add a similar offset, since Placed() positions an
                // object's centre.
                kit.Placed("Unit", unit, slotMaterials[slot(e.colorIndex)], f, e.positionX, e.height + 0.55f, Vector3(1.0f), parent);
                break;
            case ElementType::ColorChangeArea:
                // The gate spans the road, so the element's lateral position isn't used. At 6.6
                // wide it ends at 3.3 on each side, where the posts at 3.35 cover its edges.
                kit.Placed("Gate", box, gateMaterials[slot(e.colorIndex)], f, 0.0f, 1.4f, {6.6f, 2.8f, 0.15f}, parent)
                    .GetComponent<engine::MeshRenderer>()->setShadowCasting(false);
                for (float side : {-3.35f, 3.35f}) kit.Placed("GatePost", box, metal, f, side, 1.5f, {0.2f, 3.0f, 0.2f}, parent);
                break;
            case ElementType::BlockLine: {
                // An empty list would make the width below a division by zero; the loop then
                // simply places nothing.
                const size_t n = std::max<size_t>(e.blockHeights.size(), 1);
                const float w = 6.0f / static_cast<float>(n);
                for (size_t k = 0; k < e.blockHeights.size(); ++k) {
                    // Heights are given in thousandths of 1.82, the height of the runner's
                    // capsule: 1000 is as tall as the runner, while 100 would be 0.18 and is
                    // raised to 0.25 to stay visible.
                    const float h = std::clamp(e.blockHeights[k] * 0.001f * 1.82f, 0.25f, 4.0f);
                    // Centre of the k-th of n equal shares of a width of 6. Four blocks are 1.5
                    // wide and sit at -2.25, -0.75, 0.75 and 2.25; the factor 0.94 below leaves a
                    // narrow gap between them.
                    const float x = -3.0f + w * (static_cast<float>(k) + 0.5f);
                    kit.Placed("Block", box, block, f, x, h * 0.5f, {w * 0.94f, h, 0.9f}, parent);
                }
                break;
            }
            case ElementType::Gem: {
                GameObject& g = kit.Placed("Gem", box, gem, f, e.positionX, e.height + 0.6f, Vector3(0.4f), parent);
                // setRotation replaces the rotation given by Placed(), so the road's own is
                // multiplied in again. The tilt stands the cube on a corner.
                g.transform().setRotation(f.rotation * engine::Quat::Euler(45.0f, 45.0f, 0.0f));
                break;
            }
            case ElementType::StarPickup:
                kit.Placed("Star", sphere, star, f, e.positionX, e.height + 0.8f, Vector3(0.8f), parent);
                break;
            case ElementType::SawTrap: {
                GameObject& saw = kit.Placed("Saw", disc, trap, f, 0.0f, 0.6f, {2.4f, 0.15f, 2.4f}, parent);
                // Turns the flat disc on its edge, so the blade stands upright along the road.
                saw.transform().setRotation(f.rotation * engine::Quat::Euler(0.0f, 0.0f, 90.0f));
                break;
            }
            case ElementType::PendulumTrap:
                // Post and ball are separate objects, and the ball is placed straight in line with
                // the post.
                kit.Placed("PendulumPost", box, metal, f, e.positionX, 2.0f + e.height, {0.15f, 4.0f, 0.15f}, parent);
                kit.Placed("Pendulum", sphere, trap, f, e.positionX, 1.0f + e.height, Vector3(1.2f), parent);
                break;
            case ElementType::RotatingTrap:
                kit.Placed("RotatingBar", box, trap, f, 0.0f, 0.5f, {6.0f, 0.3f, 0.3f}, parent);
                kit.Placed("RotatingHub", disc, metal, f, 0.0f, 0.5f, {0.6f, 1.0f, 0.6f}, parent);
                break;
            case ElementType::StaticTrap:
                kit.Placed("StaticTrap", box, trap, f, e.positionX, e.height + 0.5f, Vector3(1.0f), parent);
                break;
            case ElementType::BrickWall: {
                // Half a unit of height for each point of value: 3 gives 1.5. The limits keep very
                // small and very large values drawable.
                const float h = std::clamp(static_cast<float>(e.value) * 0.5f, 0.5f, 6.0f);
                kit.Placed("BrickWall", box, brick, f, e.positionX, e.height + h * 0.5f, {6.0f, h, 0.6f}, parent);
                break;
            }
            default: break;
        }
    }
}

}  // namespace

// Builds the road first, because everything else takes its place from the finished spline, then
// the runner, the camera and the surroundings, and last the labels with the director that ties
// them together. Components point at each other with raw pointers, so the objects made here must
// stay alive together.
float BuildLevelView(engine::Runtime& runtime, const LevelCatalogue& catalogue, int32_t levelIndex,
                     const LevelViewSounds& sounds) {
    const std::shared_ptr<LevelInfo> info = ChooseViewLevel(catalogue, levelIndex);
    SceneKit kit(runtime);

    // The road: a Reset(20) start straight, then the level's sections, and the road mesh over all of it.
    GameObject& roadObject = runtime.CreateGameObject("Road");
    // The spline and the road data live in this component, and the runner later keeps a pointer to
    // it.
    auto& holder = roadObject.AddComponent<LevelRoadHolder>();
    // Must come before BuildLevelRoad, which adds the level to this same spline; a later reset
    // would discard it.
    holder.spline->Reset(20.0f);
    holder.road = BuildLevelRoad(*holder.spline, catalogue, *info);
    holder.roadMesh = std::make_unique<RoadMesh>(*holder.spline, "Road");
    // Cross-section of the road from left to right, in units from its centre line. The points at
    // 3.44 and 3.45 nearly coincide so that the colour changes from kerb to asphalt within 0.01
    // units instead of blending across the lane.
    holder.roadMesh->m_shape = {{-3.75f, -0.6f}, {-3.6f, 0.0f}, {-3.45f, 0.0f}, {-3.44f, 0.0f},
                                {3.44f, 0.0f},   {3.45f, 0.0f}, {3.6f, 0.0f},   {3.75f, -0.6f}};
    // The order is shape, OnValidate, then copying the mesh: the copy below doesn't follow later
    // changes to the road mesh.
    holder.roadMesh->OnValidate();
    auto roadMesh = std::make_shared<engine::Mesh>(holder.roadMesh->mesh());
    // Asphalt between white kerb bands, darker sides.
    const std::array<Color, 8> crossColors = {Color(0.35f, 0.36f, 0.4f), Color(0.97f, 0.97f, 0.97f), Color(0.97f, 0.97f, 0.97f),
                                              Color(0.5f, 0.52f, 0.56f), Color(0.5f, 0.52f, 0.56f), Color(0.97f, 0.97f, 0.97f),
                                              Color(0.97f, 0.97f, 0.97f), Color(0.35f, 0.36f, 0.4f)};
    std::vector<Color> colors(static_cast<size_t>(roadMesh->vertexCount()));
    // Relies on the vertices coming in rows of eight, in the order of m_shape: vertex 9 is the
    // second point of the second row and gets the white of index 1. A change to the number of
    // shape points needs the same change in crossColors.
    for (size_t v = 0; v < colors.size(); ++v) colors[v] = crossColors[v % crossColors.size()];
    roadMesh->setColors(std::move(colors));
    // The vertex colours carry asphalt and kerbs; the material stays white.
    kit.MeshObject("RoadSurface", roadMesh, MakeMaterial("Standard", Color::White()), &roadObject.transform());

    auto laneWall = MakeMaterial("Standard", Color(0.98f, 0.55f, 0.22f));
    auto borderWall = MakeMaterial("Standard", Color(0.92f, 0.92f, 0.96f));
    auto slopeMaterial = MakeMaterial("Standard", Color(0.36f, 0.68f, 0.98f));
    auto spikeMaterial = MakeMaterial("Standard", Color(0.35f, 0.1f, 0.12f));
    // Each wall's mesh is copied, so the scene object doesn't depend on the builder's own mesh.
    for (const auto& w : holder.road.walls)
        kit.MeshObject("Wall", std::make_shared<engine::Mesh>(w->mesh()), laneWall, &roadObject.transform());
    for (const auto& w : holder.road.borderWalls)
        kit.MeshObject("BorderWall", std::make_shared<engine::Mesh>(w->mesh()), borderWall, &roadObject.transform());
    for (const auto& s : holder.road.slopes)
        kit.MeshObject("Slope", std::make_shared<engine::Mesh>(s->mesh()), slopeMaterial, &roadObject.transform());
    auto spike = Primitives::Cone(0.22f, 0.7f, 8);
    auto fire = MakeMaterial("Standard", Color(1.0f, 0.42f, 0.1f, 0.55f));
    auto fieldMesh = Primitives::Box();
    for (const auto& field : holder.road.spikeFields) {
        for (const auto& s : field->m_spikes) {
            if (!s.active) continue;
            GameObject& go = kit.MeshObject("Spike", spike, spikeMaterial, &roadObject.transform());
            go.transform().SetPositionAndRotation(s.position, s.rotation);
        }
        // A glowing floor patch marks the field's extent.
        const float mid = (field->splineStartDist() + field->splineEndDist()) * 0.5f;
        // A thickness of 0.04 centred at 0.02 puts its underside on the road surface.
        kit.Placed("FireField", fieldMesh, fire, holder.spline->GetRoadFrameFromDist(mid), field->m_positionX, 0.02f,
                   {field->m_width, 0.04f, field->m_length}, &roadObject.transform())
            .GetComponent<engine::MeshRenderer>()->setShadowCasting(false);
    }
    AddElements(kit, holder, *info, &roadObject.transform());

    // The boss arena at the road's end.
    const float total = holder.spline->TotalLength();
    const BezierSpline::RoadFrame end = holder.spline->GetRoadFrameFromDist(total);
    // Placed() supplies the rotation and the scale, then setPosition moves the disc 8 units past
    // the end. With a radius of 9 it reaches back 1 unit over the road, which closes the gap. Its
    // top is level with the road, as it is 0.5 thick and centred at -0.25.
    kit.Placed("BossArena", Primitives::Cylinder(0.5f, 1.0f, 40), MakeMaterial("Standard", Color(0.86f, 0.3f, 0.36f)),
               holder.spline->GetRoadFrameFromDist(total), 0.0f, -0.25f, {18.0f, 0.5f, 18.0f}, nullptr)
        .transform().setPosition(end.PointAt(0.0f, -0.25f) + end.forward * 8.0f);
    // Doubling a capsule 2 high makes it 4 high, so a centre at 2 stands it on the arena floor, 2
    // units beyond the arena's centre.
    kit.Placed("Boss", Primitives::Capsule(0.5f, 2.0f), MakeMaterial("Standard", Color(0.25f, 0.22f, 0.3f)), end, 0.0f,
               2.0f, Vector3(2.0f), nullptr)
        .transform().setPosition(end.PointAt(0.0f, 2.0f) + end.forward * 10.0f);

    // The runner, its shadow and its sounds.
    const size_t startSlot = static_cast<size_t>(std::clamp(info->startColorIndex, 0, 2));
    GameObject& runnerObject = kit.MeshObject("Runner", Primitives::Capsule(0.45f, 1.82f),
                                              MakeMaterial("Standard", PresetColor(info->colorPalette[startSlot])));
    auto& runner = runnerObject.AddComponent<RoadRunner>();
    runner.road = &holder;
    // Half the capsule's height of 1.82, so the feet touch the road.
    runner.height = 0.91f;
    runner.click = sounds.click;
    runner.pickup = sounds.pickup;
    runner.hit = sounds.hit;
    runnerObject.AddComponent<engine::AudioSource>();
    GameObject& shadow = runtime.CreateGameObject("BlobShadow", &runnerObject.transform());
    // As a child of the runner, the projector moves with it. At 1.5 above the centre it starts
    // over the head, which is at 0.91, and the road lies 2.41 below it, within the projector's
    // range of 6.
    shadow.transform().setLocalPosition({0.0f, 1.5f, 0.0f});
    auto& projector = shadow.AddComponent<engine::BlobShadowProjector>();
    projector.size = 1.8f;
    projector.farClipPlane = 6.0f;
    projector.strength = 0.55f;
    runnerObject.GetComponent<engine::MeshRenderer>()->setReceiveShadows(false);

    GameObject& music = runtime.CreateGameObject("Music");
    auto& musicSource = music.AddComponent<engine::AudioSource>();
    musicSource.clip = sounds.music;
    musicSource.loop = true;
    musicSource.volume = 0.5f;
    musicSource.outputAudioMixerGroup = "Music";
    // Started only after the clip, loop, volume and mixer group are set.
    musicSource.Play();

    GameObject& cameraObject = runtime.CreateGameObject("Main Camera");
    // The canvas renderer finds the camera for world-space canvases by this tag, and without it
    // they wouldn't be drawn.
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    camera.nearClipPlane = 0.3f;
    // Well beyond the end of the fog at 180, so geometry is fully fogged before it is cut off.
    camera.farClipPlane = 400.0f;
    cameraObject.AddComponent<FollowCamera>().target = &runner;

    GameObject& sun = runtime.CreateGameObject("Sun");
    sun.transform().setRotation(engine::Quat::Euler(50.0f, -30.0f, 0.0f));
    auto& light = sun.AddComponent<engine::Light>();
    light.intensity = 0.75f;
    light.color = Color(1.0f, 0.97f, 0.9f);

    // Sky, fog and the sea under the road.
    engine::RenderWorld& world = engine::RenderWorld::Of(runtime);
    auto sky = std::make_shared<engine::Material>("Skybox/Gradient", "Sky");
    sky->SetColor("_SkyColor1", Color(0.20f, 0.47f, 0.92f));
    sky->SetColor("_SkyColor2", Color(0.80f, 0.90f, 1.0f));
    world.settings().skybox = sky;
    world.settings().fog = true;
    // The same colour as the sky's second one, so distant geometry fades into the sky without a
    // visible edge.
    world.settings().fogColor = Color(0.80f, 0.90f, 1.0f);
    world.settings().fogStartDistance = 75.0f;
    world.settings().fogEndDistance = 180.0f;
    world.settings().ambientLight = Color(0.5f, 0.52f, 0.58f);
    world.globals().SetColor("MainColor", Color(0.16f, 0.55f, 0.85f));
    world.globals().SetColor("SecondaryColor", PresetColor(info->colorPalette[startSlot]));
    world.globals().SetFloat("ColoriseDistance", 0.0f);
    // Starting from 0 means the sea can only go lower, never higher, than it does for a flat road:
    // a lowest point of -4 puts it at -10, and a road that only climbs leaves it at -6.
    float lowest = 0.0f;
    for (const Vector3& p : holder.spline->points) lowest = std::min(lowest, p.y);
    GameObject& water = kit.MeshObject("Water", Primitives::Plane(900.0f, 900.0f, 1), MakeMaterial("Water", Color::White()));
    water.transform().setPosition({0.0f, lowest - 6.0f, 0.0f});
    // A plane of 900 x 900 under the whole scene has nothing below it to shade.
    water.GetComponent<engine::MeshRenderer>()->setShadowCasting(false);

    // Labels: the level over the start line, its name and the distance on screen.
    GameObject& title = runtime.CreateGameObject("LevelTitle");
    // 24 units along the road is 4 past the start straight of 20, and 3.2 is well above the
    // runner's head.
    title.transform().setPosition(holder.spline->GetRoadFrameFromDist(24.0f).PointAt(0.0f, 3.2f));
    auto& titleLabel = title.AddComponent<engine::TextLabel3D>();
    // Indices start at 0, but the label counts from 1.
    titleLabel.text = "LEVEL " + std::to_string(levelIndex + 1);
    titleLabel.size = 1.2f;
    titleLabel.color = Color(1.0f, 1.0f, 1.0f);

    GameObject& hud = runtime.CreateGameObject("Hud");
    auto& name = hud.AddComponent<engine::ScreenLabel>();
    name.text = info->name.empty() ? "generated level" : info->name;
    name.fontSize = 30.0f;
    // The name hangs from its top centre, while the distance below uses its bottom centre.
    name.pivot = {0.5f, 1.0f};
    name.color = Color(0.1f, 0.15f, 0.3f);
    GameObject& distanceObject = runtime.CreateGameObject("Distance");
    auto& distance = distanceObject.AddComponent<engine::ScreenLabel>();
    distance.fontSize = 26.0f;
    distance.pivot = {0.5f, 0.0f};
    // Added last because it needs the runner, both labels and the water to exist already.
    auto& director = hud.AddComponent<ViewDirector>();
    director.runner = &runner;
    director.distanceLabel = &distance;
    director.nameLabel = &name;
    director.waterObject = &water;
    director.totalLength = total;
    // The length of the finished road including its start straight, the same value the director
    // was given.
    return total;
}

}  // namespace Tolvane::Desktop
