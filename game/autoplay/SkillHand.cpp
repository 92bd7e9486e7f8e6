// SkillHand: a move is a change of aimed lane by more than kNewMove; the overshoot grows with the move's
// length and decays over the correction time.
#include "game/autoplay/SkillHand.h"

#include <cmath>

namespace Tolvane::Autoplay {

namespace {

constexpr float kNewMove = 0.5f;   // road units: a smaller drift of the plan is followed within the same move

}  // namespace

void SkillHand::Reset() {
    m_moving = false;
    m_offset = 0.0f;
    m_overshoot = 0.0f;
}

float SkillHand::Aim(float targetX, float frameSeconds) {
    if (!m_moving || std::fabs(targetX - m_moveTarget) > kNewMove) {
        const float length = m_moving ? targetX - m_moveTarget : 0.0f;
        m_moving = true;
        m_moveTarget = targetX;
        m_offset = static_cast<float>(m_profile.aimError * m_noise.Gaussian());
        m_overshoot = static_cast<float>(m_profile.overshoot * length * (0.5 + m_noise.Uniform()));
    } else if (m_profile.correctionSeconds > 0.0f) {
        m_overshoot *= std::exp(-frameSeconds / m_profile.correctionSeconds);
    }
    return targetX + m_offset + m_overshoot;
}

float SkillHand::Tremor() { return static_cast<float>(m_profile.tremor * m_noise.Gaussian()); }

}  // namespace Tolvane::Autoplay
