// Keyframe storage and Hermite evaluation for AnimationCurve.
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

// Stores keys in time order and evaluates the curve between them. Setting keys sorts them, adding
// one inserts it at its place, and removing one leaves the rest in order. Evaluation depends on
// that order, because it finds its segment by binary search. The factories build one or two keys
// and go through the same sorting constructor.
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { setKeys(std::move(keys)); }

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
    // A stable sort lets two keys at one time form a jump: with values 2 then 5 at time 1, the
    // curve arrives at 2 and reads 5 from time 1 on.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    m_keys = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, so testing that single key is enough to
    // detect a duplicate time.
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, EarlierKey);
    if (at != m_keys.end() && at->time == key.time) return -1;
    return static_cast<int>(m_keys.insert(at, key) - m_keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length())
        throw std::out_of_range("AnimationCurve::RemoveKey: no key at index " + std::to_string(index) + " (the curve has " +
                                std::to_string(length()) + " keys)");
    m_keys.erase(m_keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // Written as a negation so that a NaN time also lands here; otherwise the search below would
    // return end() and be dereferenced.
    if (!(time > m_keys.front().time)) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // The segment k0.time <= time < k1.time; its length is never zero, even with keys at equal times.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float d = k1.time - k0.time;
    const float u = (time - k0.time) / d;
    const float u2 = u * u, u3 = u2 * u;
    // Slopes are per unit of time while u runs from 0 to 1, so tangents are scaled by d. With flat
    // keys (0, 0) and (2, 10), time 0.5 gives u = 0.25 and 0.15625 * 10 = 1.5625.
    return (2.0f * u3 - 3.0f * u2 + 1.0f) * k0.value + (u3 - 2.0f * u2 + u) * d * k0.outTangent +
           (-2.0f * u3 + 3.0f * u2) * k1.value + (u3 - u2) * d * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope below.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

}  // namespace engine
