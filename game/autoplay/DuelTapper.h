// The autoplay player's tapping in the boss duel: a short press every 1 ÷ rate seconds of real time, the
// pace of a person tapping fast (six a second by default). Each press is a new touch, so each counts once.
// A skill's tapping is a person's: it starts after a reaction, its rhythm wavers, it slows as the finger
// tires, and now and then it stops for a moment.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/MathTypes.h"
#include "game/autoplay/AutoplayFinger.h"
#include "game/autoplay/Skill.h"
#include "game/autoplay/SkillNoise.h"

namespace Tolvane::Autoplay {

class DuelTapper {
public:
    explicit DuelTapper(float tapsPerSecond = 6.0f) : m_period(1.0 / tapsPerSecond), m_noise(0) {}
    DuelTapper(const SkillProfile& skill, uint64_t seed)
        : m_period(1.0 / skill.tapsPerSecond),
          m_skill(skill),
          m_human(skill.tapJitter > 0.0f || skill.pauseEvery > 0.0f || skill.fatigue > 0.0f || skill.duelReaction > 0.0f),
          m_noise(seed) {}

    // Called once per frame while the duel goes on, with the real time of that frame.
    void Step(AutoplayFinger& finger, double realTime, const engine::Vector2& at) {
        if (finger.down()) {
            if (realTime - m_pressedAt >= kHoldSeconds) finger.Lift();
            return;
        }
        if (m_human) {
            if (m_startedAt < 0.0) {
                m_startedAt = realTime;
                m_nextAt = realTime + m_skill.duelReaction;
            }
            if (realTime < m_nextAt - 1e-9) return;
            finger.Press(at);
            m_pressedAt = realTime;
            m_nextAt = realTime + NextInterval(realTime - m_startedAt);
            return;
        }
        if (m_pressedAt < 0.0 || realTime - m_pressedAt >= m_period - 1e-9) {
            finger.Press(at);
            m_pressedAt = realTime;
        }
    }
    void Reset() {
        m_pressedAt = -1.0;
        m_startedAt = -1.0;
    }

private:
    static constexpr double kHoldSeconds = 0.06;     // a fingertip's contact, a few frames
    static constexpr double kShortestGap = 0.1;      // a press and a lift with the finger up between taps

    double NextInterval(double tappingFor) {
        const double tired = std::max(0.5, 1.0 - m_skill.fatigue * tappingFor / 10.0);
        double gap = m_period / tired * std::max(0.5, 1.0 + m_skill.tapJitter * m_noise.Gaussian());
        if (m_skill.pauseEvery > 0.0f && m_noise.Uniform() < gap / m_skill.pauseEvery)
            gap += m_skill.pauseSeconds * (0.5 + m_noise.Uniform());
        return std::max(kShortestGap, gap);
    }

    double m_period;
    SkillProfile m_skill;
    bool m_human = false;
    SkillNoise m_noise;
    double m_pressedAt = -1.0;
    double m_startedAt = -1.0;
    double m_nextAt = 0.0;
};

}  // namespace Tolvane::Autoplay
