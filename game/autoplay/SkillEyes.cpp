// SkillEyes: reaction times by kind of thing, and misjudged crowds keyed by crowd so that a whole crowd is
// read wrong together, the same way on every frame.
#include "game/autoplay/SkillEyes.h"

#include <cmath>

#include "game/autoplay/SkillNoise.h"

namespace Tolvane::Autoplay {

namespace {

constexpr float kCrowdSpan = 4.0f;   // road units: units of one colour this close along the road are one crowd

bool IsChoice(RoadThing::Kind kind) {
    switch (kind) {
        case RoadThing::Kind::Unit:
        case RoadThing::Kind::Gate:
        case RoadThing::Kind::Star:
        case RoadThing::Kind::Gem: return true;
        default: return false;
    }
}

}  // namespace

void SkillEyes::NewAttempt() {
    m_seen.clear();
    ++m_attempt;
}

SkillEyes::Sighting SkillEyes::FirstSight(const RoadThing& thing, const RunnerState& runner, double time) const {
    Sighting s;
    s.at = time;
    s.colorIndex = thing.colorIndex;
    if (thing.kind != RoadThing::Kind::Unit) return s;
    const auto crowd = static_cast<uint64_t>(static_cast<int64_t>(std::floor(thing.distMin / kCrowdSpan)));
    const uint64_t key = MixBits(m_seed ^ MixBits(m_attempt)) ^ MixBits(crowd * 131u + static_cast<uint64_t>(thing.colorIndex + 7));
    if (KeyedUniform(key) < m_profile.misjudgeChance)
        s.colorIndex = thing.colorIndex == runner.colorIndex ? -2 : runner.colorIndex;   // -2: a colour of no one
    s.valueFactor = static_cast<float>(std::exp(m_profile.countError * KeyedGaussian(key ^ 0x6A09E667F3BCC909ull)));
    return s;
}

std::vector<RoadThing> SkillEyes::See(const std::vector<RoadThing>& things, const RunnerState& runner, double time) {
    std::vector<RoadThing> seen;
    seen.reserve(things.size());
    for (const RoadThing& thing : things) {
        auto it = m_seen.find(thing.id);
        if (it == m_seen.end()) it = m_seen.emplace(thing.id, FirstSight(thing, runner, time)).first;
        const Sighting& s = it->second;
        const float reaction = IsChoice(thing.kind) ? m_profile.choiceReaction : m_profile.simpleReaction;
        if (time - s.at < reaction) continue;
        RoadThing judged = thing;
        judged.colorIndex = s.colorIndex;
        judged.value = thing.value * s.valueFactor;
        seen.push_back(judged);
    }
    return seen;
}

}  // namespace Tolvane::Autoplay
