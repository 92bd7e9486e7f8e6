// The obstacle manager: lays a level's road through the shared road builder, turning every element into a
// scene object from its GameAssets template, places the arena, and bounds the character every step.
#include "game/levels/ObstacleManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/boss/BossZone.h"
#include "game/boss/BrickWallArea.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelRoad.h"
#include "game/levels/LevelRules.h"
#include "game/levels/RoadWalks.h"
#include "game/objects/BlockLine.h"
#include "game/objects/ColorChangeArea.h"
#include "game/objects/ColoredUnit.h"
#include "game/objects/Gem.h"
#include "game/objects/MovingColoredUnit.h"
#include "game/objects/Trap.h"
#include "game/player/Player.h"

namespace Tolvane {

namespace {

using Element = LevelDesign::Element;
using ElementType = Element::ElementType;

// The name serves only the error text, so each caller has to pass the GameAssets field it actually
// reads. A template is checked when its first copy is needed, so an unset one that the level never
// uses raises nothing.
const engine::Template& Required(const engine::TemplateRef& ref, const char* name) {
    if (!ref) throw std::logic_error(std::string("ObstacleManager - GameAssets.") + name + " is not set");
    return *ref;
}

// The component on the copy's root, or else the first one below it (a trap's lethal volume is a child).
template <typename T>
T* Find(engine::GameObject& object) {
    // The root wins over the children when both carry a T; null comes back when neither does.
    if (T* t = object.GetComponent<T>()) return t;
    return object.GetComponentInChildren<T>(true);
}

// For placements that go on to use the component. The four trap placements call Find directly
// instead, because a copy without a Trap is accepted there.
template <typename T>
T& Expect(engine::GameObject& object, const char* templateName) {
    if (T* t = Find<T>(object)) return *t;
    throw std::logic_error(std::string("ObstacleManager - the copy of GameAssets.") + templateName +
                           " has no component of the type it is placed as");
}

// A wall's or slope's mesh (built in the spline's space), drawn by the copy's mesh filter when it has one.
template <typename T>
void ShowMesh(engine::GameObject& object, const T& piece) {
    // Call this after Configure, since the mesh is read from the piece here. A copy without a mesh
    // filter is left as it is.
    if (auto* filter = Find<engine::MeshFilter>(object)) filter->setSharedMesh(std::make_shared<engine::Mesh>(piece.mesh()));
}

}  // namespace

// Hands the road builder's elements to the manager's add operations, under one object per pattern.
class ObstacleManagerPlacer final : public RoadPlacer {
public:
    // Both references are kept, so the manager and the palette must outlive the placer. Setup and
    // AddPattern each make one on the stack for a single laying pass.
    ObstacleManagerPlacer(ObstacleManager& manager, const ObstacleManager::Palette& palette)
        : m_manager(manager), m_palette(palette) {}

    void StartBorderWall(float dist, float lenght, float height, float width, float position) override {
        // This wall belongs to no pattern, so it hangs under the manager's own object.
        m_manager.AddBorderWall(dist, lenght, height, width, position, m_manager.gameObject());
    }
    void BeginPattern(const LevelDesign& pattern, float /*dist*/) override {
        // Redirects every following PlaceElement to the new object. It has to run before a
        // pattern's first element, because PlaceElement dereferences m_parent without a check.
        m_parent = &engine::Runtime::Current().CreateGameObject(pattern.name, &m_manager.transform());
    }
    void SectionLaid(const RoadSection& section) override { m_manager.m_sections.push_back(section); }
    // The element is mutable for the sake of AddBrickWall, which may change its rows; the other
    // placements only read it.
    void PlaceElement(Element& e, float d, float playerHeight) override {
        engine::GameObject& parent = *m_parent;
        // There is no default branch: a type value that matches no case places nothing and raises
        // no error.
        switch (e.type) {
            case ElementType::ColoredUnit: m_manager.AddColoredUnit(d, e, m_palette, parent); break;
            case ElementType::Wall: m_manager.AddWall(d, e, parent); break;
            case ElementType::BlockLine: m_manager.AddBlockLine(d, e, parent); break;
            case ElementType::Slope: m_manager.AddSlope(d, e, parent); break;
            case ElementType::SpikeField: m_manager.AddSpikeField(d, e, parent); break;
            case ElementType::ColorChangeArea: m_manager.AddColoreChangeArea(d, e, m_palette, parent); break;
            case ElementType::BorderWall:
                // Dimensions are passed one by one because the same operation also serves
                // StartBorderWall, which has no element to hand over.
                m_manager.AddBorderWall(d, e.lenght, e.height, e.width, e.positionX, parent);
                break;
            case ElementType::Gem: m_manager.AddGem(d, e, playerHeight, parent); break;
            case ElementType::StarPickup: m_manager.AddStarPickup(d, e, parent); break;
            case ElementType::SawTrap: m_manager.AddSawTrap(d, e, parent); break;
            case ElementType::PendulumTrap: m_manager.AddPendulumTrap(d, e, parent); break;
            case ElementType::RotatingTrap: m_manager.AddRotatingTrap(d, e, parent); break;
            case ElementType::StaticTrap: m_manager.AddStaticTrap(d, e, parent); break;
            case ElementType::BrickWall: m_manager.AddBrickWall(d, e, playerHeight, parent); break;
            case ElementType::MovingColoredUnit: m_manager.AddMovingColoredUnit(d, e, m_palette, parent); break;
        }
    }

private:
    ObstacleManager& m_manager;
    const ObstacleManager::Palette& m_palette;
    engine::GameObject* m_parent = nullptr;   // the current pattern's object, made by BeginPattern
};

void ObstacleManager::Awake() {
    // The event belongs to the class and not to one gate, so this single subscription also hears
    // gates placed later. The handler captures this, which is why the subscription is held in a
    // member.
    m_colorChangedSubscription = ColorChangeArea::onColorChanged.Subscribe(
        [this](int colorIndex, engine::Vector3 pos) { ActivateNextColorChangeArea(colorIndex, pos); });
}

float ObstacleManager::splineLenght() const { return m_spline->TotalLength(); }

std::string ObstacleManager::PatternAt(float dist) const {
    // Each section includes its start and excludes its end, so a shared boundary belongs to the
    // later one. With sections 0 to 20 and 20 to 50, distance 20 gives the second name, and 50
    // gives an empty string.
    for (const RoadSection& section : m_sections)
        if (dist >= section.startDist && dist < section.endDist) return section.pattern;
    return {};
}

void ObstacleManager::GenerateNextSpline(float lenght, LevelInfo::RoadShape roadShape, float angle) {
    // The namespace qualifier is needed: without it the name would resolve to this member and not
    // to the free function that extends the spline.
    Tolvane::GenerateNextSpline(*m_spline, lenght, roadShape, angle);
}

void ObstacleManager::Setup(Player& player, LevelInfo& info) {
    // Checked before any state changes, as everything below dereferences the spline.
    if (!m_spline) throw std::logic_error("ObstacleManager - Setup without a spline (m_spline is not set)");
    const GameAssets& assets = ApplicationManager::assets();
    const GameSettings& game = ApplicationManager::config().game;
    m_player = player;
    m_bossLevel = info.bossLevel;
    m_lastDist = 0.0f;
    // PatternAt must answer for this road only; the placer refills the list while the road is
    // laid.
    m_sections.clear();

    LevelRoadSettings settings;
    settings.baseLife = game.baseLife;
    settings.baseUnitValue = game.baseUnitValue;
    settings.wallHitHealthLostRatio = game.wallHitHealthLostRatio;
    settings.healthToScaleRatio = game.healthToScaleRatio;
    ObstacleManagerPlacer placer(*this, info.colorPalette);
    // Validates the level before anything is appended or placed (std::out_of_range).
    const float health = LayLevelRoad(*m_spline, assets, info, settings, placer);
    // Read after laying, so the length covers every appended section.
    m_lastDist = m_spline->TotalLength();
    // Has to follow the laying, which fills the gate list. It lights the first gate; the colour
    // and position passed here have no effect.
    ActivateNextColorChangeArea(info.startColorIndex, engine::Vector3(0.0f));

    // Only the arena of this kind of level has to be set; the other template is not looked at.
    const engine::Template& arena = m_bossLevel ? Required(assets.bigBossZoneTemplate, "bigBossZoneTemplate")
                                                : Required(assets.littleBossZoneTemplate, "littleBossZoneTemplate");
    const float end = m_spline->TotalLength();
    engine::GameObject& zone = engine::Runtime::Current().Instantiate(
        arena, m_spline->GetPointFromDist(end), engine::IdentityRotation(), &transform());
    // Turns the arena to the road's direction at its end, replacing the identity rotation it was
    // created with.
    zone.transform().setRotation(engine::Quat::LookRotation(m_spline->GetDirectionFromDist(end)));
    m_bossZone = Expect<BossZone>(zone, m_bossLevel ? "bigBossZoneTemplate" : "littleBossZoneTemplate");

    // A forced health stays as given. Otherwise the estimate is built from the health the road
    // builder returned and written into info, and that must happen before the copy below is taken
    // so that the copy carries it.
    if (!info.forceBossHealth) info.bossHealth = ExpectedBossHealth(health, m_bossLevel, ApplicationManager::datas().level());
    // The help is applied to the copy the arena reads, so that the stored level keeps its own health and a
    // win after help does not make the next try of a replayed generated level easier.
    LevelInfo helped = info;
    // Without a GameManager the arena gets the unreduced copy.
    if (const GameManager* manager = GameManager::instance())
        helped.bossHealth *= BossHealthHelp(manager->lossesInARow());
    m_bossZone->SetupSettings(helped);
    // FixedUpdate does nothing until Play or setPlaying(true) is called.
    m_playing = false;
}

void ObstacleManager::ActivateNextColorChangeArea(int /*colorIndex*/, engine::Vector3 /*pos*/) {
    // Past the last gate the call does nothing. With two gates, Setup lights gate 0, the first
    // colour change lights gate 1 and leaves the index at 2, and later changes return here.
    if (m_currentColorChangeIndex < 0 || static_cast<size_t>(m_currentColorChangeIndex) >= m_colorChangeAreas.size())
        return;
    // A gate that no longer exists is stepped over: this call lights nothing, but the index still
    // advances, so the next call reaches the gate after it.
    if (ColorChangeArea* gate = m_colorChangeAreas[static_cast<size_t>(m_currentColorChangeIndex)].get())
        gate->Initialise();
    ++m_currentColorChangeIndex;
}

void ObstacleManager::AddPattern(float dist, const LevelDesign& pattern, const Palette& palette, float playerHeight) {
    ObstacleManagerPlacer placer(*this, palette);
    // The road length is taken at the time of the call, so the spline should already have its full
    // length: walls that run to the road's end do not grow with sections appended later.
    LayPattern(pattern, dist, playerHeight, m_spline->TotalLength(), placer);
}

// --- placements ---------------------------------------------------------------------------------------

namespace {

// A copy of the template at the element's road frame: at the offset position (lateral and height) or at
// the road point itself.
engine::GameObject& SpawnOnRoad(const engine::Template& original, const ::BezierSpline& spline, float d,
                                const Element& e, bool offset, engine::GameObject& parent) {
    // Position and rotation come from the same frame, so an offset is applied in the road's own
    // axes at d. Without the offset, positionX and height play no part in where the copy stands.
    const ::BezierSpline::RoadFrame frame = spline.GetRoadFrameFromDist(d);
    const engine::Vector3 position = offset ? frame.PointAt(e.positionX, e.height) : frame.point;
    return engine::Runtime::Current().Instantiate(original, position, frame.rotation, &parent.transform());
}

}  // namespace

void ObstacleManager::AddColoredUnit(float d, const Element& element, const Palette& palette, engine::GameObject& parent) {
    const auto& assets = ApplicationManager::assets();
    auto& object = SpawnOnRoad(Required(assets.coloredUnitTemplate, "coloredUnitTemplate"), *m_spline, d, element,
                               true, parent);
    auto& unit = Expect<ColoredUnit>(object, "coloredUnitTemplate");
    unit.Configure(element, d, palette);
    m_coloredUnits.emplace_back(unit);
}

void ObstacleManager::AddWall(float d, const Element& element, engine::GameObject& parent) {
    const auto& assets = ApplicationManager::assets();
    // No road frame is used here: the mesh already follows the spline, so moving the copy to the
    // road point as well would shift it twice.
    auto& object = engine::Runtime::Current().Instantiate(Required(assets.wallTemplate, "wallTemplate"),
                                                          &parent.transform());
    auto& wall = Expect<Wall>(object, "wallTemplate");
    wall.Configure(d, element.lenght, element.height, element.width, element.positionX, *m_spline);
    ShowMesh(object, wall);
    // WalkLaneBounds stops at the first wall not yet reached, so walls must be added in road
    // order. One starting at 50 listed before one at 30 would keep the latter from bounding the
    // lane until 50 is passed.
    m_walls.emplace_back(wall);
}

void ObstacleManager::AddBlockLine(float d, const Element& element, engine::GameObject& parent) {
    const auto& assets = ApplicationManager::assets();
    auto& object = SpawnOnRoad(Required(assets.blockLineTemplate, "blockLineTemplate"), *m_spline, d, element,
                               false, parent);
    auto& line = Expect<BlockLine>(object, "blockLineTemplate");
    line.Configure(d, element.blockHeights);
    // Same ordering rule as for walls: WalkBlockLines also stops at the first line ahead of the
    // character.
    m_blockLines.emplace_back(line);
}

void ObstacleManager::AddSlope(float d, const Element& element, engine::GameObject& parent) {
    const auto& assets = ApplicationManager::assets();
    auto& object = engine::Runtime::Current().Instantiate(Required(assets.slopeTemplate, "slopeTemplate"),
                                                          &parent.transform());
    auto& slope = Expect<Slope>(object, "slopeTemplate");
    // Takes the same measures as a wall and likewise gets its shape from the spline, so the copy
    // is created without a road position.
    slope.Configure(d, element.lenght, element.height, element.width, element.positionX, *m_spline);
    ShowMesh(object, slope);
    m_slopes.emplace_back(slope);
}

void ObstacleManager::AddSpikeField(float d, const Element& element, engine::GameObject& parent) {
    const auto& assets = ApplicationManager::assets();
    // The spike field's template is the fireFieldTemplate asset, so an error naming that field
    // concerns this placement.
    auto& object = SpawnOnRoad(Required(assets.fireFieldTemplate, "fireFieldTemplate"), *m_spline, d, element,
                               false, parent);
    auto& field = Expect<SpikeField>(object, "fireFieldTemplate");
    field.Configure(d, element, *m_spline);
    m_skipeFields.emplace_back(field);
}

void ObstacleManager::AddColoreChangeArea(float d, const Element& element, const Palette& palette,
                                          engine::GameObject& parent) {
    const auto& assets = ApplicationManager::assets();
    auto& object = SpawnOnRoad(Required(assets.colorChangeAreaTemplate, "colorChangeAreaTemplate"), *m_spline, d,
                               element, false, parent);
    auto& gate = Expect<ColorChangeArea>(object, "colorChangeAreaTemplate");
    gate.Configure(element, palette);
    // The order of this list is the order in which gates light up. Placing a gate does not light
    // it; ActivateNextColorChangeArea does.
    m_colorChangeAreas.emplace_back(gate);
}

void ObstacleManager::AddBorderWall(float dist, float lenght, float height, float width, float position,
                                    engine::GameObject& parent) {
    const auto& assets = ApplicationManager::assets();
    auto& object = engine::Runtime::Current().Instantiate(Required(assets.borderWallTemplate, "borderWallTemplate"),
                                                          &parent.transform());
    auto& wall = Expect<Wall>(object, "borderWallTemplate");
    wall.Configure(dist, lenght, height, width, position, *m_spline);
    // Not added to m_walls, so the per-step walks neither bound the lane by it nor destroy it once
    // it is behind.
    ShowMesh(object, wall);
}

void ObstacleManager::AddGem(float d, const Element& element, float playerHeight, engine::GameObject& parent) {
    // Equal heights count as out of reach: a gem at 2 needs a playerHeight above 2. The negated
    // form also skips the gem when either value is NaN.
    if (!(playerHeight > element.height)) return;   // out of the expected character's reach
    const auto& assets = ApplicationManager::assets();
    auto& object = SpawnOnRoad(Required(assets.gemTemplate, "gemTemplate"), *m_spline, d, element, true, parent);
    auto& gem = Expect<Gem>(object, "gemTemplate");
    gem.SetBodyScale(0.75f);
    m_gems.emplace_back(gem);
}

void ObstacleManager::AddStarPickup(float d, const Element& element, engine::GameObject& parent) {
    const auto& assets = ApplicationManager::assets();
    // No component is required of this template, so the list holds the object itself.
    m_starPickups.emplace_back(SpawnOnRoad(Required(assets.starPickupTemplate, "starPickupTemplate"), *m_spline, d,
                                           element, true, parent));
}

void ObstacleManager::AddSawTrap(float d, const Element& element, engine::GameObject& parent) {
    auto& object = SpawnOnRoad(Required(ApplicationManager::assets().sawTrap, "sawTrap"), *m_spline, d, element,
                               false, parent);
    // A copy without a Trap stays in the scene and is merely not listed. It stands on the road
    // point, so the element's positionX and height are not used.
    if (Trap* trap = Find<Trap>(object)) m_traps.emplace_back(*trap);
}

void ObstacleManager::AddPendulumTrap(float d, const Element& element, engine::GameObject& parent) {
    // Unlike the saw and rotating traps, this one is placed at the element's lateral offset and
    // height, as the static trap is.
    auto& object = SpawnOnRoad(Required(ApplicationManager::assets().pendulumTrap, "pendulumTrap"), *m_spline, d,
                               element, true, parent);
    if (Trap* trap = Find<Trap>(object)) m_traps.emplace_back(*trap);
}

void ObstacleManager::AddRotatingTrap(float d, const Element& element, engine::GameObject& parent) {
    auto& object = SpawnOnRoad(Required(ApplicationManager::assets().rotatingTrap, "rotatingTrap"), *m_spline, d,
                               element, false, parent);
    if (Trap* trap = Find<Trap>(object)) m_traps.emplace_back(*trap);
}

void ObstacleManager::AddStaticTrap(float d, const Element& element, engine::GameObject& parent) {
    auto& object = SpawnOnRoad(Required(ApplicationManager::assets().staticTrap, "staticTrap"), *m_spline, d,
                               element, true, parent);
    if (Trap* trap = Find<Trap>(object)) m_traps.emplace_back(*trap);
}

void ObstacleManager::AddBrickWall(float d, Element& element, float playerHeight, engine::GameObject& parent) {
    const auto& assets = ApplicationManager::assets();
    auto& object = SpawnOnRoad(Required(assets.brickWallAreaTemplate, "brickWallAreaTemplate"), *m_spline, d,
                               element, true, parent);
    // Configure receives the caller's own element, not a copy, so a change to its rows is visible
    // to the road builder afterwards.
    Expect<BrickWallArea>(object, "brickWallAreaTemplate").Configure(element, playerHeight);
    m_brickWalls.emplace_back(object);
}

void ObstacleManager::AddMovingColoredUnit(float d, const Element& element, const Palette& palette,
                                           engine::GameObject& parent) {
    const auto& assets = ApplicationManager::assets();
    auto& object = SpawnOnRoad(Required(assets.movingColoredUnitTemplate, "movingColoredUnitTemplate"), *m_spline, d,
                               element, true, parent);
    auto& unit = Expect<MovingColoredUnit>(object, "movingColoredUnitTemplate");
    unit.Configure(element, d, palette);
    // The activation walk stops at the first unit out of range, so one listed out of order would wait.
    const auto at = std::upper_bound(m_movingColoredUnits.begin(), m_movingColoredUnits.end(), d,
                                     [](float dist, const engine::Ref<MovingColoredUnit>& other) {
                                         // A reference whose unit is gone counts as not being
                                         // after d, so the search moves past it without
                                         // dereferencing it.
                                         return other && dist < other->dist();
                                     });
    // With units at 10, 20 and 30, a new one at 20 goes between the existing 20 and the 30.
    m_movingColoredUnits.emplace(at, unit);
}

// --- every physics step -------------------------------------------------------------------------------

void ObstacleManager::MergeLimits(const engine::Vector3& limits) { Tolvane::MergeLimits(m_limits, limits); }

void ObstacleManager::FixedUpdate() {
    Player* player = m_player.get();
    if (!m_playing || !player || player->isDead()) return;
    // Taken once, so the wall, spike, block line and slope walks all judge the same position.
    const RoadProbe probe{player->splineDist(), player->posX(), player->posY(), player->radius};
    // Bounds start afresh each step, so nothing lingers from a piece already left. Merging can
    // only tighten them: a wall giving (-1, 3, 0) and then a slope giving (-3, 3, 0.5) end as (-1,
    // 3, 0.5).
    m_limits = engine::Vector3(-3.0f, 3.0f, 0.0f);
    // With radius 0.5, a wall ending at 40 bounds the lane up to 40.5 and is destroyed once the
    // character is beyond 50.
    WalkLaneBounds(m_walls, probe, probe.radius, m_limits);
    const float step = engine::Time::fixedDeltaTime();
    // Scaling by the step makes damage depend on time spent inside: damages of 10 at a step of
    // 0.02 take 0.2 per step. Fields that overlap each hurt. A death here does not cut this step
    // short; isDead is tested again on the next one.
    WalkSpikeFields(m_skipeFields, probe, [&](const SpikeField& field) { player->TakeSpikeDamages(field.damages() * step); });
    WalkBlockLines(m_blockLines, probe, m_limits);
    WalkLaneBounds(m_slopes, probe, 0.0f, m_limits);
    CheckMovingColoredUnits();
    // Comes after all the walks that merge into m_limits, so the character receives one finished
    // set of bounds.
    player->SetLimits(m_limits.x, m_limits.y, m_limits.z);
}

void ObstacleManager::CheckMovingColoredUnits() {
    Player* player = m_player.get();
    if (!player) return;
    const RoadProbe probe{player->splineDist(), player->posX(), player->posY(), player->radius};
    // With a range of 20 and radius 0.5, a unit at 100 is left alone up to 80, gets Activate on
    // every step above 80 and up to 81, and is deactivated and removed beyond 110. The range is
    // read from the config at each step.
    WalkMovingUnits(m_movingColoredUnits, probe, ApplicationManager::config().game.enemiesDetectionRange);
}

}  // namespace Tolvane
