// Waypoint tweens and the punch and shake plans.
#include "engine/tween/PathTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine::detail {

// Moves a vector through waypoints and builds the plans for punches and shakes. The constructor
// sums the segment durations into end times, DoStartup reads the base value, and ApplyValue finds
// the segment at the current cycle position and eases between its two waypoints. DoStartup has to
// come first, because applying and rewinding both use m_base. A plan needs at least one segment
// and as many offsets as durations.
PathTweener::PathTweener(TweenManager& manager, Getter getter, Setter setter, PathPlan plan, Ease segmentEase)
    : TweenCore(manager, false), m_getter(std::move(getter)), m_setter(std::move(setter)), m_plan(std::move(plan)),
      m_segmentEase(segmentEase) {
    float end = 0.0f;
    for (float d : m_plan.durations) m_ends.push_back(end += d);
    m_duration = end;
}

bool PathTweener::DoStartup() {
    if (!Guarded("getter", [&] { m_base = m_getter(); })) return false;
    m_ease = m_segmentEase;
    // ApplyValue prefers a custom curve to m_ease, so one set earlier would defeat the forced
    // ease.
    m_curve.reset();
    m_relative = false;
    return true;
}

void PathTweener::ApplyValue(int, float) {
    const float position = CyclePosition();
    // The search stops at the last segment, so a position rounded past the final end stays in
    // range. A position exactly on an end belongs to the segment finishing there: with ends 1, 3
    // and 6, position 3 gives i = 1.
    size_t i = 0;
    while (i + 1 < m_ends.size() && position > m_ends[i]) ++i;
    const float segmentStart = i == 0 ? 0.0f : m_ends[i - 1];
    const float length = m_plan.durations[i];
    const float local = std::clamp(position - segmentStart, 0.0f, length);
    // A segment of zero length takes the curve's final value instead of dividing by zero.
    const float f = m_curve && m_curve->evaluate
                        ? m_curve->evaluate(length > 0.0f ? local / length * m_curve->lastKeyTime : m_curve->lastKeyTime)
                        : Evaluate(m_ease, local, length, m_overshoot, m_period);
    const Vector3 from = m_base + (i == 0 ? Vector3(0.0f) : m_plan.offsets[i - 1]);
    const Vector3 to = m_base + m_plan.offsets[i];
    const Vector3 value = from + (to - from) * f;
    Guarded("setter", [&] { m_setter(value); });
}

void PathTweener::RewindValue() {
    Guarded("setter", [&] { m_setter(m_base); });
}

namespace {

int SegmentCount(int vibrato, float duration) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Segment i lasts duration·(i+1)/N before scaling; scaled to sum to the duration: duration·2(i+1)/(N(N+1)).
std::vector<float> GrowingDurations(int n, float duration) {
    std::vector<float> d(static_cast<size_t>(n));
    // The sum 1 + 2 + ... + n. For n = 4 and a duration of 1 it is 10, giving lengths 0.1, 0.2,
    // 0.3 and 0.4.
    const float total = static_cast<float>(n) * static_cast<float>(n + 1) * 0.5f;
    for (int i = 0; i < n; ++i) d[static_cast<size_t>(i)] = duration * static_cast<float>(i + 1) / total;
    return d;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0.0f ? v / length * maxLength : v;
}

}  // namespace

PathPlan PunchPlan(const Vector3& punch, float duration, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const float strength = glm::length(punch);
    const int n = SegmentCount(vibrato, duration);
    const float decay = strength / static_cast<float>(n);
    PathPlan plan;
    plan.durations = GrowingDurations(n, duration);
    // For a punch of length 1, n = 4 and elasticity 1, the offsets along the punch are 1, -0.75,
    // 0.5 and 0.
    float sigma = strength;
    for (int i = 0; i < n; ++i) {
        Vector3 offset(0.0f);
        if (i == n - 1) {
            offset = Vector3(0.0f);
        } else if (i == 0) {
            offset = punch;
        } else if (i % 2 == 1) {
            // Elasticity 0 makes each back-swing stop at the start value instead of passing it.
            offset = -ClampMagnitude(punch, sigma * elasticity);
        } else if (strength > 0.0f) {
            offset = punch / strength * sigma;
        }
        plan.offsets.push_back(offset);
        if (i < n - 1) sigma -= decay;
    }
    return plan;
}

PathPlan ShakePlan(const Vector3& strength, float duration, int vibrato) {
    const int n = SegmentCount(vibrato, duration);
    PathPlan plan;
    plan.durations = GrowingDurations(n, duration);
    for (int i = 0; i < n; ++i) {
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        // Strength multiplies each axis separately, so a zero component keeps that axis still. The
        // last offset is forced to zero so the shake ends on its start value.
        plan.offsets.push_back(i == n - 1 ? Vector3(0.0f) : Random::onUnitSphere() * strength * fade);
    }
    return plan;
}

}  // namespace engine::detail
