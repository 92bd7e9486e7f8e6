// A pulse: the object's scale follows a curve between a rest and a peak scale while active, and settles
// back to rest when stopped. The coin displays pulse their icon and number while they count.
#pragma once

#include <array>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Tolvane::UI {

// The curve read as repeating over its keys' time span: the pulses and colour loops run on the clock since
// start-up, far past a curve's last key.
float EvaluateLooped(const engine::AnimationCurve& curve, float time);

class AutoScaleLoop : public engine::Component {
public:
    bool loopOnEnable = false;
    std::array<engine::Vector3, 2> scales{engine::Vector3(1.0f), engine::Vector3(1.2f)};   // rest, peak
    engine::AnimationCurve curve;   // over time since start-up × speed, repeating; output 0..1
    float speed = 1.0f;
    bool active = false;

    // Restarts the pulse when the component is active and enabled; otherwise it starts on the next enable.
    void StartLoop();
    // The pulse winds down over a second by itself.
    void StopLoop() { active = false; }

protected:
    void OnEnable() override;

private:
    engine::Coroutine Pulse();

    engine::CoroutineHandle m_pulse;
};

}  // namespace Tolvane::UI
