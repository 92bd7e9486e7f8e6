// In-memory catalogues for the level tests: every pattern is its own named object, so a test can tell from a
// generated level which list each pattern came from.
#pragma once

#include <memory>
#include <string>

#include "game/levels/LevelCatalogue.h"

namespace Tolvane::Testing {

inline PatternRef MakePattern(const std::string& name, bool longSpace = false, float lenght = 10.0f) {
    auto p = std::make_shared<LevelDesign>();
    p->name = name;
    p->haveLongSpace = longSpace;
    p->lenght = lenght;
    return p;
}

inline PatternList MakeList(const std::string& prefix, int count, bool longSpaceEveryOther = true) {
    PatternList list;
    for (int i = 0; i < count; ++i) {
        list.push_back(MakePattern(prefix + std::to_string(i), longSpaceEveryOther && i % 2 == 1));
    }
    return list;
}

inline PatternRef MakeGate(int slot) {
    auto p = std::make_shared<LevelDesign>();
    p->name = "gate" + std::to_string(slot);
    LevelDesign::Element gate;
    gate.type = ElementType::ColorChangeArea;
    gate.colorIndex = slot;
    p->elements.push_back(gate);
    return p;
}

// Crowd, trap and gem lists of `listSize` patterns each, half of them long; three walls and three gates.
inline LevelCatalogue MakeCatalogue(int listSize = 6) {
    LevelCatalogue c;
    c.startColorChange = MakePattern("start");
    c.startBossStar = MakePattern("bonusStart");
    c.smallEmptyPattern = MakePattern("small");
    c.largeEmptyPattern = MakePattern("large");
    c.starPattern = MakePattern("star");
    for (int k = 0; k < 3; ++k) c.colorChangePatterns.push_back(MakeGate(k));
    c.units0Patterns = MakeList("u0_", listSize);
    c.units1Patterns = MakeList("u1_", listSize);
    c.units2Patterns = MakeList("u2_", listSize);
    c.bonusUnitsPatterns = MakeList("bonus_", listSize);
    c.trapPatterns = MakeList("trap_", listSize);
    c.gemsPatterns = MakeList("gem_", listSize);
    c.wallPatterns = MakeList("wall_", 4);
    return c;
}

inline LevelInfoRef MakeLevel(const std::string& name, bool bonus = false) {
    auto level = std::make_shared<LevelInfo>();
    level->name = name;
    level->bossLevel = bonus;
    return level;
}

}  // namespace Tolvane::Testing
