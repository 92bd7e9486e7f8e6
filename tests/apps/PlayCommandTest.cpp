// tolvane-sim play: wrong arguments are refused with the usage, and the built-in player wins a small
// fixture level (its own colour taken, the other left, the boss beaten) with figures that follow the rules,
// the same line twice for the same seed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "apps/sim/PlayCommand.h"
#include "engine/platform/ScratchDir.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/levels/LevelRoad.h"

namespace {

using platform_test::ScratchDir;

const std::string kFixture = std::string(TOLVANE_FIXTURES_DIR) + "/play";

struct Result {
    int code;
    std::string out, err;
};

Result Play(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = Tolvane::Sim::RunPlayCommand(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(PlayCommand, WrongArgumentsAreRefusedWithTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--levels"},
        {"--levels", "0"},
        {"--levels", "two"},
        {"--levels", "1", "--seed", "-3"},
        {"--levels", "1", "--data-dir", ""},
        {"--levels", "1", "--frames", "10"},
    };
    for (const auto& args : cases) {
        const Result r = Play(args);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: tolvane-sim play"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(PlayCommand, WinsTheFixtureLevelWithFiguresThatFollowTheRulesTheSameWayTwice) {
    ScratchDir first, second;
    const Result a = Play({"--levels", "1", "--seed", "5", "--data-dir", first.Path().string(), "--content", kFixture});
    const Result b = Play({"--levels", "1", "--seed", "5", "--data-dir", second.Path().string(), "--content", kFixture});
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(a.out, b.out) << "the same seed plays the same session";

    const auto line = nlohmann::json::parse(a.out);
    EXPECT_EQ(line["level"], 0);
    EXPECT_EQ(line["name"], "short");
    EXPECT_EQ(line["bonus"], false);
    EXPECT_EQ(line["generated"], false);
    ASSERT_EQ(line["result"], "won") << a.out;
    EXPECT_TRUE(line["killedBy"].is_null());
    EXPECT_GE(line["progress"].get<double>(), 1.0);

    // One unit of each colour: the player's own taken (60 more than the base life of 1000), the other left.
    EXPECT_EQ(line["healthAtBoss"].get<double>(), 1060.0);
    // The boss's health is the level's estimate at the road's end.
    const Tolvane::LevelCatalogueLoad catalogue = Tolvane::LoadLevelCatalogue(kFixture + "/data");
    ASSERT_TRUE(catalogue.ok());
    BezierSpline spline;
    spline.Reset(20.0f);
    const Tolvane::LevelRoad road = Tolvane::BuildLevelRoad(spline, *catalogue.catalogue, *catalogue.catalogue->levelInfos.at(0));
    EXPECT_NEAR(line["bossHealth"].get<double>(), Tolvane::ExpectedBossHealth(road.healthEstimate, false), 1e-3);
    EXPECT_LE(line["bossHealthLeft"].get<double>(), 0.0);
    // The multiplier is a part of the finisher wall: x1.0, then steps of a tenth (or a power-of-two multiple).
    const double multiplier = line["multiplier"].get<double>();
    EXPECT_GE(multiplier, 1.0);
    EXPECT_NEAR((multiplier - 1.0) * 10.0, std::round((multiplier - 1.0) * 10.0), 1e-3);
    EXPECT_GT(line["gameTime"].get<double>(), 0.0);
}

}  // namespace
