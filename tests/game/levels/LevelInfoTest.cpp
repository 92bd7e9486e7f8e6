// Level and pattern records: defaults, the road-shape alignment and element ordering.
#include "game/levels/LevelDesign.h"
#include "game/levels/LevelInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/levels/TestCatalogue.h"

namespace Tolvane {
namespace {

TEST(LevelInfo, NewInstancesCarryTheAuthoringDefaults) {
    const LevelInfo info;
    EXPECT_FALSE(info.bossLevel);
    EXPECT_EQ(info.startColorIndex, 0);
    // Comparing std::array values needs the same element type and size on both sides, so a default
    // palette of another size would stop the test compiling rather than fail at run time.
    EXPECT_EQ(info.colorPalette, (std::array{ColorPreset::Red, ColorPreset::Yellow, ColorPreset::Green}));
    EXPECT_FLOAT_EQ(info.fireFieldDamage, 17.0f);
    EXPECT_FALSE(info.forceBossHealth);
    EXPECT_FLOAT_EQ(info.bossHealth, 1500.0f);
    EXPECT_FLOAT_EQ(info.bossAttackSpeed, 1.75f);

    const LevelDesign pattern;
    EXPECT_FLOAT_EQ(pattern.lenght, 20.0f);
    EXPECT_FALSE(pattern.haveLongSpace);
    const LevelDesign::Element element;
    // A new element starts with three zero heights, not an empty list. Three is only the default:
    // the clone test below stores two.
    EXPECT_EQ(element.blockHeights, (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

// The pattern count, four here, sets the length of both other lists, and each is fitted on its
// own: two shapes gain two Straight entries, while six angles lose their last two.
TEST(LevelInfo, OnValidatePadsShortShapeListsAndCutsLongOnes) {
    LevelInfo info;
    for (int i = 0; i < 4; ++i) info.patterns.push_back(Testing::MakePattern("p" + std::to_string(i)));
    info.roadShapes = {RoadShape::RampUP, RoadShape::TurnLeft};
    info.roadShapeAngles = {10, 30, 60, 30, 10, 20};
    info.OnValidate();
    EXPECT_EQ(info.roadShapes,
              (std::vector{RoadShape::RampUP, RoadShape::TurnLeft, RoadShape::Straight, RoadShape::Straight}));
    EXPECT_EQ(info.roadShapeAngles, (std::vector<int32_t>{10, 30, 60, 30}));
}

// The same pattern is added twice, so a repeat must get its own slot with its own shape and angle.
TEST(LevelInfo, AddPatternKeepsTheThreeListsAligned) {
    LevelInfo info;
    const PatternRef a = Testing::MakePattern("a");
    info.AddPattern(a, RoadShape::RampDown, 20);
    info.AddPattern(a, RoadShape::Straight, 0);
    ASSERT_EQ(info.patterns.size(), 2u);
    EXPECT_EQ(info.patterns[1], a);
    EXPECT_EQ(info.roadShapes, (std::vector{RoadShape::RampDown, RoadShape::Straight}));
    EXPECT_EQ(info.roadShapeAngles, (std::vector<int32_t>{20, 0}));
}

// NaN sorts before a number and equals itself. With a plain < it would seem equivalent to every
// number, which breaks the strict weak ordering that std::sort requires.
TEST(LevelDesignElement, CompareToOrdersByDistanceTotally) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a, b;
        int expected;
    };
    for (const Case& c : {Case{1.0f, 2.0f, -1}, Case{2.0f, 1.0f, 1}, Case{3.5f, 3.5f, 0}, Case{-0.0f, 0.0f, 0},
                          Case{nan, 1.0f, -1}, Case{1.0f, nan, 1}, Case{nan, nan, 0}}) {
        LevelDesign::Element a, b;
        a.dist = c.a;
        b.dist = c.b;
        EXPECT_EQ(a.CompareTo(b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(LevelDesignElement, CloneCopiesEveryFieldAndCannotWriteBack) {
    LevelDesign::Element e;
    e.type = ElementType::BlockLine;
    e.colorIndex = 2;
    // The five floats all differ, so a clone that swapped two of them would fail as well.
    e.positionX = -1.5f;
    e.dist = 7.0f;
    e.lenght = 3.0f;
    e.width = 0.5f;
    e.height = 1.25f;
    e.value = 9;
    e.blockHeights = {500.0f, 900.0f};
    LevelDesign::Element copy = e.Clone();
    EXPECT_EQ(copy.type, e.type);
    EXPECT_EQ(copy.colorIndex, 2);
    EXPECT_FLOAT_EQ(copy.positionX, -1.5f);
    EXPECT_FLOAT_EQ(copy.dist, 7.0f);
    EXPECT_FLOAT_EQ(copy.lenght, 3.0f);
    EXPECT_FLOAT_EQ(copy.width, 0.5f);
    EXPECT_FLOAT_EQ(copy.height, 1.25f);
    EXPECT_EQ(copy.value, 9);
    EXPECT_EQ(copy.blockHeights, e.blockHeights);
    // Writing to the copy shows whether the heights are shared: the source must still read 500.
    copy.blockHeights[0] = 1.0f;
    EXPECT_FLOAT_EQ(e.blockHeights[0], 500.0f);
}

}  // namespace
}  // namespace Tolvane
