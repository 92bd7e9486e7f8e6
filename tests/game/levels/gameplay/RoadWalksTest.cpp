// The obstacle manager's per-step walks and its health estimate: which walls, slopes and block lines bound
// the lane at a road distance, when spike fields hurt, when pieces left behind are dropped, the moving-unit
// window, and the boss health a road's units and walls lead to.
#include "game/levels/RoadWalks.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeFixture.h"
#include "game/levels/LevelRoad.h"
#include "game/levels/TestCatalogue.h"
#include "game/track/SpikeField.h"
#include "game/track/Wall.h"

using namespace Tolvane;
using engine::Vector3;

namespace {

// The straight road in `spline` is shared by the tests. Pieces are built on the fixture's runtime,
// so a destroy asked for by a walk is only settled once StepFrames has run.
struct RoadWalks : ::testing::Test, enginetest::RuntimeFixture {
    // A length of 100 keeps every configured piece on the road; the furthest wall ends at 25 + 10
    // = 35.
    RoadWalks() { spline.Reset(100.0f); }

    // A tall wall from 10 to 20, centred at 1.5 (inner face at 1.25), on its own object.
    engine::Ref<Wall> AddWall(float start = 10.0f) {
        auto& wall = runtime.CreateGameObject("Wall").AddComponent<Wall>();
        // The inner face is the centre less half the width, 1.5 − 0.5 / 2 = 1.25, which is the
        // right limit the bounds tests expect.
        wall.Configure(start, 10.0f, 1.0f, 0.5f, 1.5f, spline);
        return wall;
    }

    BezierSpline spline;
};

// A block line as the walk sees it: a distance and the bounds it imposes.
struct FakeLine : engine::Component {
    float at = 0.0f;
    float dist() const { return at; }
    // The z of 0.5 differs from the 0 the tests start with, so a bounding line shows up as
    // replacing the whole limits vector and not just x and y.
    Vector3 GetLimmits(float, float) const { return {-1.0f, 2.0f, 0.5f}; }
};

struct FakeMovingUnit : engine::Component {
    float at = 0.0f;
    int activations = 0;
    int deactivations = 0;
    float dist() const { return at; }
    void Activate() { ++activations; }
    void Deactivate() { ++deactivations; }
};

// The share is 0.55 + 0.0017 per saved level, held at 0.55 below level 0 and at 0.72 from level
// 100. Every fifth level, where the saved level modulo 5 is 4, adds 0.05 on top of the cap too:
// level 4 gives 0.55 + 0.0068 + 0.05 = 0.6068, and 254 gives 0.72 + 0.05 = 0.77.
TEST(BossHealthShare, ClimbsSlowlyWithAHarderFifthLevel) {
    struct Case {
        int savedLevel;
        float share;
    } cases[] = {
        {0, 0.55f}, {3, 0.5551f}, {4, 0.6068f}, {5, 0.5585f}, {50, 0.635f}, {99, 0.76830f},
        {100, 0.72f}, {250, 0.72f}, {254, 0.77f}, {-3, 0.55f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(BossHealthShare(c.savedLevel), c.share, 1e-5f) << "saved level " << c.savedLevel;
        // The bonus factor 0.685 multiplies the share: level 4 gives 4000 × 0.685 × 0.6068 ≈
        // 1662.6. Floats of that size are spaced wider than 1e-5, hence the looser tolerance.
        EXPECT_NEAR(ExpectedBossHealth(4000.0f, true, c.savedLevel), 4000.0f * 0.685f * c.share, 1e-2f);
    }
}

}  // namespace

// The wall covers 10 to 20. It starts to bound only beyond its start, so 10 itself is free, and it
// stops at its end plus reach: 20.4 is inside 20 + 0.5 but outside 20 + 0.
TEST_F(RoadWalks, AWallBoundsTheLaneFromItsStartToItsEndPlusReach) {
    struct Case {
        float dist;
        float reach;
        float rightmost;
    } cases[] = {
        {10.0f, 0.5f, 3.0f},    // not passed yet
        {15.0f, 0.5f, 1.25f},   // beside it
        {20.4f, 0.5f, 1.25f},   // the character's radius past its end
        {20.4f, 0.0f, 3.0f},    // a slope's walk has no reach
        {25.0f, 0.5f, 3.0f},    // behind, kept for now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        // Each case gets its own list and wall, because the walk takes the list by reference and
        // may erase from it.
        std::vector<engine::Ref<Wall>> walls{AddWall()};
        Vector3 limits(-3.0f, 3.0f, 0.0f);
        WalkLaneBounds(walls, RoadProbe{c.dist, 0.0f, 0.0f, 0.5f}, c.reach, limits);
        // Only the right limit moves: the wall's centre at 1.5 lies to the right of the probe's x
        // of 0, so the left limit keeps its −3.
        EXPECT_EQ(limits, Vector3(-3.0f, c.rightmost, 0.0f));
        EXPECT_EQ(walls.size(), 1u);
    }
}

// At 30.5 the first wall, ending at 20, is 10.5 behind and goes, while the second covers 25 to 35
// and must bound the lane in the same walk. Erasing an entry therefore must not make the loop skip
// the one that moves into its place.
TEST_F(RoadWalks, AWallTenUnitsBehindIsDestroyedAndTheNextOneStillCounts) {
    std::vector<engine::Ref<Wall>> walls{AddWall(10.0f), AddWall(25.0f)};
    // Taken before the walk, since walls[0] is the other wall afterwards.
    engine::Ref<engine::GameObject> first = &walls[0]->gameObject();
    Vector3 limits(-3.0f, 3.0f, 0.0f);
    WalkLaneBounds(walls, RoadProbe{30.5f, 0.0f, 0.0f, 0.5f}, 0.5f, limits);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_FLOAT_EQ(walls[0]->splineStartDist(), 25.0f);
    EXPECT_FLOAT_EQ(limits.y, 1.25f);
    // The object's destruction completes with the frame, so its reference is checked only after a
    // step.
    StepFrames(1);
    EXPECT_FALSE(first);
}

// The field covers 10 to 15. The cases stand before it, inside it, inside its length but too far
// to the side, and just past its end; only the second is hurt.
TEST_F(RoadWalks, SpikeFieldsHurtOnlyInsideAndAreDroppedButKeptWhenFarBehind) {
    auto& field = runtime.CreateGameObject("Fire").AddComponent<SpikeField>();
    field.Configure(10.0f, 5.0f, 0.0f, 6.0f, spline);
    std::vector<engine::Ref<SpikeField>> fields{field};
    struct Case {
        float dist;
        float posX;
        int hurts;
    } cases[] = {{9.0f, 0.0f, 0}, {12.0f, 0.0f, 1}, {12.0f, 2.5f, 0}, {15.5f, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        int hurts = 0;
        // The callback runs once for a field that hurts the probe and receives that field, which
        // is how the damage of 6 given to Configure reaches the caller.
        WalkSpikeFields(fields, RoadProbe{c.dist, c.posX, 0.0f, 0.5f}, [&](const SpikeField& f) {
            EXPECT_FLOAT_EQ(f.damages(), 6.0f);
            ++hurts;
        });
        EXPECT_EQ(hurts, c.hurts);
    }
    // 25.5 is 10.5 past the end at 15, so the field leaves the list, and it must do so without a
    // hurt callback.
    WalkSpikeFields(fields, RoadProbe{25.5f, 0.0f, 0.0f, 0.5f}, [](const SpikeField&) { FAIL(); });
    EXPECT_TRUE(fields.empty());
    // A pending destroy would take effect in this frame. Unlike a wall left behind, a spike field
    // loses only its place in the list and its object lives on.
    StepFrames(1);
    EXPECT_TRUE(engine::Ref<SpikeField>(field));
}

// Each line bounds from just past its distance to 0.25 beyond it. At 10.05 only the line at 10
// counts; at 10.3 that one has ended at 10.25 but the line at 10.1 lasts to 10.35; at 10.4 both
// are over. The list is in road order, nearest first.
TEST_F(RoadWalks, BlockLinesBoundAQuarterUnitPastThemAndStopAtTheFirstAhead) {
    auto& near = runtime.CreateGameObject("Line").AddComponent<FakeLine>();
    auto& far = runtime.CreateGameObject("Line").AddComponent<FakeLine>();
    near.at = 10.0f;
    far.at = 10.1f;
    std::vector<engine::Ref<FakeLine>> lines{near, far};
    struct Case {
        float dist;
        Vector3 limits;
    } cases[] = {{10.0f, {-3, 3, 0}}, {10.05f, {-1, 2, 0.5f}}, {10.3f, {-1, 2, 0.5f}}, {10.4f, {-3, 3, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        Vector3 limits(-3.0f, 3.0f, 0.0f);
        WalkBlockLines(lines, RoadProbe{c.dist, 0.0f, 0.0f, 0.5f}, limits);
        EXPECT_EQ(limits, c.limits);
    }
    // Passed lines stay in the list at these distances, so the same list serves all the cases.
    EXPECT_EQ(lines.size(), 2u);
}

// With a range of 20 the unit at 50 wakes just after 30 and is let go after 50 + 20 / 2 = 60. The
// steps go forward along the road, as in a run, because the walk changes both the unit and the
// list.
TEST_F(RoadWalks, MovingUnitsWakeJustInRangeAndLeaveHalfARangePast) {
    auto& unit = runtime.CreateGameObject("Unit").AddComponent<FakeMovingUnit>();
    unit.at = 50.0f;
    std::vector<engine::Ref<FakeMovingUnit>> units{unit};
    const float range = 20.0f;
    // At 30 the unit is exactly one range away, which does not yet wake it.
    for (float d : {29.0f, 30.0f}) WalkMovingUnits(units, RoadProbe{d, 0, 0, 0.5f}, range);
    EXPECT_EQ(unit.activations, 0);
    WalkMovingUnits(units, RoadProbe{30.9f, 0, 0, 0.5f}, range);   // 50 + 0.5 + 0.5 − 20 = 31
    EXPECT_EQ(unit.activations, 1);
    // Well inside the range, the unit must not be woken a second time.
    WalkMovingUnits(units, RoadProbe{40.0f, 0, 0, 0.5f}, range);
    EXPECT_EQ(unit.activations, 1);
    // 60.1 is just past the far edge of 60: the unit is deactivated once and erased from the list.
    WalkMovingUnits(units, RoadProbe{60.1f, 0, 0, 0.5f}, range);
    EXPECT_EQ(unit.deactivations, 1);
    EXPECT_TRUE(units.empty());
}

// The estimate starts at the life of 1000, gains 60 per counted unit and loses 0.4 × 1000 = 400
// for a wall pattern. A normal level counts only units of the runner's current colour slot; a
// bonus level counts them all.
TEST(BossHealthEstimate, UnitsOfTheCurrentColourAndWallPatternsSetTheBossHealth) {
    constexpr float kFirstShare = 0.55f;   // the boss's share of the estimate on the first level
    using ElementType = LevelDesign::Element::ElementType;
    LevelCatalogue catalogue = Testing::MakeCatalogue();
    // The design is copied before it is edited and the copy is put into the catalogue, so the
    // original design object stays as it was.
    auto start = std::make_shared<LevelDesign>(*catalogue.startColorChange);
    start->elements.resize(3);
    start->elements[2].type = ElementType::ColorChangeArea;
    catalogue.startColorChange = start;
    // A gate to slot 1 whose own units are one of slot 1 and one of slot 0.
    auto gate = std::make_shared<LevelDesign>(*catalogue.colorChangePatterns[1]);
    // One element is reused as a mould: push_back stores a copy, so later changes to it do not
    // touch the elements already added.
    LevelDesign::Element unit;
    unit.type = ElementType::ColoredUnit;
    unit.colorIndex = 1;
    gate->elements.push_back(unit);
    unit.colorIndex = 0;
    gate->elements.push_back(unit);
    catalogue.colorChangePatterns[1] = gate;
    // Moving units of the start slot 0 and of slot 1.
    auto movers = std::make_shared<LevelDesign>();
    movers->name = "movers";
    unit.type = ElementType::MovingColoredUnit;
    // The mould still has colour slot 0 from the gate above, so the first mover keeps slot 0 and
    // only the second is moved to slot 1.
    movers->elements = {unit, unit};
    movers->elements[1].colorIndex = 1;
    LevelRoadSettings settings;   // life 1000, unit 60, wall ratio 0.4

    // The gate switches to slot 1 before its own units count, so its slot 1 unit adds 60 and its
    // slot 0 unit nothing: 1060. On a bonus level both count, 1000 + 2 × 60 = 1120, and the boss
    // gets 1120 × 0.685 × 0.55 ≈ 422.
    struct Case {
        const char* name;
        bool bonus;
        std::vector<PatternRef> patterns;
        float health;
        float boss;
    } cases[] = {
        {"no patterns", false, {}, 1000.0f, 1000.0f * kFirstShare},
        {"no patterns, bonus", true, {}, 1000.0f, 1000.0f * 0.685f * kFirstShare},
        {"gate counts its own units in its colour", false, {catalogue.colorChangePatterns[1]}, 1060.0f, 1060.0f * kFirstShare},
        {"bonus counts every unit", true, {catalogue.colorChangePatterns[1]}, 1120.0f, 1120.0f * 0.685f * kFirstShare},
        {"a wall pattern costs 400", false, {catalogue.wallPatterns[0]}, 600.0f, 600.0f * kFirstShare},
        {"moving units count as units", false, {movers}, 1060.0f, 1060.0f * kFirstShare},
        {"bonus counts every moving unit", true, {movers}, 1120.0f, 1120.0f * 0.685f * kFirstShare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Info and spline are new for each case, so no pattern or road piece carries over into the
        // next estimate.
        LevelInfo info;
        info.bossLevel = c.bonus;
        for (const PatternRef& p : c.patterns) info.AddPattern(p, LevelInfo::RoadShape::Straight, 0);
        BezierSpline spline;
        spline.Reset(20.0f);
        const float health = BuildLevelRoad(spline, catalogue, info, settings).healthEstimate;
        EXPECT_FLOAT_EQ(health, c.health);
        EXPECT_FLOAT_EQ(ExpectedBossHealth(health, c.bonus, 0), c.boss);   // the first level's share
    }
}
