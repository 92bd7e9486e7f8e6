// Field tables and look-ups over the level catalogue.
#include "game/levels/LevelCatalogue.h"

namespace Tolvane {

// Pairs each pattern field's name with a pointer to the LevelCatalogue member, so loading,
// checking and look-up can share one table instead of naming the fields again. A row fills either
// single or list and leaves the other null, and callers branch on single before using either
// pointer. FindPatternSource walks the rows in order and returns at the first match.
const std::vector<NamedPatternField>& PatternFields() {
    using C = LevelCatalogue;
    static const std::vector<NamedPatternField> fields = {
        {"startColorChange", &C::startColorChange, nullptr},
        {"startBossStar", &C::startBossStar, nullptr},
        {"smallEmptyPattern", &C::smallEmptyPattern, nullptr},
        {"largeEmptyPattern", &C::largeEmptyPattern, nullptr},
        {"starPattern", &C::starPattern, nullptr},
        {"colorChangePatterns", nullptr, &C::colorChangePatterns},
        {"units0Patterns", nullptr, &C::units0Patterns},
        {"units1Patterns", nullptr, &C::units1Patterns},
        {"units2Patterns", nullptr, &C::units2Patterns},
        {"bonusUnitsPatterns", nullptr, &C::bonusUnitsPatterns},
        {"trapPatterns", nullptr, &C::trapPatterns},
        {"wallPatterns", nullptr, &C::wallPatterns},
        {"gemsPatterns", nullptr, &C::gemsPatterns},
    };
    return fields;
}

std::optional<PatternSource> FindPatternSource(const LevelCatalogue& catalogue, const LevelDesign* pattern) {
    if (pattern == nullptr) return std::nullopt;
    for (const NamedPatternField& field : PatternFields()) {
        if (field.single != nullptr) {
            // Compares addresses, not content: an equal copy of a pattern isn't found, and one
            // held by both units0Patterns and units1Patterns is reported under units0Patterns.
            if ((catalogue.*field.single).get() == pattern) return PatternSource{field.name, 0};
            continue;
        }
        const PatternList& list = catalogue.*field.list;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == pattern) return PatternSource{field.name, static_cast<int32_t>(i)};
        }
    }
    return std::nullopt;
}

}  // namespace Tolvane
