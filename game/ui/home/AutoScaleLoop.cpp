// The pulse sequence of AutoScaleLoop: follow the curve while active, then ease back to rest for a second.
#include "game/ui/home/AutoScaleLoop.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"

namespace Tolvane::UI {

void AutoScaleLoop::OnEnable() {
    transform().setLocalScale(scales[0]);
    if (loopOnEnable || active) StartLoop();
}

void AutoScaleLoop::StartLoop() {
    active = true;
    if (!isActiveAndEnabled()) return;
    if (m_pulse) StopCoroutine(m_pulse);
    m_pulse = StartCoroutine(Pulse());
}

engine::Coroutine AutoScaleLoop::Pulse() {
    while (active) {
        const float t = curve.Evaluate(engine::Time::realtimeSinceStartup() * speed);
        transform().setLocalScale(engine::Vec3::Lerp(scales[0], scales[1], t));
        co_await engine::NextFrame();
    }
    for (float elapsed = 0.0f; elapsed < 1.0f; elapsed += engine::Time::deltaTime()) {
        transform().setLocalScale(engine::Vec3::Lerp(transform().localScale(), scales[0], 8.0f * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
    transform().setLocalScale(scales[0]);
}

}  // namespace Tolvane::UI
