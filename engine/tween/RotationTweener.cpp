// Rotation tweens in the four modes.
#include "engine/tween/RotationTweener.h"

#include <cmath>

#include "engine/core/QuaternionMath.h"

namespace engine::detail {

// Tweens a rotation, either by adding to its Euler angles or by multiplying a turn onto the start
// rotation. DoStartup reads the start and derives m_change for the mode; ApplyValue then asks
// RotationAt for the start plus that change times the cycles done. NextIncrementalCycle moves the
// start to where a full run ends, so the tween can continue from there.
RotationTweener::RotationTweener(TweenManager& manager, Getter getter, Setter setter, Vector3 endEuler, float duration,
                                 RotateMode mode)
    : TweenCore(manager, false), m_getter(std::move(getter)), m_setter(std::move(setter)), m_endArg(endEuler), m_mode(mode) {
    m_duration = duration;
}

Vector3 RotationTweener::FastChange(const Vector3& start, const Vector3& end) {
    Vector3 change;
    for (int i = 0; i < 3; ++i) {
        const float e = end[i] > 360.0f ? std::fmod(end[i], 360.0f) : end[i];
        float d = e - start[i];
        // Takes the shorter way round: from 350 to 370, the end wraps to 10, the difference is
        // -340, and adding 360 gives 20. Exactly 180 is left as it is.
        if (std::fabs(d) > 180.0f) d -= d > 0.0f ? 360.0f : -360.0f;
        change[i] = d;
    }
    return change;
}

bool RotationTweener::DoStartup() {
    if (!Guarded("getter", [&] { m_startRotation = m_getter(); })) return false;
    m_startEuler = Quat::EulerAngles(m_startRotation);
    switch (m_mode) {
    case RotateMode::Fast: m_change = m_relative ? m_endArg : FastChange(m_startEuler, m_endArg); break;
    case RotateMode::FastBeyond360: m_change = m_relative ? m_endArg : m_endArg - m_startEuler; break;
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd: m_change = m_endArg; break;
    }
    return true;
}

Quaternion RotationTweener::RotationAt(float cycles) const {
    const Vector3 turned = m_change * cycles;
    switch (m_mode) {
    // Multiplying on the left turns about the outer axes, on the right about the rotation's own
    // axes.
    case RotateMode::WorldAxisAdd: return Quat::Euler(turned) * m_startRotation;
    case RotateMode::LocalAxisAdd: return m_startRotation * Quat::Euler(turned);
    default: return Quat::Euler(m_startEuler + turned);
    }
}

void RotationTweener::ApplyValue(int, float) {
    const Quaternion q = RotationAt(static_cast<float>(IncrementalCycles()) + CycleFraction());
    Guarded("setter", [&] { m_setter(q); });
}

void RotationTweener::RewindValue() {
    Guarded("setter", [&] { m_setter(m_startRotation); });
}

void RotationTweener::NextIncrementalCycle() {
    if (!m_started) return;
    const int loops = EffectiveLoops();
    // Cycles by which a full run moves the value: all loops for Incremental, none for an even Yoyo
    // count, which ends back at the start, and otherwise one.
    const int whole = m_loopType == LoopType::Incremental ? loops : (m_loopType == LoopType::Yoyo ? loops % 2 : 1);
    // Computed before the start values change, since RotationAt reads them.
    const Quaternion end = RotationAt(static_cast<float>(whole));
    m_startRotation = end;
    // Added up rather than read back from the quaternion, so angles beyond a full turn are kept.
    m_startEuler = m_startEuler + m_change * static_cast<float>(whole);
    ResetProgress();
}

}  // namespace engine::detail
