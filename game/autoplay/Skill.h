// How well the built-in player plays: `Perfect` is the planner with no human limits; the others are people,
// from a practised player down to one playing for the first time. A profile holds the human limits the
// player's eyes (SkillEyes), hand (SkillHand) and duel tapping (DuelTapper) apply; docs/balance.md gives the
// reason for each number.
#pragma once

#include <optional>
#include <string_view>

namespace Tolvane::Autoplay {

enum class Skill { Perfect, Good, Casual, Novice };

struct SkillProfile {
    // --- eyes: what is read of the road and how soon ---------------------------------------------------
    float lookAhead = 36.0f;        // road units read ahead of the character
    float simpleReaction = 0.0f;    // seconds before a hazard newly in view (block, trap, spikes, barrier) is acted on
    float choiceReaction = 0.0f;    // seconds before a choice newly in view (crowds, gates, pickups) is acted on
    float misjudgeChance = 0.0f;    // chance that a crowd's colour is read wrong (own taken for other, or the reverse)
    float countError = 0.0f;        // spread (log-normal sigma) of a crowd's size as judged
    // --- hand: the slide ---------------------------------------------------------------------------
    float slideSpeed = 14.0f;       // road units per second the finger slides the character, at most
    float aimError = 0.0f;          // road units (sd) that the finger settles off the lane it aims for, per move
    float overshoot = 0.0f;         // fraction of a long slide carried past the lane before it is corrected
    float correctionSeconds = 0.1f; // time constant of coming back from an overshoot
    float tremor = 0.0f;            // road units (sd) of unsteadiness on each frame's slide
    // --- duel: the tapping ---------------------------------------------------------------------------
    float tapsPerSecond = 6.0f;
    float tapJitter = 0.0f;         // spread (sd, fraction of the interval) of the rhythm
    float pauseEvery = 0.0f;        // mean seconds of tapping between short pauses; 0: never pauses
    float pauseSeconds = 0.0f;      // mean length of a pause
    float fatigue = 0.0f;           // fraction of the tapping rate lost per 10 s of duel
    float duelReaction = 0.0f;      // seconds before the first tap once the duel begins
};

// The table: one profile per skill.
const SkillProfile& ProfileOf(Skill skill);

inline std::optional<Skill> ParseSkill(std::string_view name) {
    if (name == "perfect") return Skill::Perfect;
    if (name == "good") return Skill::Good;
    if (name == "casual") return Skill::Casual;
    if (name == "novice") return Skill::Novice;
    return std::nullopt;
}

inline const char* SkillName(Skill skill) {
    switch (skill) {
        case Skill::Perfect: return "perfect";
        case Skill::Good: return "good";
        case Skill::Casual: return "casual";
        case Skill::Novice: return "novice";
    }
    return "perfect";
}

}  // namespace Tolvane::Autoplay
