// The pulse sequence of AutoScaleLoop: follow the curve while active, then ease back to rest for a second.
#include "game/ui/home/AutoScaleLoop.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"

namespace Tolvane::UI {

// Drives the scale pulse from a repeating curve read on the real-time clock, then settles at rest
// once active is cleared. The inner remainder may be negative, so span is added before taking it
// again: keys from 1 to 3 and time 0.5 give -0.5, then 1.5, and the curve is read at 2.5.
float EvaluateLooped(const engine::AnimationCurve& curve, float time) {
    if (curve.length() < 2) return curve.Evaluate(time);
    const float first = curve.keys().front().time;
    const float span = curve.keys().back().time - first;
    if (!(span > 0.0f)) return curve.Evaluate(time);
    return curve.Evaluate(first + std::fmod(std::fmod(time - first, span) + span, span));
}

void AutoScaleLoop::OnEnable() {
    transform().setLocalScale(scales[0]);
    if (loopOnEnable || active) StartLoop();
}

void AutoScaleLoop::StartLoop() {
    active = true;
    // The flag set above stays on, so OnEnable starts the pulse later.
    if (!isActiveAndEnabled()) return;
    // A pulse still running or settling is stopped, or two coroutines would write the scale.
    if (m_pulse) StopCoroutine(m_pulse);
    m_pulse = StartCoroutine(Pulse());
}

engine::Coroutine AutoScaleLoop::Pulse() {
    while (active) {
        const float t = EvaluateLooped(curve, engine::Time::realtimeSinceStartup() * speed);
        transform().setLocalScale(engine::Vec3::Lerp(scales[0], scales[1], t));
        co_await engine::NextFrame();
    }
    for (float elapsed = 0.0f; elapsed < 1.0f; elapsed += engine::Time::deltaTime()) {
        transform().setLocalScale(engine::Vec3::Lerp(transform().localScale(), scales[0], 8.0f * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
    // The easing only approaches rest, so the exact scale is set at the end.
    transform().setLocalScale(scales[0]);
}

}  // namespace Tolvane::UI
