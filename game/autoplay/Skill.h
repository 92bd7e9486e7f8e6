// How well the built-in player plays: `Perfect` is the planner with no human limits; the others are people,
// from a practised player down to one playing for the first time.
#pragma once

#include <optional>
#include <string_view>

namespace Tolvane::Autoplay {

enum class Skill { Perfect, Good, Casual, Novice };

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
