// The obstacle manager on a real level object: the road it lays, what it places and keeps, the arena at the
// road's end with the boss health written into the level, and the lane it hands the character every step.
// It links against the character, track-object and arena code, so its cases compile once those are built.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/boss/BossZone.h"
#include "game/core/CoreFixture.h"
#include "game/levels/gameplay/LevelEditorValues.h"
#include "game/levels/ObstacleManager.h"
#include "game/objects/ObjectEditorValues.h"
#include "game/objects/ColorChangeArea.h"
#include "game/objects/Gem.h"
#include "game/objects/MovingColoredUnit.h"
#include "game/player/Player.h"
#include "game/track/Wall.h"


using namespace Tolvane;
using engine::Vector3;
using ElementType = LevelDesign::Element::ElementType;

namespace {

// Tests the obstacle manager without a Level component around it: the fixture gives it a spline
// and a player directly. Each test describes a road in a LevelInfo and calls Setup, which lays the
// patterns, places their elements, adds the arena and writes the boss health back into the info.
// Some tests stop there and read what was placed. Others call Play, put the character at a chosen
// distance and step frames, since the lane and the moving units are updated only while playing.
template <typename T>
engine::TemplateRef TemplateWith(const char* name) {
    auto t = std::make_shared<engine::Template>();
    t->name = name;
    t->build = [](engine::GameObject& root) { root.AddComponent<T>(); };
    return t;
}

// The width of 0.5 suits walls; tests with moving units set it to 0 so that they walk straight.
// The value is left at its default and set by the tests that need it.
LevelDesign::Element Make(ElementType type, float dist, float lenght = 0, float height = 0, float positionX = 0) {
    LevelDesign::Element e;
    e.type = type;
    e.dist = dist;
    e.lenght = lenght;
    e.height = height;
    e.width = 0.5f;
    e.positionX = positionX;
    return e;
}

// The pattern is shared, not copied, when it is added to a level, so a test that keeps the
// reference can see what Setup writes into it.
PatternRef Pattern(const char* name, float lenght, std::vector<LevelDesign::Element> elements = {}) {
    auto p = std::make_shared<LevelDesign>();
    p->name = name;
    p->lenght = lenght;
    p->elements = std::move(elements);
    return p;
}

class ObstacleManagerTest : public core_test::CoreTest {
protected:
    void SetUp() override {
        assets.startColorChange = Pattern("start", 10, {Make(ElementType::BorderWall, 0, 10, 0.5f, -3.25f),
                                                        Make(ElementType::BorderWall, 0, 10, 0.5f, 3.25f),
                                                        Make(ElementType::ColorChangeArea, 5)});
        assets.startBossStar = Pattern("bonusStart", 10);
        assets.smallEmptyPattern = Pattern("small", 10);
        assets.largeEmptyPattern = Pattern("large", 30);
        assets.wallTemplate = TemplateWith<Wall>("Wall");
        assets.borderWallTemplate = TemplateWith<Wall>("BorderWall");
        assets.gemTemplate = TemplateWith<Gem>("Gem");
        assets.colorChangeAreaTemplate = TemplateWith<ColorChangeArea>("Gate");
        assets.movingColoredUnitTemplate = TemplateWith<MovingColoredUnit>("MovingUnit");
        // The two arenas differ only in name, which is how a test tells the one that was chosen.
        assets.littleBossZoneTemplate = TemplateWith<BossZone>("LittleBoss");
        assets.bigBossZoneTemplate = TemplateWith<BossZone>("BigBoss");
        // The runtime exists only after this call, so the game objects are created below it.
        LaunchAndStart();
        auto& level = runtime->CreateGameObject("Level");
        auto& spline = level.AddComponent<::BezierSpline>();
        // A 20-unit straight comes before the first pattern, so the start pattern covers 20 to 30.
        spline.Reset(20.0f);
        manager = &level.AddComponent<ObstacleManager>();
        EditorValues<ObstacleManager>::SetSpline(*manager, spline);
        player = &runtime->CreateGameObject("Player").AddComponent<Player>();
    }

    ObstacleManager* manager = nullptr;
    Player* player = nullptr;
};

TEST_F(ObstacleManagerTest, ALevelWithoutPatternsEndsInTheArenaWithTheBaseLifeAsBossHealth) {
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus);
        if (bonus) {   // a fresh level on a fresh runtime
            // Setup lays a road on the manager's spline, so the second round needs a new manager.
            // SetUp replaces the fixture's pointers, which are not valid after Stop.
            Stop();
            SetUp();
        }
        LevelInfo info;
        info.bossLevel = bonus;
        manager->Setup(*player, info);
        // Start straight, start pattern, final spacer.
        EXPECT_FLOAT_EQ(manager->splineLenght(), 40.0f);
        ASSERT_TRUE(manager->bossZone());
        const engine::Transform& arena = manager->bossZone()->transform();
        EXPECT_EQ(arena.parent(), &manager->transform());
        // The road is straight, so the distance along it equals z.
        EXPECT_NEAR(arena.position().z, 40.0f, 1e-4f);
        EXPECT_EQ(manager->bossZone()->gameObject().name(), bonus ? "BigBoss" : "LittleBoss");
        // The info asked for no health of its own, so Setup computes it from the base life, with
        // 0.685 of it for a bonus level, and stores it in the info.
        EXPECT_FLOAT_EQ(info.bossHealth, config.game.baseLife * (bonus ? 0.685f : 1.0f) * BossHealthShare(0));
        EXPECT_FLOAT_EQ(manager->bossZone()->bossHealth(), info.bossHealth);
        // Setup leaves the manager waiting; the checks on each step begin with Play.
        EXPECT_FALSE(manager->playing());
    }
}

TEST_F(ObstacleManagerTest, PlacesElementsUnderTheirPatternKeepsWallsAndReachableGemsAndHonoursForcedHealth) {
    const auto pattern = Pattern("mixed", 20, {Make(ElementType::Wall, 2, 10, 1.0f, 1.5f),
                                               Make(ElementType::Gem, 4, 0, 1.0f), Make(ElementType::Gem, 6, 0, 3.0f)});
    LevelInfo info;
    info.AddPattern(pattern, LevelInfo::RoadShape::TurnRight, 30);
    // Without this flag Setup would replace 4321 with the health it computes.
    info.forceBossHealth = true;
    info.bossHealth = 4321.0f;
    manager->Setup(*player, info);

    engine::GameObject* mixed = nullptr;
    // Each laid pattern is a child of the manager and carries the pattern's name.
    for (engine::Transform* child : manager->transform().children())
        if (child->gameObject().name() == "mixed") mixed = &child->gameObject();
    ASSERT_NE(mixed, nullptr);
    // The two border walls of the start pattern also have a Wall component but are not in this
    // list, so the one entry is the wall of "mixed".
    ASSERT_EQ(EditorValues<ObstacleManager>::walls(*manager).size(), 1u);
    EXPECT_EQ(EditorValues<ObstacleManager>::walls(*manager)[0]->transform().parent(), &mixed->transform());
    // The expected character is 1.82 tall: the gem at 1 is placed, the one at 3 is not.
    EXPECT_EQ(EditorValues<ObstacleManager>::gems(*manager).size(), 1u);
    EXPECT_FLOAT_EQ(info.bossHealth, 4321.0f);
}

TEST_F(ObstacleManagerTest, EveryStepHandsTheCharacterTheLaneOfTheWallsAroundIt) {
    const auto pattern = Pattern("walls", 20, {Make(ElementType::Wall, 2, 10, 1.0f, 1.5f)});
    LevelInfo info;
    info.AddPattern(pattern, LevelInfo::RoadShape::Straight, 0);
    manager->Setup(*player, info);
    // The distance is read from the placed wall, so the case below stays 5 units into its length
    // of 10 wherever the pattern begins.
    const float wallStart = EditorValues<ObstacleManager>::walls(*manager)[0]->splineStartDist();

    // The wall is centred at 1.5 and 0.5 wide, so its inner face is at 1.25; less the radius of
    // 0.5 this leaves 0.75 as the right limit. The left side stays at -3 + 0.5 = -2.5.
    struct Case {
        float dist;
        Vector3 limits;
    } cases[] = {
        {25.0f, {-2.5f, 2.5f, 0.0f}},             // nothing around: ±3 less the radius
        {wallStart + 5.0f, {-2.5f, 0.75f, 0.0f}},   // beside the wall: its inner face less the radius
    };
    manager->Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        EditorValues<Player>::Place(*player, c.dist, 0.0f, 0.5f);
        StepFrames(1);
        EXPECT_EQ(EditorValues<Player>::limits(*player), c.limits);
    }
    manager->Pause();
    // At 25 the lane would be open again to 2.5, so limits that still show the wall prove that
    // nothing was updated.
    EditorValues<Player>::Place(*player, 25.0f, 0.0f, 0.5f);
    StepFrames(1);
    EXPECT_EQ(EditorValues<Player>::limits(*player), cases[1].limits) << "no checks while paused";
}

TEST_F(ObstacleManagerTest, MovingUnitsAreKeptInRoadOrderWakeInRangeAndLeaveOncePassed) {
    // Listed out of road order; the pattern starts at 40 (start straight, start pattern, small spacer).
    auto far = Make(ElementType::MovingColoredUnit, 12, 0, 0, 1.0f);
    // Named by position: this one is at 40 + 6 = 46 and the other at 40 + 12 = 52, though the
    // pattern lists the further one first.
    auto near = Make(ElementType::MovingColoredUnit, 6, 0, 0, -1.0f);
    far.width = near.width = 0.0f;   // walking straight
    near.value = 6;                  // its own speed
    const auto pattern = Pattern("movers", 20, {far, near});
    LevelInfo info;
    info.AddPattern(pattern, LevelInfo::RoadShape::Straight, 0);
    manager->Setup(*player, info);

    // A reference to the manager's own list, so the removal at the end shows in it.
    const auto& units = EditorValues<ObstacleManager>::movingUnits(*manager);
    ASSERT_EQ(units.size(), 2u);
    // References to the units themselves, because the list entries shift when the first one is
    // removed.
    MovingColoredUnit& first = *units[0];
    MovingColoredUnit& second = *units[1];
    EXPECT_FLOAT_EQ(first.dist(), 46.0f);
    EXPECT_FLOAT_EQ(second.dist(), 52.0f);
    EXPECT_FLOAT_EQ(first.speed(), 6.0f);
    EXPECT_FLOAT_EQ(second.speed(), MovingColoredUnit::kDefaultSpeed);
    EXPECT_EQ(first.transform().parent()->gameObject().name(), "movers");
    EXPECT_NEAR(first.transform().position().x, -1.0f, 1e-4f) << "placed at its lateral offset";

    const float range = config.game.enemiesDetectionRange;
    manager->Play();
    // The first unit is 0.5 inside the range; the second, 6 further on, is still 5.5 outside it.
    EditorValues<Player>::Place(*player, 46.0f - range + 0.5f, 0.0f, 0.5f);   // just in range of the first
    const float startZ = first.transform().position().z;
    StepFrames(2);
    EXPECT_TRUE(first.canMove());
    EXPECT_FALSE(second.canMove()) << "the walk stops at the first unit out of range";
    StepFrames(30);   // half a second
    // At speed 6 half a second covers about 3 units, so a move of more than 2 leaves some margin.
    EXPECT_LT(first.transform().position().z, startZ - 2.0f) << "walks towards the character";

    // Half the range and a little more beyond where the first unit started, which counts as
    // passed.
    EditorValues<Player>::Place(*player, 46.0f + range * 0.5f + 0.1f, 0.0f, 0.5f);
    StepFrames(1);
    // The unit is switched off but not destroyed, so the reference to it can still be read.
    EXPECT_FALSE(first.gameObject().activeSelf()) << "passed: deactivated";
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].get(), &second);
}

TEST_F(ObstacleManagerTest, MovingUnitsWakeWithinRangePlusTheCharactersRadiusOnALongStep) {
    // Two units 6 apart (at 46 and 52); a wide character arrives in one long step past the first one's range
    // edge by more than 0.5 but less than 0.5 plus its radius, where only the radius keeps it in the window.
    auto first = Make(ElementType::MovingColoredUnit, 6);
    auto second = Make(ElementType::MovingColoredUnit, 12);
    first.width = second.width = 0.0f;
    LevelInfo info;
    info.AddPattern(Pattern("movers", 20, {first, second}), LevelInfo::RoadShape::Straight, 0);
    manager->Setup(*player, info);
    const auto& units = EditorValues<ObstacleManager>::movingUnits(*manager);
    ASSERT_EQ(units.size(), 2u);
    MovingColoredUnit& a = *units[0];
    MovingColoredUnit& b = *units[1];

    const float range = config.game.enemiesDetectionRange;
    const float radius = 1.0f;
    manager->Play();
    // This is 0.5 + 0.8 = 1.3 inside the range's edge: more than 0.5, less than 0.5 + 1 = 1.5. The
    // second unit is still 4.7 out of range.
    EditorValues<Player>::Place(*player, a.dist() - range + 0.5f + radius * 0.8f, 0.0f, radius);
    StepFrames(2);
    EXPECT_TRUE(a.canMove()) << "within 0.5 + radius of the range's edge";
    EXPECT_FALSE(b.canMove()) << "still out of range";
}

TEST_F(ObstacleManagerTest, ABrickWallsCapIsWrittenIntoItsPatternAndHoldsForLaterWallsOfTheRun) {
    // Rows of 1.82 ÷ 8: the character expected at the first wall (base life 1000, 1.82 tall) is 8 rows tall.
    const float row = 1.82f / 8.0f;
    auto rowTemplate = std::make_shared<engine::Template>(engine::Template{"Row", [](engine::GameObject&) {}});
    auto wallTemplate = std::make_shared<engine::Template>();
    wallTemplate->name = "BrickWall";
    // Captures by value, because the template is stored in the assets and can outlive this
    // function's locals.
    wallTemplate->build = [=](engine::GameObject& root) {
        auto& wall = root.AddComponent<BrickWallArea>();
        EditorValues<BrickWallArea>::elementHeight(wall) = row;
        EditorValues<BrickWallArea>::rowA(wall) = EditorValues<BrickWallArea>::rowB(wall) = rowTemplate;
    };
    ApplicationManager::assets().brickWallAreaTemplate = wallTemplate;
    auto bricks = Make(ElementType::BrickWall, 2);
    // Asks for more rows than the first wall can have: a character 8 rows tall leaves 8 - 2 = 6.
    bricks.value = 10;
    const auto wallPattern = Pattern("bricks", 10, {bricks});
    // A crowd between the two walls makes the character 13 rows tall at the second one: room for all 10.
    std::vector<LevelDesign::Element> units(10, Make(ElementType::MovingColoredUnit, 5));
    // Ten units at the same spot, all walking straight; only the life they add matters here.
    for (auto& u : units) u.width = 0.0f;
    const auto crowd = Pattern("crowd", 10, units);
    LevelInfo info;
    info.AddPattern(wallPattern, LevelInfo::RoadShape::Straight, 0);
    info.AddPattern(crowd, LevelInfo::RoadShape::Straight, 0);
    // The same pattern object as the first, so the 6 written there is what this wall reads.
    info.AddPattern(wallPattern, LevelInfo::RoadShape::Straight, 0);
    // Makes sure the second wall would have room for 10 by itself. With a smaller unit value its
    // own limit could explain a low count, and the test would prove nothing about the cap.
    ASSERT_GT((1000.0f + 10.0f * config.game.baseUnitValue) * 0.001f * 1.82f / row - 2.0f, 10.0f);
    manager->Setup(*player, info);

    EXPECT_EQ(wallPattern->elements[0].value, 6) << "the element now holds 6";
    // Collects the row counts from the placed walls, one per laid copy of the pattern, in the
    // order of the manager's children.
    std::vector<int> rows;
    for (engine::Transform* child : manager->transform().children())
        if (child->gameObject().name() == "bricks")
            for (engine::Transform* placed : child->children())
                if (auto* wall = placed->gameObject().GetComponent<BrickWallArea>()) rows.push_back(wall->rowCount());
    EXPECT_EQ(rows, (std::vector<int>{6, 6})) << "the later wall keeps the cap";
}

}  // namespace
