// Random generation: the recent-pattern history and the rules every generated level keeps over many seeds.
#include "game/levels/LevelGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/core/Random.h"
#include "game/levels/TestCatalogue.h"

namespace Tolvane {
namespace {

using engine::Random;
using Testing::MakeCatalogue;
using Testing::MakeList;

TEST(GetRandomElementFromList, NeverRepeatsAnyOfTheLastThreePicks) {
    Random::InitState(3);
    const PatternList list = MakeList("p", 6);
    PatternList history;
    std::vector<PatternRef> picks;
    for (int i = 0; i < 3000; ++i) {
        picks.push_back(GetRandomElementFromList(list, history, 3));
        ASSERT_LE(history.size(), 3u);
        for (size_t back = 2; back <= 4 && back <= picks.size(); ++back) {
            ASSERT_NE(picks.back(), picks[picks.size() - back]) << "draw " << i;
        }
    }
    std::set<PatternRef> seen(picks.begin(), picks.end());
    EXPECT_EQ(seen.size(), list.size());
}

TEST(GetRandomElementFromList, ShortListsKeepOnlyTheirSizeMinusOneInHistory) {
    Random::InitState(5);
    const PatternList pair = MakeList("p", 2);
    PatternList history;
    PatternRef last = GetRandomElementFromList(pair, history, 3);
    for (int i = 0; i < 200; ++i) {
        const PatternRef next = GetRandomElementFromList(pair, history, 3);
        ASSERT_NE(next, last);  // a list of two alternates
        ASSERT_EQ(history.size(), 1u);
        last = next;
    }
}

TEST(GetRandomElementFromList, ExhaustedListDrawsOnceWithoutTheHistory) {
    Random::InitState(9);
    const PatternList pair = MakeList("p", 2);
    // A history shared with another list can hold every entry of a short list; so can a list naming one
    // pattern twice. Both must still end.
    PatternList shared = {MakeList("other", 1)[0], pair[0], pair[1]};
    const PatternList before = shared;
    std::set<PatternRef> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(GetRandomElementFromList(pair, shared, 3));
    EXPECT_EQ(drawn, (std::set<PatternRef>{pair[0], pair[1]}));
    EXPECT_EQ(shared, before);

    const PatternList twice = {pair[0], pair[0]};
    PatternList own;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(GetRandomElementFromList(twice, own, 3), pair[0]);
}

TEST(GetRandomElementFromList, EmptyListIsAnOutOfRangeError) {
    PatternList history;
    EXPECT_THROW(GetRandomElementFromList({}, history, 3), std::out_of_range);
}

// Where each pattern of a generated level came from, and the shape before it.
struct Drawn {
    PatternSource source;
    PatternRef pattern;
    RoadShape shape;
    int32_t angle;
};

std::vector<Drawn> Generate(const LevelCatalogue& catalogue, bool bonus, uint32_t seed,
                            std::shared_ptr<LevelInfo>* out = nullptr) {
    Random::InitState(seed);
    std::vector<PatternSource> sources;
    auto level = BuildRandomLevel(catalogue, bonus, &sources);
    EXPECT_EQ(sources.size(), level->patterns.size());
    EXPECT_EQ(level->roadShapes.size(), level->patterns.size());
    EXPECT_EQ(level->roadShapeAngles.size(), level->patterns.size());
    std::vector<Drawn> drawn;
    for (size_t i = 0; i < sources.size(); ++i) {
        drawn.push_back({sources[i], level->patterns[i], level->roadShapes[i], level->roadShapeAngles[i]});
        const PatternList* list = nullptr;
        for (const auto& f : PatternFields()) {
            if (f.list != nullptr && sources[i].list == f.name) list = &(catalogue.*f.list);
        }
        // The trace names the very entry that was added.
        if (list != nullptr) {
            EXPECT_EQ(list->at(static_cast<size_t>(sources[i].index)), level->patterns[i]);
        }
    }
    if (out != nullptr) *out = level;
    return drawn;
}

bool IsSeparator(const Drawn& d) { return d.source.list == "colorChangePatterns" || d.source.list == "starPattern"; }

// Checks that no pattern of one history repeats any of the previous three drawn with that history.
void ExpectHistoryRespected(const std::vector<Drawn>& drawn, const std::set<std::string>& lists, uint32_t seed) {
    std::vector<PatternRef> picks;
    for (const Drawn& d : drawn) {
        if (!lists.count(d.source.list)) continue;
        for (size_t back = 1; back <= 3 && back <= picks.size(); ++back) {
            EXPECT_NE(d.pattern, picks[picks.size() - back]) << "seed " << seed;
        }
        picks.push_back(d.pattern);
    }
}

// Ramps and turns only before long patterns, with the angles the generator may choose: climbs of 10 or 20
// degrees, turns of 30 or 60, and descents that never go deeper than the steps climbed before them.
void ExpectRoadShapes(const std::vector<Drawn>& drawn, uint32_t seed, bool& sawRampDown) {
    int height = 0;
    for (const Drawn& d : drawn) {
        if (d.shape == RoadShape::Straight) {
            EXPECT_EQ(d.angle, 0);
            continue;
        }
        EXPECT_TRUE(d.pattern->haveLongSpace) << "seed " << seed;
        EXPECT_FALSE(IsSeparator(d));
        switch (d.shape) {
            case RoadShape::RampUP:
                EXPECT_TRUE(d.angle == 10 || d.angle == 20) << d.angle;
                height += d.angle / 10;
                break;
            case RoadShape::RampDown:
                // Down by any number of the steps climbed so far, 10 degrees each.
                EXPECT_TRUE(d.angle >= 10 && d.angle % 10 == 0) << d.angle;
                height -= d.angle / 10;
                sawRampDown = true;
                EXPECT_GE(height, 0) << "seed " << seed;
                break;
            case RoadShape::TurnRight:
            case RoadShape::TurnLeft:
                EXPECT_TRUE(d.angle == 30 || d.angle == 60) << d.angle;
                break;
            default:
                ADD_FAILURE() << "the generator never makes turning ramps";
        }
    }
}

TEST(BuildRandomLevel, OrdinaryLevelsKeepTheGeneratorsRulesOverManySeeds) {
    const LevelCatalogue catalogue = MakeCatalogue();
    int stars = 0, walls = 0, levelsWithWall = 0;
    bool sawRampDown = false;
    std::set<int> sizes;
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        std::shared_ptr<LevelInfo> level;
        const std::vector<Drawn> drawn = Generate(catalogue, false, seed, &level);
        EXPECT_FALSE(level->bossLevel);
        EXPECT_EQ(level->startColorIndex, 2);

        // Three blocks of 3 to 5 patterns around exactly two separators.
        std::vector<std::vector<Drawn>> blocks(1);
        std::vector<Drawn> separators;
        for (const Drawn& d : drawn) {
            if (IsSeparator(d)) {
                separators.push_back(d);
                blocks.emplace_back();
            } else {
                blocks.back().push_back(d);
            }
        }
        ASSERT_EQ(separators.size(), 2u) << "seed " << seed;
        ASSERT_EQ(blocks.size(), 3u);
        for (const auto& block : blocks) {
            EXPECT_GE(block.size(), 3u);
            EXPECT_LE(block.size(), 5u);
        }
        sizes.insert(static_cast<int>(drawn.size()) - 2);

        // Colour: start in slot 2; a gate always switches away from the colour in force before it, a star
        // section keeps that colour as the base; crowds follow the colour in force (any after the star).
        int color = 2;
        bool afterStar = false;
        for (size_t k = 0; k < 3; ++k) {
            for (const Drawn& d : blocks[k]) {
                const bool crowd = d.source.list.rfind("units", 0) == 0;
                if (crowd && !afterStar) {
                    EXPECT_EQ(d.source.list, "units" + std::to_string(color) + "Patterns");
                }
                EXPECT_NE(d.source.list, "bonusUnitsPatterns");
                if (d.source.list == "wallPatterns") {
                    ++walls;
                    EXPECT_NE(k, 0u) << "seed " << seed << ": a wall in the first block";
                    EXPECT_GE(d.source.index, static_cast<int32_t>(k) - 1);
                    EXPECT_LE(d.source.index, static_cast<int32_t>(k));
                }
            }
            if (k == 2) break;
            const Drawn& sep = separators[k];
            EXPECT_EQ(sep.shape, RoadShape::Straight);
            if (sep.source.list == "starPattern") {
                afterStar = true;
                ++stars;
            } else {
                EXPECT_NE(sep.source.index, color) << "seed " << seed << ": a gate to the colour in force";
                color = sep.source.index;
                afterStar = false;
            }
        }
        EXPECT_LE(std::count_if(separators.begin(), separators.end(),
                                [](const Drawn& d) { return d.source.list == "starPattern"; }),
                  1);
        levelsWithWall += std::any_of(drawn.begin(), drawn.end(),
                                      [](const Drawn& d) { return d.source.list == "wallPatterns"; });

        ExpectHistoryRespected(drawn, {"units0Patterns", "units1Patterns", "units2Patterns"}, seed);
        ExpectHistoryRespected(drawn, {"trapPatterns"}, seed);
        ExpectHistoryRespected(drawn, {"gemsPatterns"}, seed);
        ExpectRoadShapes(drawn, seed, sawRampDown);
    }
    // The rules above were really put to the test.
    EXPECT_GT(stars, 0);
    EXPECT_GT(walls, 0);
    EXPECT_TRUE(sawRampDown);
    EXPECT_EQ(sizes, (std::set<int>{9, 10, 11, 12, 13, 14, 15}));
}

TEST(BuildRandomLevel, BonusLevelsHoldOnlyBonusCrowdsGemsTrapsAndWalls) {
    const LevelCatalogue catalogue = MakeCatalogue();
    for (uint32_t seed = 0; seed < 1000; ++seed) {
        std::shared_ptr<LevelInfo> level;
        const std::vector<Drawn> drawn = Generate(catalogue, true, seed, &level);
        EXPECT_TRUE(level->bossLevel);
        EXPECT_GE(drawn.size(), 9u);
        EXPECT_LE(drawn.size(), 15u);
        for (const Drawn& d : drawn) {
            EXPECT_TRUE(d.source.list == "bonusUnitsPatterns" || d.source.list == "gemsPatterns" ||
                        d.source.list == "trapPatterns" || d.source.list == "wallPatterns")
                << d.source.list;
        }
        ExpectHistoryRespected(drawn, {"bonusUnitsPatterns"}, seed);
    }
}

TEST(BuildRandomLevel, TheSameSeedGivesTheSameLevel) {
    const LevelCatalogue catalogue = MakeCatalogue();
    auto names = [&](uint32_t seed) {
        std::vector<std::string> out;
        for (const Drawn& d : Generate(catalogue, false, seed)) {
            out.push_back(d.pattern->name + "/" + std::to_string(static_cast<int>(d.shape)) + "/" +
                          std::to_string(d.angle));
        }
        return out;
    };
    EXPECT_EQ(names(77), names(77));
    EXPECT_NE(names(77), names(78));
}

TEST(BuildRandomLevel, ShortCrowdListsSharingOneHistoryStillFinish) {
    // Two patterns per crowd list: the shared history can hold both entries of a list.
    const LevelCatalogue catalogue = MakeCatalogue(2);
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        const std::vector<Drawn> drawn = Generate(catalogue, false, seed);
        ASSERT_GE(drawn.size(), 11u);
    }
}

}  // namespace
}  // namespace Tolvane
