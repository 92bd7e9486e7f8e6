// `tolvane-sim level` called as a function on the fixture catalogue: the JSON it prints for hand-made,
// bonus and generated levels, and its refusals.
#include "apps/sim/LevelCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/levels/LevelSelector.h"

namespace Tolvane::Sim {
namespace {

using nlohmann::json;

const std::string kContent = (std::filesystem::path(TOLVANE_FIXTURES_DIR) / "levels" / "valid").string();

struct Outcome {
    int code;
    std::string out, err;
};

// Takes the arguments by value so it can append --content, which lets each test name only the
// options it is about.
Outcome Level(std::vector<std::string> args, const std::string& content = kContent) {
    args.insert(args.end(), {"--content", content});
    std::ostringstream out, err;
    const int code = RunLevelCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// A failed run is reported with its error text first; parsing its empty output then throws and
// ends the test.
json Parse(const Outcome& run) {
    EXPECT_EQ(run.code, 0) << run.err;
    return json::parse(run.out);
}

TEST(LevelCommand, DescribesAHandMadeLevelAndWhereEachPatternComesFrom) {
    // The leading "level" is accepted here, while the other tests leave the command's name out.
    const json j = Parse(Level({"level", "--index", "0"}));
    EXPECT_EQ(j["source"], json({{"list", "levelInfos"}, {"index", 0}}));
    const json& level = j["level"];
    EXPECT_EQ(level["name"], "first");
    EXPECT_EQ(level["bossLevel"], false);
    EXPECT_EQ(level["colorPalette"], json({"Red", "Yellow", "Green"}));
    EXPECT_EQ(level["roadShapes"], json({"Straight", "RampUP", "Straight", "Straight"}));
    // Angles run parallel to the road shapes: the 10 belongs to "RampUP" at position 1.
    EXPECT_EQ(level["roadShapeAngles"], json({0, 10, 0, 0}));
    EXPECT_FLOAT_EQ(level["fireFieldDamage"].get<float>(), 17.0f);
    EXPECT_EQ(level["forceBossHealth"], false);
    EXPECT_FLOAT_EQ(level["bossHealth"].get<float>(), 1500.0f);
    EXPECT_FLOAT_EQ(level["bossAttackSpeed"].get<float>(), 1.75f);
    ASSERT_EQ(level["patterns"].size(), 4u);
    // The whole object is compared, so an added, missing or renamed key fails too.
    EXPECT_EQ(level["patterns"][0], json::parse(R"({"name": "crowd0", "list": "units0Patterns", "index": 0,
                                                     "lenght": 12.0, "haveLongSpace": false, "elements": 2})"));
    // A pattern of the level alone is named by the level's own list.
    EXPECT_EQ(level["patterns"][1]["list"], "patterns");
    EXPECT_EQ(level["patterns"][1]["index"], 1);
    EXPECT_EQ(level["patterns"][2]["list"], "colorChangePatterns");
    EXPECT_EQ(level["patterns"][2]["index"], 1);
}

TEST(LevelCommand, PicksBonusForcedAndGeneratedLevelsLikeTheGame) {
    struct Case {
        std::vector<std::string> args;
        json source;
        std::string name;  // empty for a generated level
    };
    // Without --force, --progression and not --index picks the hand-made level: index 4 with
    // progression 1 gives levelInfos 1. Progression 2 is past the two hand-made levels, so the
    // level is generated. With --force the index counts directly and progression is ignored, as
    // the last row shows with index 1 and progression 0.
    const Case cases[] = {
        {{"--index", "3"}, {{"list", "bossLevelInfos"}, {"index", 0}}, "bonus"},
        {{"--index", "7", "--seed", "4"}, {{"list", "generated"}, {"bonus", true}}, ""},
        {{"--index", "4", "--progression", "1"}, {{"list", "levelInfos"}, {"index", 1}}, "second"},
        {{"--index", "5", "--progression", "2"}, {{"list", "generated"}, {"bonus", false}}, ""},
        {{"--index", "0", "--force", "--boss"}, {{"list", "bossLevelInfos"}, {"index", 0}}, "bonus"},
        {{"--index", "1", "--force", "--progression", "0"}, {{"list", "levelInfos"}, {"index", 1}}, "second"},
    };
    for (const Case& c : cases) {
        const json j = Parse(Level(c.args));
        EXPECT_EQ(j["source"], c.source) << j["source"];
        if (!c.name.empty()) {
            EXPECT_EQ(j["level"]["name"], c.name);
        }
    }
}

TEST(LevelCommand, AGeneratedLevelIsTheOneTheGameGeneratesForThatSeed) {
    const Outcome a = Level({"--index", "9", "--progression", "5", "--seed", "123"});
    const Outcome b = Level({"--index", "9", "--progression", "5", "--seed", "123"});
    EXPECT_EQ(a.out, b.out);
    // A neighbouring seed must change the output, or the equality above would also hold for a
    // command that ignores its seed.
    EXPECT_NE(a.out, Level({"--index", "9", "--progression", "5", "--seed", "124"}).out);

    // The loader wants the "data" folder itself, while --content names its parent.
    const auto load = LoadLevelCatalogue(std::filesystem::path(kContent) / "data");
    ASSERT_TRUE(load.ok());
    // The generator is shared state, so it is seeded after the command's own runs and right before
    // the choice. A random draw between the two would shift the sequence and give other patterns.
    engine::Random::InitState(123);
    LevelSelector selector;
    // The 9 and 5 repeat --index and --progression of the runs above; change them together.
    const auto level = selector.ChooseLevel(*load.catalogue, 9, 5, false);
    const json j = Parse(a);
    // Stops on different sizes, so the loop can't index past the printed patterns.
    ASSERT_EQ(j["level"]["patterns"].size(), level->patterns.size());
    for (size_t i = 0; i < level->patterns.size(); ++i) {
        EXPECT_EQ(j["level"]["patterns"][i]["name"], level->patterns[i]->name);
    }
    // Pinned for seed 123, so a change in how the random numbers are drawn can show here even when
    // command and selector still agree.
    EXPECT_EQ(j["level"]["startColorIndex"], 2);
}

TEST(LevelCommand, WrongArgumentsPrintTheUsageAndReturnTwo) {
    // 4294967296 is 2^32, one more than an unsigned 32-bit seed can hold; it must be refused and
    // not wrap to 0.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--progression", "1"},
        {"--index"},
        {"--index", "-1"},
        {"--index", "two"},
        {"--index", "1", "--seed", "4294967296"},
        {"--index", "1", "--colour"},
        {"--index", "2", "--force"},            // the fixture holds two hand-made levels
        {"--index", "1", "--force", "--boss"},  // and one bonus level
    };
    for (auto args : cases) {
        // Valid content is added so that only the row's own arguments can be the reason for
        // refusal. In the row with a bare "--index", the option is therefore followed by
        // "--content", not by the end of the line.
        args.insert(args.end(), {"--content", kContent});
        std::ostringstream out, err;
        EXPECT_EQ(RunLevelCommand(args, out, err), 2) << ::testing::PrintToString(args);
        EXPECT_NE(err.str().find("usage: tolvane-sim level"), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
}

TEST(LevelCommand, ABrokenCatalogueReturnsOneWithTheLoadersMessages) {
    // The arguments are well formed and only the folder is absent, so the status is 1, not the 2
    // of a usage error.
    const Outcome run = Level({"--index", "0"}, (std::filesystem::path(kContent) / "missing").string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("not a content folder"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

}  // namespace
}  // namespace Tolvane::Sim
