// Reading a level's objects into road coordinates: a coarse table of road points finds each object's
// stretch of road, a few Newton steps along the road's forward direction find its distance, and its
// collider's world volume, seen in the road frame there, gives its extent across and along the road.
#include "game/autoplay/RoadScanner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/levels/Level.h"
#include "game/objects/Block.h"
#include "game/objects/BlockLine.h"
#include "game/objects/ColorChangeArea.h"
#include "game/objects/ColoredUnit.h"
#include "game/objects/Gem.h"
#include "game/objects/MovingColoredUnit.h"
#include "game/objects/PendulumMovement.h"
#include "game/objects/RotatingTrapMovement.h"
#include "game/objects/SawMovement.h"
#include "game/objects/StarPickup.h"
#include "game/objects/Trap.h"
#include "game/player/Player.h"
#include "game/track/BezierSpline.h"
#include "game/track/Slope.h"
#include "game/track/SpikeField.h"
#include "game/track/Wall.h"

namespace Tolvane::Autoplay {

namespace {

using engine::Vector3;
using Kind = RoadThing::Kind;

// A volume seen in the road frame at its distance: the footprint's oriented rectangle and its heights.
struct Footprint {
    // Half extents run along the rectangle's own axes, turned by `angle`, so they are not road
    // extents until SetExtent turns them back.
    float dist = 0.0f, x = 0.0f, halfAlong = 0.0f, halfLateral = 0.0f, angle = 0.0f, heightMin = 0.0f, heightMax = 0.0f;
};

// One road frame, taken at the volume's centre, serves the whole volume, so the road is treated as
// straight across it. `guess` goes on to Project: none means a search of the whole table.
Footprint SeeVolume(const RoadProjector& projector, const BezierSpline& spline, const engine::Collider& collider,
                    std::optional<float> guess) {
    const engine::WorldShape shape = collider.worldShape();
    const RoadProjector::Point at = projector.Project(shape.center, guess);
    const BezierSpline::RoadFrame frame = spline.GetRoadFrameFromDist(at.dist);
    // The frame's side points left while offsets count positive to the right, hence the minus here
    // and in Project.
    const Vector3 right = -frame.side;
    Footprint f;
    f.dist = at.dist;
    f.x = at.x;
    // A sphere looks the same from every direction, so its angle stays 0 and no axis has to be
    // chosen.
    if (shape.kind == engine::WorldShape::Kind::Sphere) {
        f.halfAlong = f.halfLateral = shape.radius();
        f.heightMin = at.height - shape.radius();
        f.heightMax = at.height + shape.radius();
        return f;
    }
    // The footprint's own axis is the box axis that spans the most of the road's plane.
    int longest = 0;
    // Starting below zero lets axis 0 win even when every span is 0. On a tie the earlier axis
    // stays.
    float longestSpan = -1.0f;
    for (int i = 0; i < 3; ++i) {
        const Vector3 axis = shape.axes[i];
        // Only the part of the axis lying in the road's plane counts: an upright post with half
        // extents 0.2, 2, 0.2 scores 0.2, 0, 0.2, so its height does not decide the direction.
        const float planar = std::hypot(glm::dot(axis, frame.forward), glm::dot(axis, right)) * shape.half[i];
        if (planar > longestSpan) {
            longestSpan = planar;
            longest = i;
        }
    }
    const Vector3 axis = shape.axes[longest];
    float u0 = glm::dot(axis, frame.forward), u1 = glm::dot(axis, right);
    const float n = std::hypot(u0, u1);
    // An axis square to the road's plane has no direction in it, and normalising it would divide
    // by about zero; the road's forward stands in, giving angle 0.
    if (n > 1e-6f) {
        u0 /= n;
        u1 /= n;
    } else {
        u0 = 1.0f;
        u1 = 0.0f;
    }
    const Vector3 u = frame.forward * u0 + right * u1;
    // v is u turned a quarter turn from forward towards right: u along forward gives v along
    // right.
    const Vector3 v = frame.forward * -u1 + right * u0;
    float vertical = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const Vector3 a = shape.axes[i];
        // Each half axis adds its shadow on u, v and up, so the rectangle and heights enclose a
        // tilted box. A half axis of 2 raised 60 degrees above u adds 1 to halfAlong and about
        // 1.73 to the vertical.
        f.halfAlong += shape.half[i] * std::fabs(glm::dot(a, u));
        f.halfLateral += shape.half[i] * std::fabs(glm::dot(a, v));
        vertical += shape.half[i] * std::fabs(glm::dot(a, frame.up));
    }
    f.angle = std::atan2(u1, u0);
    f.heightMin = at.height - vertical;
    f.heightMax = at.height + vertical;
    return f;
}

// An axis-aligned extent in road coordinates around a footprint.
void SetExtent(RoadThing& t, const Footprint& f) {
    const float c = std::cos(f.angle), s = std::sin(f.angle);
    // Half extents 2 and 0.5 give 2 along and 0.5 across at angle 0, the reverse at 90 degrees,
    // and about 1.77 both ways at 45. The absolute values make the sign of the angle irrelevant.
    const float along = f.halfAlong * std::fabs(c) + f.halfLateral * std::fabs(s);
    const float lateral = f.halfAlong * std::fabs(s) + f.halfLateral * std::fabs(c);
    t.distMin = f.dist - along;
    t.distMax = f.dist + along;
    t.xMin = f.x - lateral;
    t.xMax = f.x + lateral;
}

// Keeps both forms: the oriented footprint with its heights, and the plain extent that Scan sorts
// by and Ahead filters on.
void SetTrap(RoadThing& t, const Footprint& f) {
    t.dist = f.dist;
    t.x = f.x;
    t.halfAlong = f.halfAlong;
    t.halfLateral = f.halfLateral;
    t.angle = f.angle;
    t.heightMin = f.heightMin;
    t.heightMax = f.heightMax;
    SetExtent(t, f);
}

// A footprint is symmetric under a half turn, so angle changes are read within a quarter turn either way.
float AngleChange(float from, float to) {
    const float pi = std::numbers::pi_v<float>;
    // fmod keeps the sign of the difference. From 1.5 to -1.5 gives -3.0, below minus a quarter
    // turn, so pi is added and the change reads as about 0.14. A real turn of more than a quarter
    // between two observations therefore reads as a different, smaller one.
    float d = std::fmod(to - from, pi);
    if (d > pi * 0.5f) d -= pi;
    if (d < -pi * 0.5f) d += pi;
    return d;
}

}  // namespace

// Keeps a pointer to the spline, which must outlive the projector. The spacing must be above zero
// for the loop to end; sample i stands at i times the spacing, which Project relies on.
RoadProjector::RoadProjector(const BezierSpline& spline, float sampleSpacing) : m_spline(&spline), m_spacing(sampleSpacing) {
    const float total = spline.TotalLength();
    for (float d = 0.0f; d <= total; d += m_spacing) m_samples.push_back(spline.GetRoadFrameFromDist(d).point);
}

// With a guess the table is skipped, so the guess must lie on the right stretch: where the road
// bends back, a distant one can settle on the wrong part.
RoadProjector::Point RoadProjector::Project(const Vector3& world, std::optional<float> guess) const {
    const float total = m_spline->TotalLength();
    float d = 0.0f;
    if (guess) {
        d = *guess;
    } else {
        float best = -1.0f;
        for (size_t i = 0; i < m_samples.size(); ++i) {
            const Vector3 delta = m_samples[i] - world;
            const float d2 = glm::dot(delta, delta);
            if (best < 0.0f || d2 < best) {
                best = d2;
                d = static_cast<float>(i) * m_spacing;
            }
        }
    }
    // Each step moves d by how far the point lies ahead of the frame, counting on a unit forward.
    // On a straight road one step is enough; bends need the repeats. The clamp gives points beyond
    // either end the distance of that end.
    for (int step = 0; step < 4; ++step) {
        const BezierSpline::RoadFrame frame = m_spline->GetRoadFrameFromDist(d);
        d = std::clamp(d + glm::dot(world - frame.point, frame.forward), 0.0f, total);
    }
    // Read again because the last step moved d after its frame was taken.
    const BezierSpline::RoadFrame frame = m_spline->GetRoadFrameFromDist(d);
    const Vector3 offset = world - frame.point;
    return {d, -glm::dot(offset, frame.side), glm::dot(offset, frame.up)};
}

void RoadScanner::Clear() {
    m_projector.reset();
    m_things.clear();
}

// Clears first, so a level without a player or spline leaves nothing tracked and Ahead returns an
// empty list.
void RoadScanner::Scan(const Level& level) {
    Clear();
    const Player* player = level.player();
    if (!player || !player->splineToFollow()) return;
    const BezierSpline& spline = *player->splineToFollow();
    m_projector.emplace(spline);
    const engine::GameObject& root = level.gameObject();

    // The returned reference points into m_things, which the next add may move, so callers fill it
    // in at once. Without a volume the extent is left for the caller to set.
    auto add = [&](Kind kind, engine::Component& source, const engine::Collider* volume, bool moving) -> Tracked& {
        Tracked t;
        t.thing.kind = kind;
        t.source = &source;
        t.volume = const_cast<engine::Collider*>(volume);
        t.moving = moving;
        if (volume) {
            const Footprint f = SeeVolume(*m_projector, spline, *volume, std::nullopt);
            if (kind == Kind::Trap) SetTrap(t.thing, f);
            else SetExtent(t.thing, f);
        }
        m_things.push_back(t);
        return m_things.back();
    };
    auto volumeOf = [](const engine::Component& c) { return c.gameObject().GetComponent<engine::Collider>(); };

    for (ColoredUnit* unit : root.GetComponentsInChildren<ColoredUnit>()) {
        const bool moving = dynamic_cast<MovingColoredUnit*>(unit) != nullptr;
        Tracked& t = add(Kind::Unit, *unit, volumeOf(*unit), moving);
        t.thing.colorIndex = unit->colorIndex();
        t.thing.value = unit->value();
    }
    for (ColorChangeArea* gate : root.GetComponentsInChildren<ColorChangeArea>())
        add(Kind::Gate, *gate, volumeOf(*gate), false).thing.colorIndex = gate->colorIndex();
    for (BlockLine* line : root.GetComponentsInChildren<BlockLine>()) {
        for (const engine::Ref<Block>& block : line->blocks()) {
            if (!block) continue;
            Tracked& t = add(Kind::Block, *block, nullptr, false);
            const RoadProjector::Point at = m_projector->Project(block->transform().position(), line->dist());
            // The distance comes from the line, not from the block's own position: a line at 40
            // gives 39.75 to 40.25. Only the lateral place is projected.
            t.thing.distMin = line->dist() - 0.25f;
            t.thing.distMax = line->dist() + 0.25f;
            t.thing.xMin = at.x - block->width() * 0.5f;
            t.thing.xMax = at.x + block->width() * 0.5f;
            t.thing.value = block->height();
        }
    }
    for (SpikeField* field : root.GetComponentsInChildren<SpikeField>()) {
        Tracked& t = add(Kind::SpikeField, *field, nullptr, false);
        t.thing.distMin = field->splineStartDist();
        t.thing.distMax = field->splineEndDist();
        // The band is 70 percent of the field's width: a field 4 wide centred at 0 counts from
        // -1.4 to 1.4.
        t.thing.xMin = field->m_positionX - field->m_width * 0.35f;
        t.thing.xMax = field->m_positionX + field->m_width * 0.35f;
        t.thing.value = field->damages();
    }
    // The test is on the edge nearest the middle: a wall at 3.5 and 0.5 wide has it at 3.25 and is
    // skipped.
    for (Wall* wall : root.GetComponentsInChildren<Wall>()) {
        // Border walls stand outside the lane and never bound it.
        if (std::fabs(wall->m_position) - wall->m_width * 0.5f >= 3.0f) continue;
        Tracked& t = add(Kind::Wall, *wall, nullptr, false);
        t.thing.distMin = wall->splineStartDist();
        t.thing.distMax = wall->splineEndDist();
        t.thing.xMin = wall->m_position - wall->m_width * 0.5f;
        t.thing.xMax = wall->m_position + wall->m_width * 0.5f;
    }
    for (Slope* slope : root.GetComponentsInChildren<Slope>()) {
        Tracked& t = add(Kind::Slope, *slope, nullptr, false);
        t.thing.distMin = slope->splineStartDist();
        t.thing.distMax = slope->splineEndDist();
        t.thing.xMin = slope->m_position - slope->m_width * 0.5f;
        t.thing.xMax = slope->m_position + slope->m_width * 0.5f;
    }
    for (StarPickup* star : root.GetComponentsInChildren<StarPickup>()) add(Kind::Star, *star, volumeOf(*star), false);
    for (Gem* gem : root.GetComponentsInChildren<Gem>())
        if (!gem->isWallGem()) add(Kind::Gem, *gem, volumeOf(*gem), false);
    // A trap moves when a movement drives it or any part above it; a spike block is seen to stand still.
    auto drivenAbove = [](const engine::Transform* at) {
        // The walk starts at the trap's own transform, so a movement on the trap itself counts
        // too.
        for (; at; at = at->parent()) {
            const engine::GameObject& o = at->gameObject();
            if (o.GetComponent<SawMovement>() || o.GetComponent<PendulumMovement>() || o.GetComponent<RotatingTrapMovement>())
                return true;
        }
        return false;
    };
    for (Trap* trap : root.GetComponentsInChildren<Trap>())
        if (const engine::Collider* volume = volumeOf(*trap)) {
            const bool moving = drivenAbove(&trap->transform());
            // A still trap keeps the footprint measured here and zero speeds, as Ahead measures
            // only moving things again.
            add(Kind::Trap, *trap, volume, moving).thing.still = !moving;
        }

    // Ahead's early exit depends on this order.
    std::sort(m_things.begin(), m_things.end(),
              [](const Tracked& a, const Tracked& b) { return a.thing.distMin < b.thing.distMin; });
    // Numbered after the sort, so an id is the thing's place in road order and holds until the
    // next Scan.
    for (size_t i = 0; i < m_things.size(); ++i) m_things[i].thing.id = static_cast<int32_t>(i);
}

// The casts below rely on `kind` matching the component Scan recorded. Kinds without a case stay
// as long as their object is active.
bool RoadScanner::StillThere(const Tracked& t) const {
    engine::Component* source = t.source.get();
    if (!source || !source->gameObject().activeInHierarchy()) return false;
    switch (t.thing.kind) {
        case Kind::Unit: return !static_cast<ColoredUnit*>(source)->collided();
        case Kind::Block: return static_cast<Block*>(source)->canCollide();
        case Kind::Star: return !static_cast<StarPickup*>(source)->Collected();
        case Kind::Gem: return !static_cast<Gem*>(source)->collected();
        default: return true;
    }
}

// Writes what it sees back into the tracked things: a trap's speeds come from the difference
// between two calls, so `time` must advance from call to call.
std::vector<RoadThing> RoadScanner::Ahead(const Player& player, float ahead, double time) {
    std::vector<RoadThing> out;
    if (!m_projector || !player.splineToFollow()) return out;
    const BezierSpline& spline = *player.splineToFollow();
    const float from = player.splineDist() - 3.0f;
    const float to = player.splineDist() + ahead;
    for (Tracked& t : m_things) {
        // With the character at 100 and `ahead` 36, the loop ends at the first thing whose distMin
        // is past 142.
        if (t.thing.distMin - 6.0f > to) break;   // a trap or walking unit may reach a little before its place
        if (!StillThere(t)) continue;
        if (t.moving && t.volume) {
            // The last known distance is the guess, which saves the table search. Units use
            // distMin because only traps have `dist` filled in.
            const Footprint f = SeeVolume(*m_projector, spline, *t.volume, t.thing.kind == Kind::Trap ? t.thing.dist : t.thing.distMin);
            if (t.thing.kind == Kind::Trap) {
                const double dt = time - t.seenAt;
                // An observation older than a few frames says nothing about the motion now.
                if (t.seenAt < 0.0 || dt > 0.25) {
                    t.thing.distSpeed = t.thing.xSpeed = t.thing.heightSpeed = t.thing.angleSpeed = 0.0f;
                } else if (dt > 1e-6) {
                    // From 30.0 to 30.2 in 0.02 seconds gives 10 units per second. The speeds must
                    // be worked out before SetTrap overwrites the earlier footprint.
                    const float inv = static_cast<float>(1.0 / dt);
                    t.thing.distSpeed = (f.dist - t.thing.dist) * inv;
                    t.thing.xSpeed = (f.x - t.thing.x) * inv;
                    t.thing.heightSpeed = (f.heightMin - t.thing.heightMin) * inv;
                    t.thing.angleSpeed = AngleChange(t.thing.angle, f.angle) * inv;
                }
                // A second call at the same time changes nothing, so the speeds and the
                // observation they came from survive.
                if (dt > 1e-6 || t.seenAt < 0.0) {
                    SetTrap(t.thing, f);
                    t.seenAt = time;
                }
            } else {
                SetExtent(t.thing, f);
            }
        }
        // Tested after the new measurement, and skipping rather than stopping: the order is by
        // start, so a long slope that began earlier may still reach past shorter things already
        // behind.
        if (t.thing.distMax < from) continue;
        out.push_back(t.thing);
    }
    return out;
}

}  // namespace Tolvane::Autoplay
