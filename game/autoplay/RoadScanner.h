// The autoplay player's eyes: it reads a built level's objects (units, gates, blocks, spike fields, walls,
// slopes, stars, gems, traps) once, in road coordinates, and each frame hands the planner those still there
// within reach, with the traps' live footprints and their observed motion. It only reads the scene.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/autoplay/RoadAhead.h"

class BezierSpline;

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace Tolvane {
class Level;
class Player;
}  // namespace Tolvane

namespace Tolvane::Autoplay {

// Road coordinates of world points on one road, by its distance-addressed frames.
class RoadProjector {
public:
    explicit RoadProjector(const BezierSpline& spline, float sampleSpacing = 1.0f);
    struct Point {
        float dist = 0.0f, x = 0.0f, height = 0.0f;
    };
    // The nearest road distance to `world` (from `guess` when given, else from the nearest sample), with the
    // lateral offset and height there.
    Point Project(const engine::Vector3& world, std::optional<float> guess = std::nullopt) const;

private:
    const BezierSpline* m_spline;
    std::vector<engine::Vector3> m_samples;
    float m_spacing;
};

class RoadScanner {
public:
    // Reads everything the level placed; call once its road is built (its arena exists).
    void Scan(const Level& level);
    bool scanned() const { return m_projector.has_value(); }
    void Clear();

    // What is still on the road between the character and `ahead` road units beyond it; `time` (game
    // seconds) dates the traps' observations so their motion can be measured.
    std::vector<RoadThing> Ahead(const Player& player, float ahead, double time);

private:
    struct Tracked {
        RoadThing thing;
        engine::Ref<engine::Component> source;   // gone, collided or broken: no longer on the road
        engine::Ref<engine::Collider> volume;    // traps and moving units: re-read each frame
        bool moving = false;
        double seenAt = -1.0;
    };
    bool StillThere(const Tracked& t) const;

    std::optional<RoadProjector> m_projector;
    std::vector<Tracked> m_things;   // by distMin
};

}  // namespace Tolvane::Autoplay
