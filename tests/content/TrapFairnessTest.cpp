// The shipped traps play fair: wherever a shipped pattern puts one, a careful runner of any size, at any
// running speed and arriving up to a reaction's worth early or late, always finds a free lane at least half
// a unit wide through it, and has the road to slide calmly from there to a free lane of the pattern's next
// trap. The motion is recorded from the real templates in the running game; the
// placements come from the shipped patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/HeadlessGame.h"
#include "content/templates/ContentEditorValues.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/LevelEnumNames.h"
#include "game/objects/Trap.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;
using Tolvane::EditorValues;
using ElementType = Tolvane::LevelDesign::Element::ElementType;

constexpr float kStep = 1.0f / 120.0f;   // recording rate: a runner moves at most 0.16 units per sample
constexpr float kLaneHalf = 2.5f;        // the body's centre stays within ±(3 − radius)
constexpr float kLaneStep = 0.05f;
constexpr float kBodyHalf = 0.55f;       // the contact volume's half width and depth, with room for the body's turn
constexpr float kTimingSlack = 0.15f;    // how early or late a careful player may arrive
constexpr float kMinGap = 0.5f;          // the narrowest lane a player can aim a slide at
// How fast a careful player slides from one free lane to the next: an aimed thumb drag of a unit or two,
// about half of a casual player's fastest slide, so that the move need not be a flick.
constexpr float kCarefulSlide = 5.0f;
// Running speed factors: the floor a shrinking character keeps, the cap in a bonus slot, the usual cap.
constexpr std::array<float, 3> kSpeedFactors = {0.5f, 0.7f, 0.85f};

struct Interval {
    float lo = 0.0f, hi = 0.0f;
};

// A lethal box seen from above, in the trap root's frame: x across the road, z along it. The runner may be
// of any height, so the box's own height never lets it pass.
struct TopView {
    std::array<engine::Vector2, 8> corners;

    // The z range of the box over the strip of lateral positions [a, b]: the corners inside it and where the
    // twelve edges cross its sides (the box is convex, so these bound its shadow on the strip).
    std::optional<Interval> ZOver(float a, float b) const {
        float lo = 1e9f, hi = -1e9f;
        auto take = [&](float z) { lo = std::min(lo, z), hi = std::max(hi, z); };
        for (const auto& c : corners)
            if (c.x >= a && c.x <= b) take(c.y);
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4}) {
                const int j = i | bit;
                if (j == i) continue;
                const engine::Vector2 p = corners[static_cast<size_t>(i)], q = corners[static_cast<size_t>(j)];
                for (float x : {a, b})
                    if ((p.x - x) * (q.x - x) < 0.0f) take(p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x));
            }
        if (lo > hi) return std::nullopt;
        return Interval{lo, hi};
    }
};

// One trap template's lethal boxes over one period of its motion (one pose for a static trap).
struct Motion {
    std::vector<std::vector<TopView>> poses;
    float reach = 0.0f;   // how far along the road any lethal box ever extends from the root
};

std::vector<TopView> Pose(engine::GameObject& root) {
    const engine::Vector3 origin = root.transform().position();
    std::vector<TopView> views;
    for (auto* trap : root.GetComponentsInChildren<Tolvane::Trap>(true)) {
        auto* box = trap->gameObject().GetComponent<engine::BoxCollider>();
        if (!box) continue;
        const engine::WorldShape s = box->worldShape();
        TopView view;
        for (int i = 0; i < 8; ++i) {
            const engine::Vector3 local(i & 1 ? s.half.x : -s.half.x, i & 2 ? s.half.y : -s.half.y, i & 4 ? s.half.z : -s.half.z);
            const engine::Vector3 p = s.center + s.axes * local - origin;
            view.corners[static_cast<size_t>(i)] = engine::Vector2(p.x, p.z);
        }
        views.push_back(view);
    }
    return views;
}

// Runs a copy of `trap` past its random start delay, then records one period of its loop.
Motion Record(HeadlessGame& game, const engine::Template& trap, float period) {
    engine::GameObject& copy = game.runtime->Instantiate(trap, engine::Vector3(40.0f, 0.0f, 900.0f),
                                                         engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Motion motion;
    const int frames = period > 0.0f ? static_cast<int>(std::lround(period / kStep)) : 1;
    if (period > 0.0f)
        for (int i = 0; i < static_cast<int>(2.5f / kStep); ++i) game.runtime->Frame(kStep);
    for (int i = 0; i < frames; ++i) {
        if (period > 0.0f) game.runtime->Frame(kStep);
        motion.poses.push_back(Pose(copy));
        for (const TopView& v : motion.poses.back())
            for (const auto& c : v.corners) motion.reach = std::max(motion.reach, std::abs(c.y));
    }
    game.runtime->Destroy(copy);
    return motion;
}

// The loop period a template's movement component is authored with.
template <typename Movement, typename Field>
float LoopPeriod(HeadlessGame& game, const engine::Template& trap, Field field) {
    engine::GameObject& copy = game.runtime->Instantiate(trap, engine::Vector3(0.0f, 0.0f, 900.0f),
                                                         engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    auto* movement = copy.GetComponentInChildren<Movement>(true);
    EXPECT_NE(movement, nullptr) << trap.name << " has no movement";
    const float period = movement ? field(*movement) : 0.0f;
    game.runtime->Destroy(copy);
    return period;
}

// A trap of a pattern: its motion and where the pattern puts its root.
struct Placed {
    const Motion* motion = nullptr;
    float x = 0.0f, z = 0.0f;
};

constexpr int kLanes = static_cast<int>(2.0f * kLaneHalf / kLaneStep + 0.5f) + 1;
float LaneX(int lane) { return -kLaneHalf + kLaneStep * static_cast<float>(lane); }

// For each pose of a placed trap and each lane, the runner-centre z positions that touch it, merged over
// its boxes (a trap's boxes sit together, so one span bounds them).
std::vector<std::vector<std::optional<Interval>>> Shadows(const Placed& p) {
    std::vector<std::vector<std::optional<Interval>>> table(p.motion->poses.size());
    for (size_t pose = 0; pose < table.size(); ++pose) {
        table[pose].resize(kLanes);
        for (int lane = 0; lane < kLanes; ++lane) {
            const float x = LaneX(lane) - p.x;
            std::optional<Interval>& span = table[pose][static_cast<size_t>(lane)];
            for (const TopView& v : p.motion->poses[pose])
                if (auto range = v.ZOver(x - kBodyHalf, x + kBodyHalf)) {
                    const Interval r{range->lo + p.z - kBodyHalf, range->hi + p.z + kBodyHalf};
                    span = span ? Interval{std::min(span->lo, r.lo), std::max(span->hi, r.hi)} : r;
                }
        }
    }
    return table;
}

// clear[phase][lane]: whether a runner at `speed` whose centre passes the group's first trap at that phase
// of the first moving trap's loop, or up to the timing slack earlier or later, passes `group` untouched in
// that lane. Moving traps loop with the first one's period.
std::vector<std::vector<char>> ClearLanes(const std::vector<Placed>& group, float speed) {
    size_t phases = 1;
    for (const Placed& p : group) phases = std::max(phases, p.motion->poses.size());
    float zMin = 1e9f, zMax = -1e9f;
    std::vector<std::vector<std::vector<std::optional<Interval>>>> shadows;
    for (const Placed& p : group) {
        zMin = std::min(zMin, p.z - p.motion->reach), zMax = std::max(zMax, p.z + p.motion->reach);
        shadows.push_back(Shadows(p));
    }
    const int before = static_cast<int>(std::ceil((kBodyHalf - zMin) / speed / kStep)) + 1;
    const int after = static_cast<int>(std::ceil((zMax + kBodyHalf) / speed / kStep)) + 1;
    std::vector<std::vector<char>> clear(phases, std::vector<char>(static_cast<size_t>(kLanes), 1));
    for (size_t phase = 0; phase < phases; ++phase)
        for (int lane = 0; lane < kLanes; ++lane) {
            char& ok = clear[phase][static_cast<size_t>(lane)];
            for (int k = -before; k <= after && ok; ++k) {
                const float z = speed * kStep * static_cast<float>(k);
                for (const auto& table : shadows) {
                    const long n = static_cast<long>(table.size());
                    const size_t at = static_cast<size_t>(((static_cast<long>(phase) + k) % n + n) % n);
                    const std::optional<Interval>& span = table[at][static_cast<size_t>(lane)];
                    if (span && z > span->lo && z < span->hi) {
                        ok = 0;
                        break;
                    }
                }
            }
        }
    const int slack = static_cast<int>(std::lround(kTimingSlack / kStep));
    std::vector<std::vector<char>> held(phases, std::vector<char>(static_cast<size_t>(kLanes), 1));
    const long n = static_cast<long>(phases);
    for (size_t phase = 0; phase < phases; ++phase)
        for (int lane = 0; lane < kLanes; ++lane)
            for (int d = -slack; d <= slack; ++d)
                if (!clear[static_cast<size_t>(((static_cast<long>(phase) + d) % n + n) % n)][static_cast<size_t>(lane)])
                    held[phase][static_cast<size_t>(lane)] = 0;
    return held;
}

// The narrowest, over every arrival phase, of the widest lane a runner passes through untouched for every
// arrival within the timing slack.
float NarrowestGap(const std::vector<std::vector<char>>& clear) {
    float narrowest = 1e9f;
    for (const std::vector<char>& lanes : clear) {
        int run = 0, best = 0;
        for (char ok : lanes) {
            run = ok ? run + 1 : 0;
            best = std::max(best, run);
        }
        narrowest = std::min(narrowest, best > 0 ? kLaneStep * static_cast<float>(best - 1) : -1.0f);
    }
    return narrowest;
}

// The lanes within `reach` lanes of one of `from`, kept to `within`; with `connected`, only along `within`'s runs.
std::vector<char> Spread(const std::vector<char>& from, int reach, const std::vector<char>& within, bool connected) {
    std::vector<char> out(from.size(), 0);
    for (int i = 0; i < kLanes; ++i) {
        if (!from[static_cast<size_t>(i)]) continue;
        for (int dir : {-1, 1})
            for (int k = 0; k <= reach; ++k) {
                const int j = i + dir * k;
                if (j < 0 || j >= kLanes) break;
                if (within[static_cast<size_t>(j)]) out[static_cast<size_t>(j)] = 1;
                else if (connected) break;
            }
    }
    return out;
}

// Every pattern a shipped level can lay: the catalogue's fields and lists and the hand-made levels' own.
std::vector<Tolvane::PatternRef> ShippedPatterns(const Tolvane::GameAssets& assets) {
    std::vector<Tolvane::PatternRef> all;
    std::set<const Tolvane::LevelDesign*> seen;
    auto add = [&](const Tolvane::PatternRef& p) {
        if (p && seen.insert(p.get()).second) all.push_back(p);
    };
    for (const Tolvane::NamedPatternField& f : Tolvane::PatternFields()) {
        if (f.single) add(assets.*(f.single));
        if (f.list)
            for (const auto& p : assets.*(f.list)) add(p);
    }
    for (const auto* list : {&assets.levelInfos, &assets.bossLevelInfos})
        for (const auto& level : *list)
            for (const auto& p : level->patterns) add(p);
    if (assets.debugLevelInfos)
        for (const auto& p : assets.debugLevelInfos->patterns) add(p);
    return all;
}

TEST(TrapFairness, EveryShippedTrapLeavesAFreeLaneAtEveryPhaseAndSpeedAndTimeToReachTheNext) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
    const Tolvane::GameAssets& assets = Tolvane::ApplicationManager::assets();
    const float baseSpeed = Tolvane::ApplicationManager::config().game.baseSpeed;
    ASSERT_GT(baseSpeed, 0.0f);

    std::map<ElementType, Motion> motions;
    using Saw = Tolvane::SawMovement;
    using Pendulum = Tolvane::PendulumMovement;
    using Rotating = Tolvane::RotatingTrapMovement;
    const float sawPeriod = LoopPeriod<Saw>(game, *assets.sawTrap, [](Saw& m) { return EditorValues<Saw>::m_duration(m); });
    const float pendulumPeriod = LoopPeriod<Pendulum>(
        game, *assets.pendulumTrap, [](Pendulum& m) { return EditorValues<Pendulum>::m_rotationDuration(m); });
    const float rotatingPeriod = LoopPeriod<Rotating>(
        game, *assets.rotatingTrap, [](Rotating& m) { return EditorValues<Rotating>::m_rotationDuration(m); });
    motions[ElementType::SawTrap] = Record(game, *assets.sawTrap, sawPeriod);
    motions[ElementType::PendulumTrap] = Record(game, *assets.pendulumTrap, pendulumPeriod);
    motions[ElementType::RotatingTrap] = Record(game, *assets.rotatingTrap, rotatingPeriod);
    motions[ElementType::StaticTrap] = Record(game, *assets.staticTrap, 0.0f);
    for (const auto& [type, m] : motions) ASSERT_FALSE(m.poses.empty() || m.poses.front().empty()) << "no lethal volume";

    std::map<std::string, std::vector<std::vector<char>>> clearLanes;   // patterns repeat the same groups
    int groupsChecked = 0, pairsChecked = 0;
    for (const Tolvane::PatternRef& pattern : ShippedPatterns(assets)) {
        // Every runner that takes the star line at the star pattern's start is invincible through it.
        if (pattern == assets.starPattern) continue;
        std::vector<Placed> traps;
        for (const auto& e : pattern->elements)
            if (auto it = motions.find(e.type); it != motions.end()) {
                const bool lateral = e.type == ElementType::PendulumTrap || e.type == ElementType::StaticTrap;
                traps.push_back({&it->second, lateral ? e.positionX : 0.0f, e.dist});
            }
        std::sort(traps.begin(), traps.end(), [](const Placed& a, const Placed& b) { return a.z < b.z; });
        // Per speed, the lanes a runner can be in on leaving the previous group (one set per arrival phase
        // of a moving one), and where that group's reach ends along the road.
        std::vector<std::vector<std::vector<char>>> reachable(kSpeedFactors.size());
        float previousEnd = 0.0f;
        // Traps whose reaches overlap along the road are passed as one.
        for (size_t first = 0; first < traps.size();) {
            size_t last = first + 1;
            const float start = traps[first].z - traps[first].motion->reach;
            float end = traps[first].z + traps[first].motion->reach;
            while (last < traps.size() && traps[last].z - traps[last].motion->reach < end + 2.0f * kBodyHalf) {
                end = std::max(end, traps[last].z + traps[last].motion->reach);
                ++last;
            }
            std::vector<Placed> group(traps.begin() + static_cast<long>(first), traps.begin() + static_cast<long>(last));
            const float z0 = group.front().z;
            int moving = 0;
            for (Placed& p : group) {
                p.z -= z0;
                moving += p.motion->poses.size() > 1;
            }
            std::ostringstream where;
            where << pattern->name << " at " << z0;
            EXPECT_LE(moving, 1) << where.str() << ": moving traps in each other's reach loop out of step";
            std::ostringstream shape;
            for (const Placed& p : group) shape << p.motion << ':' << p.x << ':' << p.z << ';';
            for (size_t f = 0; f < kSpeedFactors.size(); ++f) {
                const float speed = baseSpeed * kSpeedFactors[f];
                auto [known, fresh] = clearLanes.try_emplace(shape.str() + std::to_string(kSpeedFactors[f]));
                if (fresh) known->second = ClearLanes(group, speed);
                const float gap = NarrowestGap(known->second);
                EXPECT_GE(gap, kMinGap) << where.str() << " at speed " << speed
                                        << ": the free lane narrows to " << gap << " at some phase";
                // Between two groups the runner's body must leave the one's reach and slide to a free lane of
                // the next before it enters that one's, with a timing slack's worth of the time lost, and it
                // may slide on along a free lane while it passes. Only a static group has free lanes a runner
                // can aim at from afar; a moving one's depend on a phase met at random, which the lane's
                // width above already bounds, so the path is followed from the lanes it leaves free.
                std::vector<std::vector<char>>& sets = reachable[f];
                if (sets.empty() || known->second.size() != 1) {
                    sets = known->second;
                    continue;
                }
                const float road = std::max(0.0f, (start - previousEnd) - 2.0f * kBodyHalf);
                const float slideTime = std::max(0.0f, road / speed - kTimingSlack);
                const int between = static_cast<int>(kCarefulSlide * slideTime / kLaneStep + 1e-3f);
                const int passing = static_cast<int>(kCarefulSlide * ((end - start) + 2.0f * kBodyHalf) / speed / kLaneStep);
                const std::vector<char>& free = known->second.front();
                std::set<std::vector<char>> next;
                for (const std::vector<char>& lanes : sets) {
                    const std::vector<char> in = Spread(Spread(lanes, between, free, false), passing, free, true);
                    const bool any = std::find(in.begin(), in.end(), 1) != in.end();
                    EXPECT_TRUE(any) << where.str() << " at speed " << speed << ": no free lane can be reached from "
                                     << "the last trap's in the " << road << " of road between their reaches";
                    if (any) next.insert(in);
                }
                sets.assign(next.begin(), next.end());
                ++pairsChecked;
            }
            previousEnd = end;
            ++groupsChecked;
            first = last;
        }
    }
    EXPECT_GT(pairsChecked, 10) << "the shipped patterns should hold traps one after another";
    EXPECT_GT(groupsChecked, 10) << "the shipped patterns should hold traps of every kind";
}

}  // namespace
