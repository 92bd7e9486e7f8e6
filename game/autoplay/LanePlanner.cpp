// The lane search: each row gets a score per candidate position from what the character would touch there,
// then a backward pass keeps, for every position, the best reachable continuation. Scores are health, with
// deaths far below anything a path can gain, discounted by how far off they are because a trap's motion is
// only extrapolated.
#include "game/autoplay/LanePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tolvane::Autoplay {

namespace {

constexpr float kDeath = 1.0e6f;
constexpr float kUnreachable = -1.0e12f;
constexpr float kStarGain = 300.0f;
constexpr float kGemGain = 5.0f;
constexpr float kOtherColourWeight = 1.3f;   // a loss weighs more than the same gain: size is the boss fight
constexpr float kMoveCostPerUnit = 0.3f;     // keeps the path calm when nothing is at stake
constexpr float kCentreCostPerUnit = 0.02f;  // a centred character has the most ways out
constexpr float kContactMargin = 0.15f;
constexpr float kTrapMarginBase = 0.15f;
constexpr float kTrapMarginPerSecond = 0.6f;   // a moving trap's extrapolation grows less certain with time

float DeathCost(float seconds) { return -kDeath / (1.0f + seconds); }

bool Overlaps(float aMin, float aMax, float bMin, float bMax) { return aMin < bMax && bMin < aMax; }

// 2D separating-axis test between an axis-aligned rectangle and a rotated one.
bool RectanglesOverlap(float ca0, float ca1, float ha0, float ha1, float cb0, float cb1, float hb0, float hb1,
                       float angle) {
    const float u0 = std::cos(angle), u1 = std::sin(angle);
    const float v0 = -u1, v1 = u0;
    const float d0 = cb0 - ca0, d1 = cb1 - ca1;
    auto separated = [&](float n0, float n1) {
        const float ra = ha0 * std::fabs(n0) + ha1 * std::fabs(n1);
        const float rb = hb0 * std::fabs(n0 * u0 + n1 * u1) + hb1 * std::fabs(n0 * v0 + n1 * v1);
        return std::fabs(d0 * n0 + d1 * n1) > ra + rb;
    };
    return !(separated(1.0f, 0.0f) || separated(0.0f, 1.0f) || separated(u0, u1) || separated(v0, v1));
}

struct Grid {
    int rows = 0, lanes = 0;
    std::vector<float> score;     // rows × lanes
    std::vector<char> blocked;    // a wall's band: the centre cannot be there
    std::vector<int> slopeBand;   // index of the slope whose band holds the lane, once it has begun; −1 none
    float& Score(int r, int j) { return score[static_cast<size_t>(r * lanes + j)]; }
    char& Blocked(int r, int j) { return blocked[static_cast<size_t>(r * lanes + j)]; }
    int& Slope(int r, int j) { return slopeBand[static_cast<size_t>(r * lanes + j)]; }
};

}  // namespace

bool TrapReaches(const RoadThing& trap, const RunnerState& runner, float dist, float x, float seconds, float margin) {
    const float hMin = trap.heightMin + trap.heightSpeed * seconds - margin;
    const float hMax = trap.heightMax + trap.heightSpeed * seconds + margin;
    if (!Overlaps(runner.posY, runner.posY + runner.height, hMin, hMax)) return false;
    return RectanglesOverlap(dist, x, runner.halfDepth, runner.halfWidth, trap.dist + trap.distSpeed * seconds,
                             trap.x + trap.xSpeed * seconds, trap.halfAlong + margin, trap.halfLateral + margin,
                             trap.angle + trap.angleSpeed * seconds);
}

LanePlan PlanLane(const RunnerState& runner, const std::vector<RoadThing>& things, const PlannerRules& rules) {
    const float speed = std::max(runner.forwardSpeed, 1.0f);
    const float rowSeconds = rules.rowLength / speed;
    Grid g;
    g.rows = std::max(1, static_cast<int>(std::ceil(rules.horizon / rules.rowLength))) + 1;
    g.lanes = std::max(1, static_cast<int>(std::lround((runner.laneMax - runner.laneMin) / rules.laneStep)) + 1);
    g.score.assign(static_cast<size_t>(g.rows * g.lanes), 0.0f);
    g.blocked.assign(g.score.size(), 0);
    g.slopeBand.assign(g.score.size(), -1);
    // The steering aims `lead` rows ahead of the character, so what it must keep clear of is kept clear of
    // over that much more road, and what it must hold (a block's tile) is held that much earlier.
    const int lead = std::max(0, rules.leadRows);
    const float leadDist = rules.rowLength * static_cast<float>(lead);
    // The body turns with the slide, and its contact volume with it: what must be missed is missed by the
    // volume's half-diagonal.
    const float turnedHalfWidth = std::hypot(runner.halfWidth, runner.halfDepth);
    RunnerState wary = runner;
    wary.halfDepth += leadDist;
    wary.halfWidth = turnedHalfWidth;
    auto laneX = [&](int j) { return std::min(runner.laneMin + rules.laneStep * static_cast<float>(j), runner.laneMax); };
    auto rowDist = [&](int r) { return runner.dist + rules.rowLength * static_cast<float>(r); };
    auto invincibleAt = [&](int r) { return static_cast<float>(r) * rowSeconds < runner.invincibleFor; };
    // The first row whose extent reaches a thing starting at distMin.
    auto contactRow = [&](float distMin) {
        return std::max(0, static_cast<int>(std::ceil((distMin - runner.halfDepth - runner.dist) / rules.rowLength)));
    };

    // The colour the character will carry on each row: gates ahead change it.
    std::vector<int> colour(static_cast<size_t>(g.rows), runner.colorIndex);
    std::vector<const RoadThing*> gates;
    for (const RoadThing& t : things)
        if (t.kind == RoadThing::Kind::Gate && t.distMax >= runner.dist) gates.push_back(&t);
    std::sort(gates.begin(), gates.end(), [](const RoadThing* a, const RoadThing* b) { return a->distMin < b->distMin; });
    for (int r = 0; r < g.rows; ++r)
        for (const RoadThing* gate : gates)
            if (rowDist(r) + runner.halfDepth >= gate->distMin) colour[static_cast<size_t>(r)] = gate->colorIndex;

    for (size_t index = 0; index < things.size(); ++index) {
        const RoadThing& t = things[index];
        const float reachEnd = t.kind == RoadThing::Kind::Trap ? t.dist + t.halfAlong + t.halfLateral : t.distMax;
        if (reachEnd + runner.halfDepth < runner.dist) continue;
        switch (t.kind) {
            case RoadThing::Kind::Unit:
            case RoadThing::Kind::Star:
            case RoadThing::Kind::Gem: {
                // The character touches it on any row where the two overlap along the road.
                const int first = contactRow(t.distMin);
                const int last = std::min(g.rows - 1, static_cast<int>(std::floor((t.distMax + runner.halfDepth - runner.dist) / rules.rowLength)));
                if (first >= g.rows || last < first) break;
                // The steering is `lead` rows ahead of the plan: a gain planned there is in hand at first contact.
                const int middle = std::min(last, first + lead);
                float gain = kGemGain;
                if (t.kind == RoadThing::Kind::Star) gain = kStarGain;
                bool own = true;
                if (t.kind == RoadThing::Kind::Unit) {
                    own = t.colorIndex == colour[static_cast<size_t>(first)] || invincibleAt(first);
                    gain = own ? t.value : -kOtherColourWeight * t.value;
                    if (!own && runner.health - t.value <= rules.deathHealth) gain += DeathCost(first * rowSeconds);
                }
                // A gain is counted once; a loss on every row it can happen,
                // shared so that running right through costs twice what a brush does. Reach well into what is
                // wanted and keep well clear of what is not: the character's lane lags the plan a little.
                const float m = own ? -std::min(kContactMargin, 0.5f * (t.xMax - t.xMin))
                                    : kContactMargin + turnedHalfWidth - runner.halfWidth;
                const int from = own ? middle : std::max(0, first - lead), to = own ? middle : std::min(g.rows - 1, last + lead);
                const float share = own ? gain : gain * 2.0f / static_cast<float>(last - first + 1);
                for (int r = from; r <= to; ++r)
                    for (int j = 0; j < g.lanes; ++j)
                        if (Overlaps(laneX(j) - runner.halfWidth, laneX(j) + runner.halfWidth, t.xMin - m, t.xMax + m))
                            g.Score(r, j) += share;
                break;
            }
            case RoadThing::Kind::Block: {
                const int r = contactRow(t.distMin);
                if (r >= g.rows || invincibleAt(r)) break;
                // Only the block in front of the character's centre counts (its tile, edges included), and the
                // tile is held from `lead` rows before, so that the steering's lead still meets it there.
                const int from = std::max(0, r - lead), to = std::min(g.rows - 1, r + 1);
                const bool breaks = runner.health > t.value;
                const float cost = breaks ? -rules.blockLossRatio * t.value / static_cast<float>(to - from + 1)
                                          : DeathCost(r * rowSeconds) - t.value;
                for (int row = from; row <= to; ++row)
                    for (int j = 0; j < g.lanes; ++j)
                        if (laneX(j) >= t.xMin && laneX(j) <= t.xMax) g.Score(row, j) += cost;
                break;
            }
            case RoadThing::Kind::SpikeField: {
                const float perRow = -t.value * rowSeconds * rules.fireDamage;
                for (int r = std::max(0, contactRow(t.distMin + runner.halfDepth) - lead);
                     r < g.rows && rowDist(r) <= t.distMax + leadDist; ++r) {
                    if (invincibleAt(r)) continue;
                    for (int j = 0; j < g.lanes; ++j)
                        if (laneX(j) > t.xMin - runner.radius && laneX(j) < t.xMax + runner.radius) g.Score(r, j) += perRow;
                }
                break;
            }
            case RoadThing::Kind::Wall:
            case RoadThing::Kind::Slope: {
                const bool wall = t.kind == RoadThing::Kind::Wall;
                const float end = wall ? t.distMax + runner.radius : t.distMax;
                const float begun = wall ? t.distMin : t.distMin + 1.0f;   // a slope is entered at its foot
                for (int r = 0; r < g.rows; ++r) {
                    if (rowDist(r) <= begun || rowDist(r) > end) continue;
                    for (int j = 0; j < g.lanes; ++j) {
                        const float x = laneX(j);
                        if (wall && x > t.xMin - runner.radius && x < t.xMax + runner.radius) g.Blocked(r, j) = 1;
                        if (!wall && x >= t.xMin && x <= t.xMax && g.Slope(r, j) < 0) g.Slope(r, j) = static_cast<int>(index);
                    }
                }
                break;
            }
            case RoadThing::Kind::Trap: {
                const float reach = t.halfAlong + t.halfLateral + wary.halfDepth;
                for (int r = 0; r < g.rows; ++r) {
                    const float seconds = static_cast<float>(r) * rowSeconds;
                    const float centre = t.dist + t.distSpeed * seconds;
                    const float margin = kTrapMarginBase + (t.still ? 0.0f : kTrapMarginPerSecond * seconds);
                    if (std::fabs(rowDist(r) - centre) > reach + margin || invincibleAt(r)) continue;
                    for (int j = 0; j < g.lanes; ++j)
                        if (TrapReaches(t, wary, rowDist(r), laneX(j), seconds, margin))
                            g.Score(r, j) += DeathCost(seconds);
                }
                break;
            }
            case RoadThing::Kind::Gate: break;
        }
    }

    // Centre bias, and walls' bands out of reach.
    for (int r = 0; r < g.rows; ++r)
        for (int j = 0; j < g.lanes; ++j) {
            g.Score(r, j) -= kCentreCostPerUnit * std::fabs(laneX(j));
            if (g.Blocked(r, j)) g.Score(r, j) = kUnreachable;
        }

    const int reach = std::max(1, static_cast<int>(rules.maxLateralSpeed * rowSeconds / rules.laneStep));
    // A move from lane a (row r − 1) to lane b (row r) may not pass a wall's band on either row, nor enter a
    // slope's band from its side.
    auto moveAllowed = [&](int r, int a, int b) {
        if (g.Blocked(r, b)) return false;
        const int lo = std::min(a, b), hi = std::max(a, b);
        for (int j = lo + 1; j < hi; ++j)
            if (g.Blocked(r, j) || g.Blocked(r - 1, j)) return false;
        const int slope = g.Slope(r, b);
        return slope < 0 || g.Slope(r - 1, a) == slope;
    };

    std::vector<float> value(g.score.size(), kUnreachable);
    std::vector<int> next(g.score.size(), -1);
    auto at = [&](int r, int j) { return static_cast<size_t>(r * g.lanes + j); };
    for (int j = 0; j < g.lanes; ++j) value[at(g.rows - 1, j)] = g.Score(g.rows - 1, j);
    for (int r = g.rows - 2; r >= 0; --r) {
        for (int j = 0; j < g.lanes; ++j) {
            float best = kUnreachable;
            int bestLane = -1;
            for (int b = std::max(0, j - reach); b <= std::min(g.lanes - 1, j + reach); ++b) {
                if (!moveAllowed(r + 1, j, b)) continue;
                const float v = value[at(r + 1, b)] - kMoveCostPerUnit * std::fabs(laneX(b) - laneX(j));
                // Ties go to the smaller move, so an indifferent road keeps the character where it is.
                if (v > best || (v == best && bestLane >= 0 && std::abs(b - j) < std::abs(bestLane - j))) {
                    best = v;
                    bestLane = b;
                }
            }
            value[at(r, j)] = bestLane < 0 ? g.Score(r, j) + kUnreachable : g.Score(r, j) + best;
            next[at(r, j)] = bestLane;
        }
    }

    LanePlan plan;
    int j = std::clamp(static_cast<int>(std::lround((runner.posX - runner.laneMin) / rules.laneStep)), 0, g.lanes - 1);
    plan.path.push_back(runner.posX);
    for (int r = 0; r + 1 < g.rows && next[at(r, j)] >= 0; ++r) {
        j = next[at(r, j)];
        plan.path.push_back(laneX(j));
    }
    // Aim ahead: the slide reaches the character a couple of frames after it is made, and a plan moves at
    // the last moment it can.
    plan.targetX = plan.path[std::min<size_t>(static_cast<size_t>(lead), plan.path.size() - 1)];
    return plan;
}

}  // namespace Tolvane::Autoplay
