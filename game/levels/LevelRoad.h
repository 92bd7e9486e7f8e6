// Building a level's road from its description: the road sections appended to the spline one per spacer
// and pattern (GenerateNextSpline), and the road furniture that follows the road's curve (lane walls,
// border walls, slopes, spike fields) with every other element at its road distance. The obstacle manager
// builds on these; the desktop's level view draws their result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/levels/LevelCatalogue.h"
#include "game/levels/LevelInfo.h"
#include "game/track/BezierSpline.h"
#include "game/track/Slope.h"
#include "game/track/SpikeField.h"
#include "game/track/Wall.h"

namespace Tolvane {

// Appends one road section of length lenght to the spline's end, shaped by shape and angle (degrees):
// straight; a ramp climbing or dropping lenght × sin(angle); a turn by angle (right: from +z towards +x);
// or a turn by angle that climbs or drops lenght × sin 15°. The bank angle stays the last joint's.
void GenerateNextSpline(BezierSpline& spline, float lenght, LevelInfo::RoadShape shape, float angle);

// The configuration values the expected character height is estimated from (their defaults).
struct LevelRoadSettings {
    float baseLife = 1000.0f;
    float baseUnitValue = 60.0f;
    float wallHitHealthLostRatio = 0.4f;
    float healthToScaleRatio = 0.001f;
};

// An element other than road furniture, at its absolute road distance, with the character height expected
// there (which decides whether a gem is placed and how high a brick wall stands).
struct PlacedElement {
    LevelDesign::Element element;
    float dist = 0.0f;
    float playerHeight = 0.0f;
    std::string pattern;
};

// One stretch of the road: a spacer or a pattern, from its start distance to its end.
struct RoadSection {
    std::string pattern;
    float startDist = 0.0f;
    float endDist = 0.0f;
    bool spacer = false;
};

struct LevelRoad {
    std::vector<std::unique_ptr<Wall>> walls;         // lane walls, in road order
    std::vector<std::unique_ptr<Wall>> borderWalls;   // decorative side walls
    std::vector<std::unique_ptr<Slope>> slopes;
    std::vector<std::unique_ptr<SpikeField>> spikeFields;
    std::vector<PlacedElement> objects;               // units (standing and moving), gates, block lines, gems,
                                                      // stars, traps, brick walls
    std::vector<RoadSection> sections;
    float healthEstimate = 0.0f;                      // the expected health at the road's end
};

// What a road builder does with the elements it lays: BuildLevelRoad records plain geometry, the obstacle
// manager instantiates scene objects. Calls come in road order.
class RoadPlacer {
public:
    virtual ~RoadPlacer() = default;
    // One of the start area's two border walls beside the start straight, before any pattern.
    virtual void StartBorderWall(float dist, float lenght, float height, float width, float position) = 0;
    // A pattern or spacer is laid from road distance dist; its elements follow until the next call.
    virtual void BeginPattern(const LevelDesign& pattern, float dist) = 0;
    // One element of the current pattern's own copy (its last two border walls already run on to the
    // road's end), of a type from 0 to 14, at absolute road distance d, with the character height expected
    // there. Gems are handed over whatever their height: the placer decides whether they are reachable.
    virtual void PlaceElement(LevelDesign::Element& element, float d, float playerHeight) = 0;
    // A spacer or pattern section is complete (its pattern's elements are all placed).
    virtual void SectionLaid(const RoadSection& /*section*/) {}
};

// Lays one pattern from road distance dist through placer: BeginPattern, then every element of types 0 to
// 14 of its own copy, in list order, whose last two border walls (when it has two or more) run on to
// roadEnd. A brick wall's row count as the placer leaves it is written back into the pattern's element.
void LayPattern(const LevelDesign& pattern, float dist, float playerHeight, float roadEnd, RoadPlacer& placer);

// Lays the road of info onto spline through placer (see BuildLevelRoad for the order and the errors) and
// returns the health estimate at the road's end.
float LayLevelRoad(BezierSpline& spline, const LevelCatalogue& catalogue, const LevelInfo& info,
                   const LevelRoadSettings& settings, RoadPlacer& placer);

// The boss's health from the health estimate at the road's end, a share of it that climbs with the saved
// level number: 0.70 at the first level to 0.90 from the hundredth, every fifth level 0.05 above its
// neighbours; 0.685 of that on a bonus level.
float BossHealthShare(int savedLevel);
float ExpectedBossHealth(float healthEstimate, bool bossLevel, int savedLevel);

// Lays the start area, the start pattern, a spacer and the pattern for every pattern of info, and the final
// spacer, onto a spline that holds the 20-unit start straight (a Reset(20) spline), and places every
// pattern's elements. std::out_of_range when the start pattern has no colour gate at index 2 or the level
// has fewer road shapes or angles than patterns; nothing is appended then.
LevelRoad BuildLevelRoad(BezierSpline& spline, const LevelCatalogue& catalogue, const LevelInfo& info,
                         const LevelRoadSettings& settings = {});

}  // namespace Tolvane
