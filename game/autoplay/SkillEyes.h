// A person's reading of the road: a new thing in view is acted on only after a reaction time (a hazard
// after a simple reaction, a choice of crowds or gates after a longer choice reaction), and a crowd may be
// read wrong, its colour mistaken or its size misjudged. It works on what the scanner hands over within the
// skill's look-ahead, so it never knows more than what is on screen.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/autoplay/RoadAhead.h"
#include "game/autoplay/Skill.h"

namespace Tolvane::Autoplay {

class SkillEyes {
public:
    SkillEyes(const SkillProfile& profile, uint64_t seed) : m_profile(profile), m_seed(seed) {}

    // A new level or a new try: what was seen is forgotten, and misjudgements are drawn afresh.
    void NewAttempt();

    // What of `things` the player has taken in by `time` (game seconds), as they judge it.
    std::vector<RoadThing> See(const std::vector<RoadThing>& things, const RunnerState& runner, double time);

private:
    struct Sighting {
        double at = 0.0;       // when it first came into view
        int colorIndex = -1;   // the colour it is taken for
        float valueFactor = 1.0f;
    };
    Sighting FirstSight(const RoadThing& thing, const RunnerState& runner, double time) const;

    SkillProfile m_profile;
    uint64_t m_seed;
    uint64_t m_attempt = 0;
    std::unordered_map<int32_t, Sighting> m_seen;   // by the scanner's id
};

}  // namespace Tolvane::Autoplay
