// The generator's draws, in the order they are made: the order is part of what a seed reproduces.
#include "game/levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"

namespace Tolvane {

using engine::Random;

namespace {

bool InHistory(const PatternList& history, const PatternRef& pattern) {
    return std::find(history.begin(), history.end(), pattern) != history.end();
}

// Returns the index instead of the pattern, so that callers can also record where the pattern came
// from. The history changes only when a free entry was found.
size_t DrawIndex(const PatternList& elementList, PatternList& excludeElementList, int max) {
    if (elementList.empty()) throw std::out_of_range("GetRandomElementFromList - the pattern list is empty");
    const int count = static_cast<int>(elementList.size());
    // The loop below redraws until it meets a free entry, so it would never end if there were
    // none.
    const bool anyFree = std::any_of(elementList.begin(), elementList.end(),
                                     [&](const PatternRef& p) { return !InHistory(excludeElementList, p); });
    if (!anyFree) return static_cast<size_t>(Random::Range(0, count));

    size_t index = 0;
    do {
        // The upper bound is exclusive. Every rejected draw still advances the random stream, so a
        // change to a list's length or to the history also shifts all later draws of the same
        // seed.
        index = static_cast<size_t>(Random::Range(0, count));
    } while (InHistory(excludeElementList, elementList[index]));

    excludeElementList.push_back(elementList[index]);
    // One less than the list's size leaves at least one entry free next time. With max 3, ten
    // entries keep 3 and two keep 1; a single entry keeps 0, so it is dropped again at once. The
    // outer max stops a negative max from wrapping in the cast.
    const size_t keep = static_cast<size_t>(std::max(0, std::min(max, count - 1)));
    if (excludeElementList.size() > keep) excludeElementList.erase(excludeElementList.begin());
    return index;
}

struct Draw {
    PatternRef pattern;
    PatternSource source;
};

// The list is chosen by member pointer, and name must spell the same field, because it is what the
// source record reports.
Draw DrawFrom(const LevelCatalogue& catalogue, PatternList LevelCatalogue::*list, const char* name,
              PatternList& history) {
    const PatternList& entries = catalogue.*list;
    const size_t index = DrawIndex(entries, history, 3);
    return {entries[index], {name, static_cast<int32_t>(index)}};
}

// A trap pattern from the first entries of the list (it is ordered easiest first): at least four of them,
// so that the history can still exclude the last three.
Draw DrawTrap(const LevelCatalogue& catalogue, float reach, PatternList& history) {
    const PatternList& all = catalogue.trapPatterns;
    // Rounded up: 12 traps at reach 0.6 give 7.2, so the first 8 are in play. A list shorter than
    // four is used whole, and an empty one makes DrawIndex throw.
    const auto wanted = static_cast<size_t>(std::ceil(reach * static_cast<float>(all.size())));
    const size_t count = std::min(all.size(), std::max<size_t>(4, wanted));
    const PatternList entries(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
    const size_t index = DrawIndex(entries, history, 3);
    // The copy is a prefix of trapPatterns, so the index holds for the full list too.
    return {entries[index], {"trapPatterns", static_cast<int32_t>(index)}};
}

}  // namespace

PatternRef GetRandomElementFromList(const PatternList& elementList, PatternList& excludeElementList, int max) {
    return elementList[DrawIndex(elementList, excludeElementList, max)];
}

GeneratedDifficulty DifficultyAt(int levelIndex) {
    // Generated levels start after the hand-made ones, near index 15; the ramp is spread over the next 185.
    const float t = std::clamp(static_cast<float>(levelIndex - 15) / 185.0f, 0.0f, 1.0f);
    GeneratedDifficulty d;
    // Falls from 32 to 26 over the ramp. As crowdShare keeps its default of 50, traps and walls
    // grow from 18 to 24 of 100 draws.
    d.gemShare = 32 - static_cast<int>(std::lround(6.0f * t));
    // Index 108 is the first with t at 0.5 or more. From there half of the trap draws past the
    // first block are walls, and trapReach has come to its cap of 1.
    d.wallOneIn = t < 0.5f ? 3 : 2;
    d.trapReach = std::min(1.0f, 0.6f + 0.8f * t);
    // The extra 0.15 falls on indices 4, 9, 14, 19 and so on: index 19 gives about 1.61 + 0.15 =
    // 1.76.
    d.bossAttackSpeed = 1.6f + 0.5f * t + (levelIndex % 5 == 4 ? 0.15f : 0.0f);
    return d;
}

namespace {

// Swaps the class-level stream for the level's own while it is generated; the class-level stream then goes on
// from where its one draw left it.
class LevelStream {
public:
    explicit LevelStream(int levelIndex) {
        // This draw must come before the state is saved. Otherwise restoring the state would undo
        // it, and the next level at the same index would repeat this one.
        const auto draw = static_cast<uint32_t>(Random::Range(0, 0x7fffffff));
        m_outer = Random::State();
        // The product wraps in 32 bits. Its factor is odd, so different indices give different
        // seeds for the same draw.
        Random::InitState(draw ^ (static_cast<uint32_t>(levelIndex) * 2654435761u));
    }
    // Runs on exceptions as well, so a throw from an empty list or from at() still puts the outer
    // stream back.
    ~LevelStream() { Random::SetState(m_outer); }
    LevelStream(const LevelStream&) = delete;
    LevelStream& operator=(const LevelStream&) = delete;

private:
    engine::RandomState m_outer;
};

}  // namespace

std::shared_ptr<LevelInfo> BuildRandomLevel(const LevelCatalogue& catalogue, bool isBonus,
                                            std::vector<PatternSource>* sources, int levelIndex) {
    using C = LevelCatalogue;
    // Must be constructed before the first draw of the level and live until the return.
    const LevelStream stream(levelIndex);
    const GeneratedDifficulty difficulty = DifficultyAt(levelIndex);
    // Histories start empty for each level. The three unit lists share crowdHistory.
    PatternList trapHistory, gemHistory, crowdHistory, bonusCrowdHistory;

    auto info = std::make_shared<LevelInfo>();
    // Matches the starting colorSlot below, so the first block's crowds come from units2Patterns.
    info->startColorIndex = 2;
    info->bossLevel = isBonus;
    info->name = isBonus ? "generated bonus level" : "generated level";
    info->bossAttackSpeed = difficulty.bossAttackSpeed;

    int colorSlot = 2;         // 3 after the star section: any colour may follow
    int colorBeforeStar = 2;
    bool starUsed = false;
    int rampHeight = 0;        // ramp steps climbed and not yet descended

    // Appends pattern and source together, so their entries correspond when the caller passes an
    // empty vector; sources is not cleared here.
    auto add = [&](const Draw& draw, RoadShape shape, int32_t angle) {
        info->AddPattern(draw.pattern, shape, angle);
        if (sources != nullptr) sources->push_back(draw.source);
    };

    for (int block = 0; block < 3; ++block) {
        const int patternCount = Random::Range(3, 6);
        for (int p = 0; p < patternCount; ++p) {
            Draw draw;
            // One draw picks the kind. With shares 50 and 32, 0 to 49 is a crowd, 50 to 81 gems,
            // and 82 to 99 a wall or trap.
            const int r = Random::Range(0, 100);
            if (r < difficulty.crowdShare) {
                if (isBonus) {
                    // Bonus levels get no colour gates, so their crowds come from one list
                    // whatever the slot.
                    draw = DrawFrom(catalogue, &C::bonusUnitsPatterns, "bonusUnitsPatterns", bonusCrowdHistory);
                } else {
                    const int slot = colorSlot == 3 ? Random::Range(0, 3) : colorSlot;
                    if (slot == 0) draw = DrawFrom(catalogue, &C::units0Patterns, "units0Patterns", crowdHistory);
                    else if (slot == 1) draw = DrawFrom(catalogue, &C::units1Patterns, "units1Patterns", crowdHistory);
                    else draw = DrawFrom(catalogue, &C::units2Patterns, "units2Patterns", crowdHistory);
                }
            } else if (r < difficulty.crowdShare + difficulty.gemShare) {
                draw = DrawFrom(catalogue, &C::gemsPatterns, "gemsPatterns", gemHistory);
            } else if (block > 0 && Random::Range(0, difficulty.wallOneIn) == 0) {
                // Walls grow harder with the block and take no history: entry 0 or 1, then 1 or 2.
                const int index = Random::Range(0, 2) + std::min(block, 2) - 1;
                // Block 1 gives 0 or 1 and block 2 gives 1 or 2, so the catalogue needs three
                // walls; at() throws when one is absent.
                draw = {catalogue.wallPatterns.at(static_cast<size_t>(index)), {"wallPatterns", index}};
            } else {
                draw = DrawTrap(catalogue, difficulty.trapReach, trapHistory);
            }

            RoadShape shape = RoadShape::Straight;
            int32_t angle = 0;
            // The chance is drawn only for long patterns, so changing a pattern's haveLongSpace
            // changes the draws that follow.
            if (draw.pattern->haveLongSpace && Random::Range(0, 100) < 30) {
                const int s = Random::Range(1, 5);
                if (s == 2 && rampHeight >= 1) {
                    // Descends at most what was climbed: at height 3 this is 1 to 3 steps, or 10
                    // to 30 degrees. At height 0 a drawn 2 becomes a climb instead.
                    const int steps = Random::Range(1, rampHeight + 1);
                    rampHeight -= steps;
                    shape = RoadShape::RampDown;
                    angle = 10 * steps;
                } else if (s == 1 || s == 2) {
                    const int steps = Random::Range(1, 3);
                    rampHeight += steps;
                    shape = RoadShape::RampUP;
                    angle = 10 * steps;
                } else {
                    shape = s == 3 ? RoadShape::TurnRight : RoadShape::TurnLeft;
                    angle = 30 * Random::Range(1, 3);
                }
            }
            add(draw, shape, angle);
        }

        if (block < 2 && !isBonus) {
            // After a star section the slot is 3, which is no colour, so the next gate is worked
            // out from the colour before the star.
            const int base = colorSlot == 3 ? colorBeforeStar : colorSlot;
            if (!starUsed && Random::Range(0, 100) < 10) {
                add({catalogue.starPattern, {"starPattern", 0}}, RoadShape::Straight, 0);
                starUsed = true;
                colorBeforeStar = base;
                colorSlot = 3;
            } else {
                // Adding 1 or 2 modulo 3 can't return the same slot: from 2 it gives 0 or 1. The
                // slot is also the index of its gate pattern.
                colorSlot = (base + Random::Range(1, 3)) % 3;
                add({catalogue.colorChangePatterns.at(static_cast<size_t>(colorSlot)),
                     {"colorChangePatterns", colorSlot}},
                    RoadShape::Straight, 0);
            }
        }
    }
    return info;
}

}  // namespace Tolvane
