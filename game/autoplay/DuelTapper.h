// The autoplay player's tapping in the boss duel: a short press every 1 ÷ rate seconds of real time, the
// pace of a person tapping fast (six a second by default). Each press is a new touch, so each counts once.
#pragma once

#include "engine/core/MathTypes.h"
#include "game/autoplay/AutoplayFinger.h"

namespace Tolvane::Autoplay {

class DuelTapper {
public:
    explicit DuelTapper(float tapsPerSecond = 6.0f) : m_period(1.0 / tapsPerSecond) {}

    // Called once per frame while the duel goes on, with the real time of that frame.
    void Step(AutoplayFinger& finger, double realTime, const engine::Vector2& at) {
        if (finger.down()) {
            if (realTime - m_pressedAt >= kHoldSeconds) finger.Lift();
            return;
        }
        if (m_pressedAt < 0.0 || realTime - m_pressedAt >= m_period - 1e-9) {
            finger.Press(at);
            m_pressedAt = realTime;
        }
    }
    void Reset() { m_pressedAt = -1.0; }

private:
    static constexpr double kHoldSeconds = 0.06;   // a fingertip's contact, a few frames
    double m_period;
    double m_pressedAt = -1.0;
};

}  // namespace Tolvane::Autoplay
