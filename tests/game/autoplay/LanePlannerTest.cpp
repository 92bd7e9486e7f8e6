// The autoplay player's lane choices on small road situations: it keeps off traps (standing or on the move),
// spike fields and blocks it cannot break, goes for its own colour (also the colour a gate ahead will give
// it), and never plans through a lane wall.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/autoplay/LanePlanner.h"

namespace {

using Tolvane::Autoplay::LanePlan;
using Tolvane::Autoplay::PlanLane;
using Tolvane::Autoplay::PlannerRules;
using Tolvane::Autoplay::RoadThing;
using Tolvane::Autoplay::RunnerState;
using Tolvane::Autoplay::TrapReaches;
using Kind = RoadThing::Kind;

constexpr float kStart = 100.0f;

RunnerState Runner(float posX = 0.0f, int colour = 0) {
    RunnerState r;
    r.dist = kStart;
    r.posX = posX;
    r.colorIndex = colour;
    return r;
}

RoadThing Box(Kind kind, float dist, float x, float halfWidth, float halfDepth = 0.4f) {
    RoadThing t;
    t.kind = kind;
    t.distMin = dist - halfDepth;
    t.distMax = dist + halfDepth;
    t.xMin = x - halfWidth;
    t.xMax = x + halfWidth;
    return t;
}

RoadThing Unit(float dist, float x, int colour) {
    RoadThing t = Box(Kind::Unit, dist, x, 0.4f);
    t.colorIndex = colour;
    t.value = 60.0f;
    return t;
}

RoadThing Trap(float dist, float x, float half, float xSpeed = 0.0f) {
    RoadThing t;
    t.kind = Kind::Trap;
    t.dist = dist;
    t.x = x;
    t.halfAlong = half;
    t.halfLateral = half;
    t.heightMin = 0.0f;
    t.heightMax = 1.2f;
    t.xSpeed = xSpeed;
    t.distMin = dist - half;
    t.distMax = dist + half;
    t.xMin = x - half;
    t.xMax = x + half;
    return t;
}

// The planned lateral offset when the character's front reaches road distance d.
float PathAt(const LanePlan& plan, const RunnerState& runner, float d, const PlannerRules& rules = {}) {
    const size_t row = static_cast<size_t>(std::lround((d - runner.dist) / rules.rowLength));
    return plan.path.at(std::min(row, plan.path.size() - 1));
}

// Whether the planned path meets the trap at any row, with the trap moved on to the time of that row.
bool PathMeetsTrap(const LanePlan& plan, const RunnerState& runner, const RoadThing& trap, const PlannerRules& rules = {}) {
    for (size_t row = 0; row < plan.path.size(); ++row) {
        const float seconds = static_cast<float>(row) * rules.rowLength / runner.forwardSpeed;
        if (TrapReaches(trap, runner, runner.dist + rules.rowLength * static_cast<float>(row), plan.path[row], seconds, 0.0f))
            return true;
    }
    return false;
}

TEST(LanePlanner, KeepsOffTrapsStandingOrMovingIntoItsLane) {
    struct Case {
        std::string name;
        float posX;
        RoadThing trap;
    };
    const std::vector<Case> cases = {
        {"a static trap dead ahead", 0.0f, Trap(kStart + 10.0f, 0.0f, 0.7f)},
        {"a static trap a little to the left", 0.5f, Trap(kStart + 6.0f, -0.2f, 0.7f)},
        // 1 s away at 11 units a second; it slides from the left edge to the centre meanwhile.
        {"a saw sliding into the lane", 0.0f, Trap(kStart + 11.0f, -2.0f, 0.9f, 2.0f)},
    };
    for (const Case& c : cases) {
        const RunnerState runner = Runner(c.posX);
        const LanePlan plan = PlanLane(runner, {c.trap});
        EXPECT_FALSE(PathMeetsTrap(plan, runner, c.trap)) << c.name;
        ASSERT_TRUE(TrapReaches(c.trap, runner, c.trap.dist, c.posX,
                                (c.trap.dist - runner.dist) / runner.forwardSpeed, 0.0f))
            << c.name << ": staying put would have met it";
    }
}

// A slalom of standing traps six and ten units apart, as a person reads it at a good player's look-ahead:
// a spike block on the floor does not move, so its keep-clear box must not grow with the distance the way a
// moving trap's extrapolation does, or the gaps close and every path looks deadly.
TEST(LanePlanner, ThreadsASlalomOfStandingTraps) {
    RunnerState runner = Runner(-2.0f);
    runner.forwardSpeed = 14.0f;
    runner.halfWidth = runner.halfDepth = 0.5f;
    PlannerRules rules;
    rules.horizon = 30.0f;
    rules.maxLateralSpeed = 5.0f;
    std::vector<RoadThing> slalom = {Trap(kStart + 10.0f, -2.0f, 0.7f), Trap(kStart + 16.0f, 2.0f, 0.7f),
                                     Trap(kStart + 26.0f, 0.0f, 0.7f)};
    for (RoadThing& t : slalom) t.still = true;
    const LanePlan plan = PlanLane(runner, slalom, rules);
    for (size_t i = 0; i < slalom.size(); ++i)
        EXPECT_FALSE(PathMeetsTrap(plan, runner, slalom[i], rules)) << "trap " << i;
}

// Whether the planned path touches the thing on any row where the two overlap along the road.
bool PathTouches(const LanePlan& plan, const RunnerState& runner, const RoadThing& t, const PlannerRules& rules = {}) {
    for (size_t row = 0; row < plan.path.size(); ++row) {
        const float d = runner.dist + rules.rowLength * static_cast<float>(row);
        if (d + runner.halfDepth <= t.distMin || d - runner.halfDepth >= t.distMax) continue;
        if (plan.path[row] + runner.halfWidth > t.xMin && plan.path[row] - runner.halfWidth < t.xMax) return true;
    }
    return false;
}

TEST(LanePlanner, GoesForItsOwnColourAndAwayFromOthers) {
    std::vector<RoadThing> road;
    for (int row = 0; row < 4; ++row) {
        const float d = kStart + 12.0f + 1.5f * static_cast<float>(row);
        road.push_back(Unit(d, -2.0f, 1));
        road.push_back(Unit(d, 0.0f, 1));
        road.push_back(Unit(d, 2.0f, 0));
    }
    const RunnerState runner = Runner(0.0f, 0);
    const LanePlan plan = PlanLane(runner, road);
    for (const RoadThing& unit : road)
        EXPECT_EQ(PathTouches(plan, runner, unit), unit.colorIndex == 0) << "unit at " << unit.distMin << ", " << unit.xMin;

    // A gate ahead gives colour 1: the units behind it are then the ones to take, and the others to avoid.
    RoadThing gate = Box(Kind::Gate, kStart + 5.0f, 0.0f, 3.75f, 0.5f);
    gate.colorIndex = 1;
    road.push_back(gate);
    const LanePlan afterGate = PlanLane(runner, road);
    int taken = 0, wrong = 0;
    for (const RoadThing& unit : road) {
        if (unit.kind != Kind::Unit || !PathTouches(afterGate, runner, unit)) continue;
        (unit.colorIndex == 1 ? taken : wrong) += 1;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(taken, 4) << "one column of the new colour, row after row";
}

TEST(LanePlanner, BreaksOnlyABlockLowerThanItselfAndStaysOutOfSpikes) {
    // A line of three tiles with one block the character (1000) can break: it heads for that tile.
    for (int low = 0; low < 3; ++low) {
        std::vector<RoadThing> line;
        for (int i = 0; i < 3; ++i) {
            RoadThing block = Box(Kind::Block, kStart + 15.0f, -2.0f + 2.0f * static_cast<float>(i), 1.0f, 0.25f);
            block.value = i == low ? 500.0f : 1000.0f;   // as tall as the character is deadly too
            line.push_back(block);
        }
        const RunnerState runner = Runner();
        const LanePlan plan = PlanLane(runner, line);
        EXPECT_NEAR(PathAt(plan, runner, kStart + 15.0f - 0.5f), -2.0f + 2.0f * static_cast<float>(low), 1.0f) << "low tile " << low;
    }

    RoadThing spikes = Box(Kind::SpikeField, kStart + 12.0f, 0.0f, 0.7f, 4.0f);
    spikes.value = 6.0f;
    const RunnerState runner = Runner();
    const LanePlan plan = PlanLane(runner, {spikes});
    for (float d = kStart + 8.5f; d <= kStart + 16.0f; d += 1.0f)
        EXPECT_GE(std::fabs(PathAt(plan, runner, d)), 0.7f + runner.radius) << "in the field at " << d;
}

TEST(LanePlanner, NeverPlansThroughALaneWall) {
    // A wall along the middle, and the character's colour on the far side of it.
    RoadThing wall;
    wall.kind = Kind::Wall;
    wall.distMin = kStart + 2.0f;
    wall.distMax = kStart + 30.0f;
    wall.xMin = -0.25f;
    wall.xMax = 0.25f;
    std::vector<RoadThing> road = {wall};
    for (int row = 0; row < 5; ++row) road.push_back(Unit(kStart + 10.0f + static_cast<float>(row), 2.0f, 0));
    const RunnerState runner = Runner(-1.5f);
    const LanePlan plan = PlanLane(runner, road);
    for (float d = kStart + 2.0f; d <= kStart + 30.0f; d += 0.5f)
        EXPECT_LT(PathAt(plan, runner, d), -0.25f - runner.radius + 1e-3f) << "across the wall at " << d;
}

}  // namespace
