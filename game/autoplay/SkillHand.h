// A person's slide: each new move settles a little off the lane aimed for, a long move is carried past it
// and brought back, and the finger is never quite still. It changes only where the finger heads; the
// finger's speed limit and the input path are the player's own.
#pragma once

#include <cstdint>

#include "game/autoplay/Skill.h"
#include "game/autoplay/SkillNoise.h"

namespace Tolvane::Autoplay {

class SkillHand {
public:
    SkillHand(const SkillProfile& profile, uint64_t seed) : m_profile(profile), m_noise(seed) {}

    void Reset();
    // Where the finger heads this frame when the plan wants the character's centre at `targetX`.
    float Aim(float targetX, float frameSeconds);
    // This frame's unsteadiness, in road units, added to the slide.
    float Tremor();

private:
    SkillProfile m_profile;
    SkillNoise m_noise;
    bool m_moving = false;
    float m_moveTarget = 0.0f;   // the lane the current move went for
    float m_offset = 0.0f;       // where this move settles, off that lane
    float m_overshoot = 0.0f;    // carried past the lane, decaying
};

}  // namespace Tolvane::Autoplay
