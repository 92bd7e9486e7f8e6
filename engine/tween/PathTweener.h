// A tween through a list of waypoints given as offsets from the value read at start-up, one segment after
// another, each eased on its own. Punches and shakes are built on it (PunchTweens.h).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

struct PathPlan {
    std::vector<Vector3> offsets;     // waypoint i, relative to the start value
    std::vector<float> durations;     // segment i ends on waypoint i
};

class PathTweener final : public TweenCore {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;
    // `segmentEase` replaces any ease set before start-up, as the host forces it.
    PathTweener(TweenManager& manager, Getter getter, Setter setter, PathPlan plan, Ease segmentEase);

    const PathPlan& plan() const { return m_plan; }

protected:
    bool DoStartup() override;
    void ApplyValue(int, float) override;
    void RewindValue() override;

private:
    Getter m_getter;
    Setter m_setter;
    PathPlan m_plan;
    std::vector<float> m_ends;        // cumulative segment ends
    Ease m_segmentEase;
    Vector3 m_base{0.0f};
};

// The punch plan: N = max(2, trunc(vibrato × duration)) segments whose lengths grow linearly and sum to the
// duration; waypoints punch, then alternating back-swings (scaled by elasticity) and swings of decaying
// strength, ending on 0.
PathPlan PunchPlan(const Vector3& punch, float duration, int vibrato, float elasticity);
// The same segments with random directions of decaying strength.
PathPlan ShakePlan(const Vector3& strength, float duration, int vibrato);

}  // namespace engine::detail
