// The level part of the game's catalogue asset: hand-made levels, the start patterns, the spacers and every
// pattern list the generator draws from. GameAssets inherits it; it is loaded once at start-up
// (LevelCatalogueLoader.h) and not changed afterwards, save for the brick-wall row caps that placement
// writes back into pattern elements (LevelDesign::Element::value).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/LevelDesign.h"
#include "game/levels/LevelInfo.h"

namespace Tolvane {

using PatternList = std::vector<PatternRef>;
using LevelInfoRef = std::shared_ptr<const LevelInfo>;

struct LevelCatalogue {
    std::vector<LevelInfoRef> levelInfos;       // hand-made levels, in play order
    std::vector<LevelInfoRef> bossLevelInfos;   // hand-made bonus levels, one per bonus slot
    LevelInfoRef debugLevelInfos;

    PatternRef startColorChange;     // first pattern of ordinary levels; element 2 is its colour gate
    PatternRef startBossStar;        // first pattern of bonus levels
    PatternRef smallEmptyPattern;
    PatternRef largeEmptyPattern;    // before patterns that have haveLongSpace
    PatternRef starPattern;

    PatternList colorChangePatterns;  // entry k switches to palette slot k
    PatternList units0Patterns;
    PatternList units1Patterns;
    PatternList units2Patterns;
    PatternList bonusUnitsPatterns;
    PatternList trapPatterns;
    PatternList wallPatterns;         // rising difficulty; the generator uses entries 0 to 2
    PatternList gemsPatterns;
};

// Where a pattern sits in the catalogue: a single pattern's field (index 0) or a list's field and position.
struct PatternSource {
    std::string list;
    int32_t index = 0;
    bool operator==(const PatternSource&) const = default;
};

// The catalogue's single-pattern fields and pattern lists by field name, in declaration order.
struct NamedPatternField {
    const char* name;
    PatternRef LevelCatalogue::*single;
    PatternList LevelCatalogue::*list;
};
const std::vector<NamedPatternField>& PatternFields();

// The first field, in declaration order, that holds this very pattern (by identity); none when the pattern
// belongs only to a hand-made level.
std::optional<PatternSource> FindPatternSource(const LevelCatalogue& catalogue, const LevelDesign* pattern);

}  // namespace Tolvane
