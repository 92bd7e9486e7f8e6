// Road sections and level building: where each road shape ends and which way it then points, and how a
// level's sections, border walls and elements are laid along the road.
#include "game/levels/LevelRoad.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/TestCatalogue.h"

using namespace Tolvane;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Fields without a parameter keep their defaults, so colorIndex stays 0 unless a test sets it. A
// negative lenght is passed through as it is; the slope below relies on that.
LevelDesign::Element Make(ElementType type, float dist, float lenght = 0.0f, float height = 0.0f) {
    LevelDesign::Element e;
    e.type = type;
    e.dist = dist;
    e.lenght = lenght;
    e.width = 0.5f;
    e.height = height;
    return e;
}

// A catalogue whose start pattern has its colour gate third, as the shipped one does.
LevelCatalogue MakeRoadCatalogue() {
    LevelCatalogue c = Testing::MakeCatalogue();
    auto start = std::make_shared<LevelDesign>();
    start->name = "start";
    start->lenght = 10.0f;
    // The order matters: the gate has to be at index 2, where the start colour test looks for it,
    // with the two border walls ahead of it.
    start->elements = {Make(ElementType::BorderWall, 0, 10, 0.5f), Make(ElementType::BorderWall, 0, 10, 0.5f),
                       Make(ElementType::ColorChangeArea, 5)};
    c.startColorChange = start;
    return c;
}

}  // namespace

// Each case starts at z = 20 heading along +z. A turn has its corner 0.6 of the length ahead, at
// 20 + 18 = 38, and ends another 18 along the new direction. A plain ramp still ends at z = 50, so
// its length is measured along the ground, and it climbs by length times the sine: 30 * sin(30°) =
// 15. An unknown shape is laid as a straight, and a straight ignores its angle.
TEST(GenerateNextSplineTest, EachShapeEndsWhereAndHowItShould) {
    const float L = 30.0f;
    // The factor is sin(15°), giving about 7.76. Turning ramps rise or fall by this much whether
    // they turn by 30 or 60 degrees, so their angle affects only the turn.
    const float s15 = L * 0.25881904f;
    // Zero degrees points along +z and positive angles swing towards +x, which is a right turn.
    auto turned = [](float degrees) { return Vector3(std::sin(glm::radians(degrees)), 0, std::cos(glm::radians(degrees))); };
    struct Case {
        RoadShape shape;
        float angle;
        Vector3 end;
        Vector3 direction;
    } cases[] = {
        {RoadShape::Straight, 45, {0, 0, 50}, {0, 0, 1}},
        {RoadShape::TurnRight, 90, {18, 0, 38}, {1, 0, 0}},
        {RoadShape::TurnLeft, 90, {-18, 0, 38}, {-1, 0, 0}},
        {RoadShape::TurnRight, 30, Vector3(0, 0, 38) + turned(30) * 18.0f, turned(30)},
        {RoadShape::TurnLeft, 30, Vector3(0, 0, 38) + turned(-30) * 18.0f, turned(-30)},
        {RoadShape::RampUP, 30, {0, 15, 50}, {0, 0, 1}},
        {RoadShape::RampDown, 10, {0, -L * std::sin(glm::radians(10.0f)), 50}, {0, 0, 1}},
        {RoadShape::RampUpTurn, 30, Vector3(0, s15, 38) + turned(30) * 18.0f, turned(30)},
        {RoadShape::RampUpTurn, 60, Vector3(0, s15, 38) + turned(60) * 18.0f, turned(60)},
        {RoadShape::RampDownTurn, 60, Vector3(0, -s15, 38) + turned(60) * 18.0f, turned(60)},
        {static_cast<RoadShape>(42), 30, {0, 0, 50}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(c.shape) << " angle " << c.angle);
        // Reset leaves one straight curve of 20, so a single section brings the count to two.
        BezierSpline spline;
        spline.Reset(20.0f);
        GenerateNextSpline(spline, L, c.shape, c.angle);
        ASSERT_EQ(spline.CurveCount(), 2);
        const float end = spline.TotalLength();
        ExpectNear(spline.GetPointFromDist(end), c.end);
        ExpectNear(spline.GetDirectionFromDist(end), c.direction);
        // Every section leaves its start along the road's direction there, so the road has no kink.
        ExpectNear(spline.GetDirectionFromDist(20.0001f), {0, 0, 1});
        EXPECT_FLOAT_EQ(spline.angles.back(), spline.angles.front());
    }
}

// The turn ends at (18, 0, 38) heading along +x, so the straight adds its 10 to x and gives 28. A
// section that always ran along +z would end at z = 48 instead.
TEST(GenerateNextSplineTest, SectionsChainFromTheRoadsCurrentEnd) {
    BezierSpline spline;
    spline.Reset(20.0f);
    GenerateNextSpline(spline, 30.0f, RoadShape::TurnRight, 90.0f);
    GenerateNextSpline(spline, 10.0f, RoadShape::Straight, 0.0f);
    ExpectNear(spline.GetPointFromDist(spline.TotalLength()), {28, 0, 38});
}

// A spacer comes before each pattern, small or large according to that pattern's haveLongSpace,
// and a small one closes the road. With the start pattern that makes six sections, plus the curve
// from Reset: seven curves.
TEST(BuildLevelRoadTest, LaysStartPatternsSpacersAndFinalSpacerInOrder) {
    const LevelCatalogue catalogue = MakeRoadCatalogue();
    LevelInfo info;
    info.startColorIndex = 2;
    info.AddPattern(catalogue.units0Patterns[0], RoadShape::Straight, 0);   // short space
    info.AddPattern(catalogue.units0Patterns[1], RoadShape::TurnRight, 30);  // long space
    BezierSpline spline;
    spline.Reset(20.0f);
    const LevelRoad road = BuildLevelRoad(spline, catalogue, info);

    std::vector<std::string> names;
    for (const RoadSection& s : road.sections) names.push_back(s.pattern);
    EXPECT_EQ(names, (std::vector<std::string>{"start", "small", "u0_0", "large", "u0_1", "small"}));
    EXPECT_FLOAT_EQ(road.sections.front().startDist, 20.0f);
    // Each section begins exactly where the previous one ends, so distances along the road have no
    // gaps or overlaps.
    for (size_t k = 1; k < road.sections.size(); ++k)
        EXPECT_FLOAT_EQ(road.sections[k].startDist, road.sections[k - 1].endDist);
    EXPECT_NEAR(road.sections.back().endDist, spline.TotalLength(), 1e-4f);
    EXPECT_EQ(spline.CurveCount(), 7);

    // The start area's two walls, then the start pattern's two, which run on to the end of its section.
    ASSERT_EQ(road.borderWalls.size(), 4u);
    EXPECT_FLOAT_EQ(road.borderWalls[0]->m_position, -3.25f);
    EXPECT_FLOAT_EQ(road.borderWalls[1]->splineEndDist(), 20.0f);
    EXPECT_NEAR(road.borderWalls[3]->splineEndDist(), road.sections[0].endDist, 1e-4f);
    // The gate takes the level's start colour; the catalogue's pattern keeps its own.
    ASSERT_EQ(road.objects.size(), 1u);
    EXPECT_EQ(road.objects[0].element.colorIndex, 2);
    // The section starts at 20 and the gate sits 5 into its pattern, which gives 25.
    EXPECT_FLOAT_EQ(road.objects[0].dist, 25.0f);
    // The start colour must go into a copy of the element. Written into the shared catalogue, it
    // would carry over to every later level built from it.
    EXPECT_EQ(catalogue.startColorChange->elements[2].colorIndex, 0);
}

TEST(BuildLevelRoadTest, PlacesFurnitureAndOnlyReachableGemsAtTheirDistances) {
    LevelCatalogue catalogue = MakeRoadCatalogue();
    auto pattern = std::make_shared<LevelDesign>();
    pattern->name = "mixed";
    pattern->lenght = 20.0f;
    pattern->elements = {Make(ElementType::Wall, 2, 5, 1), Make(ElementType::Slope, 8, -4, 1),
                         Make(ElementType::SpikeField, 12, 3), Make(ElementType::Gem, 1, 0, 1.0f),
                         Make(ElementType::Gem, 2, 0, 3.0f), Make(static_cast<ElementType>(15), 3)};
    LevelInfo info;
    info.AddPattern(pattern, RoadShape::Straight, 0);
    BezierSpline spline;
    spline.Reset(20.0f);
    const LevelRoad road = BuildLevelRoad(spline, catalogue, info);
    // Index 2 is the pattern itself, after the start pattern and the spacer.
    const float patternStart = road.sections[2].startDist;
    ASSERT_EQ(road.walls.size(), 1u);
    EXPECT_FLOAT_EQ(road.walls[0]->splineStartDist(), patternStart + 2);
    ASSERT_EQ(road.slopes.size(), 1u);
    // The slope was given a length of -4, and the negative sign is what makes it inverted.
    EXPECT_TRUE(road.slopes[0]->m_inverted);
    ASSERT_EQ(road.spikeFields.size(), 1u);
    EXPECT_EQ(std::count_if(road.spikeFields[0]->m_spikes.begin(), road.spikeFields[0]->m_spikes.end(),
                            [](const auto& s) { return s.active; }),
              6);
    // Expected height 1000 × 0.001 × 1.82 = 1.82: the gem at 1 is reachable, the one at 3 is not placed;
    // an unknown element type is skipped.
    std::vector<float> objects;
    // The start pattern's gate is in the same list, so gems are filtered out by type.
    for (const PlacedElement& p : road.objects)
        if (p.element.type == ElementType::Gem) objects.push_back(p.dist);
    EXPECT_EQ(objects, std::vector<float>{patternStart + 1});
    // The gate and the reachable gem. Walls, slopes and spike fields go into their own lists and
    // do not count here.
    EXPECT_EQ(road.objects.size(), 2u);
}

TEST(BuildLevelRoadTest, RefusesBrokenLevelsBeforeTouchingTheSpline) {
    LevelCatalogue catalogue = MakeRoadCatalogue();
    LevelInfo info;
    // Pushing straight into patterns bypasses AddPattern, and OnValidate is not called to pad the
    // lists, so roadShapes stays empty.
    info.patterns.push_back(catalogue.units0Patterns[0]);  // no road shape for it
    BezierSpline spline;
    spline.Reset(20.0f);
    EXPECT_THROW(BuildLevelRoad(spline, catalogue, info), std::out_of_range);
    // Still just the curve from Reset: the check has to run before the first section is added, or
    // a failed build would leave a half-laid road behind.
    EXPECT_EQ(spline.CurveCount(), 1);

    catalogue.startColorChange = Testing::MakePattern("no gate");
    LevelInfo empty;
    // The start pattern is checked even when the level has no patterns of its own.
    EXPECT_THROW(BuildLevelRoad(spline, catalogue, empty), std::out_of_range);
    EXPECT_EQ(spline.CurveCount(), 1);
    empty.bossLevel = true;  // bonus levels start with their own pattern, which needs no gate
    // The catalogue still holds the start pattern without a gate, so only bossLevel makes the
    // difference. The same spline can be used again because both failed builds left it unchanged.
    EXPECT_NO_THROW(BuildLevelRoad(spline, catalogue, empty));
}
