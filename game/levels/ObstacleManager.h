// Turns a level description into a road: extends the level's spline section by section, places every
// element of every pattern, estimates the character's size along the way (reachable gems, brick-wall
// heights, boss health) and puts the boss arena at the end. During play it narrows the lane, raises the
// floor and applies spike damage every physics step. One inside each level template, driven by Level.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"
#include "game/levels/LevelDesign.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/LevelRoad.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

// The road itself is built by LayLevelRoad (LevelRoad.h); this manager turns what it lays into objects.
class BlockLine;
class BossZone;
class ColorChangeArea;
class ColoredUnit;
class Gem;
class MovingColoredUnit;
class Player;
class Slope;
class Trap;

class ObstacleManager : public engine::Component {
public:
    using Palette = std::array<ColorPreset, 3>;

    // Once, on the level's first frame: start area, start pattern, spacer and pattern per entry, final
    // spacer, boss arena, bossHealth written into `info` unless forced, BossZone::SetupSettings; not playing.
    // std::out_of_range for a start gate pattern under three elements or fewer road shapes/angles than
    // patterns (nothing placed then); std::logic_error naming it for a missing spline or element template.
    void Setup(Player& player, LevelInfo& info);
    void Play() { m_playing = true; }
    void Pause() { m_playing = false; }
    void Stop() { m_playing = false; }
    bool playing() const { return m_playing; }
    void setPlaying(bool value) { m_playing = value; }   // the level sets it when the run starts

    float splineLenght() const;   // the spline's TotalLength
    // The name of the pattern laid over road distance `dist` (a spacer's when it is a spacer), or empty:
    // what a designer asks of a run that ended there.
    std::string PatternAt(float dist) const;
    const engine::Ref<BossZone>& bossZone() const { return m_bossZone; }

    // One section at the spline's end (straight, ramps, turns, turning ramps); bank angle unchanged.
    void GenerateNextSpline(float lenght, LevelInfo::RoadShape roadShape, float angle);
    // Places a copy of `pattern` starting at road distance dist under a child object named after it; the
    // last two border walls run on to the road's end; types above 14 are skipped.
    void AddPattern(float dist, const LevelDesign& pattern, const Palette& palette, float playerHeight);
    // ColorChangeArea.onColorChanged: lights the next gate, if any; both arguments ignored.
    void ActivateNextColorChangeArea(int colorIndex, engine::Vector3 pos);

    // --- one placement per element type; d is the element's absolute road distance --------------------
    void AddColoredUnit(float d, const LevelDesign::Element& element, const Palette& palette, engine::GameObject& parent);
    void AddWall(float d, const LevelDesign::Element& element, engine::GameObject& parent);
    void AddBlockLine(float d, const LevelDesign::Element& element, engine::GameObject& parent);
    void AddSlope(float d, const LevelDesign::Element& element, engine::GameObject& parent);
    void AddSpikeField(float d, const LevelDesign::Element& element, engine::GameObject& parent);
    void AddColoreChangeArea(float d, const LevelDesign::Element& element, const Palette& palette, engine::GameObject& parent);
    // Configured like a wall; never bounds the lane (the default ±3 lane lies inside them).
    void AddBorderWall(float dist, float lenght, float height, float width, float position, engine::GameObject& parent);
    // Only when playerHeight > element.height; body scale 0.75.
    void AddGem(float d, const LevelDesign::Element& element, float playerHeight, engine::GameObject& parent);
    void AddStarPickup(float d, const LevelDesign::Element& element, engine::GameObject& parent);
    void AddSawTrap(float d, const LevelDesign::Element& element, engine::GameObject& parent);
    void AddPendulumTrap(float d, const LevelDesign::Element& element, engine::GameObject& parent);
    void AddRotatingTrap(float d, const LevelDesign::Element& element, engine::GameObject& parent);
    void AddStaticTrap(float d, const LevelDesign::Element& element, engine::GameObject& parent);
    // BrickWallArea::Configure caps the element's rows in place; the road layer writes the cap back into
    // the catalogue's pattern.
    void AddBrickWall(float d, LevelDesign::Element& element, float playerHeight, engine::GameObject& parent);
    // At the offset position like a standing unit, configured, and registered for activation in road order
    // (by dist, after any unit at the same dist), whatever order the pattern lists its elements in.
    void AddMovingColoredUnit(float d, const LevelDesign::Element& element, const Palette& palette,
                              engine::GameObject& parent);

protected:
    void Awake() override;   // subscribes ActivateNextColorChangeArea
    // While playing and the character lives: walls, spike fields, block lines, slopes, moving units, then
    // the character's SetLimits.
    void FixedUpdate() override;

private:
    friend struct EditorValues<ObstacleManager>;
    friend class ObstacleManagerPlacer;

    // The activation rule of moving units over m_movingColoredUnits, in road order.
    void CheckMovingColoredUnits();
    // x = max, y = min, z = max of the working bounds and `limits`.
    void MergeLimits(const engine::Vector3& limits);

    engine::Ref<Player> m_player;
    engine::Ref<::BezierSpline> m_spline;
    std::vector<engine::Ref<BlockLine>> m_blockLines;          // road order; never removed
    std::vector<engine::Ref<Wall>> m_walls;                    // road order; destroyed 10 units behind
    std::vector<engine::Ref<Slope>> m_slopes;                  // road order; destroyed 10 units behind
    std::vector<engine::Ref<ColoredUnit>> m_coloredUnits;
    std::vector<engine::Ref<MovingColoredUnit>> m_movingColoredUnits;   // road order; removed once passed
    std::vector<engine::Ref<ColorChangeArea>> m_colorChangeAreas;   // road order
    std::vector<engine::Ref<engine::GameObject>> m_starPickups;
    std::vector<engine::Ref<engine::GameObject>> m_brickWalls;
    std::vector<engine::Ref<Gem>> m_gems;
    std::vector<engine::Ref<SpikeField>> m_skipeFields;        // road order; dropped (object kept) 10 behind
    std::vector<engine::Ref<Trap>> m_traps;
    float m_lastDist = 0.0f;
    std::vector<RoadSection> m_sections;   // as laid, in road order
    int32_t m_currentColorChangeIndex = 0;
    bool m_playing = false;
    bool m_bossLevel = false;
    engine::Ref<BossZone> m_bossZone;
    engine::Vector3 m_limits{0.0f};   // one step's bounds: x leftmost, y rightmost, z floor

    engine::Subscription m_colorChangedSubscription;
};

}  // namespace Tolvane
