// tolvane-sim play: wrong arguments are refused with the usage; the built-in player wins a small fixture
// level (its own colour taken, the other left, the boss beaten) with figures that follow the rules, the
// same line twice for the same seed, whatever the slide sensitivity; and it goes through the screens:
// upgrades and shop unlocks bought, the bonus level's item claimed, every win credited ×3 by advert (once
// when no advert can be had), with the save file and the analytics in agreement with the lines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/sim/PlayCommand.h"
#include "engine/platform/ScratchDir.h"
#include "game/core/SaveFileFormat.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/levels/LevelRoad.h"
#include "tests/apps/CommandResult.h"
#include "tests/apps/SoakChecks.h"

namespace {

using platform_test::ScratchDir;

const std::string kFixture = std::string(TOLVANE_FIXTURES_DIR) + "/play";

using command_test::Result;

Result Play(const std::vector<std::string>& args) { return command_test::Run(Tolvane::Sim::RunPlayCommand, args); }

TEST(PlayCommand, WrongArgumentsAreRefusedWithTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--levels"},
        {"--levels", "0"},
        {"--levels", "two"},
        {"--levels", "1", "--seed", "-3"},
        {"--levels", "1", "--data-dir", ""},
        {"--levels", "1", "--frames", "10"},
        {"--levels", "1", "--ads", "sometimes"},
        {"--levels", "1", "--collect", "x2"},
        {"--levels", "1", "--report-memory", "0"},
        {"--levels", "1", "--upgrade", "yes"},
        {"--levels", "1", "--skill", "expert"},
        {"--levels", "1", "--skill", "Casual"},
        {"--levels", "1", "--skill"},
    };
    for (const auto& args : cases) {
        const Result r = Play(args);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: tolvane-sim play"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

// The fixture content with the slide sensitivity changed.
std::filesystem::path FixtureWithSensitivity(const std::filesystem::path& into, double sensitivity) {
    std::filesystem::copy(kFixture, into, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = into / "data" / "game_config.json";
    nlohmann::ordered_json config = nlohmann::ordered_json::parse(std::ifstream(file));
    config["game"]["sensitivity"] = sensitivity;
    std::ofstream(file) << config.dump(2);
    return into;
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
    EXPECT_NEAR(line["bossHealth"].get<double>(), Tolvane::ExpectedBossHealth(road.healthEstimate, false, 0), 1e-3);
    EXPECT_LE(line["bossHealthLeft"].get<double>(), 0.0);
    // The multiplier is a part of the finisher wall: x1.0, then steps of a tenth (or a power-of-two multiple).
    const double multiplier = line["multiplier"].get<double>();
    EXPECT_GE(multiplier, 1.0);
    EXPECT_NEAR((multiplier - 1.0) * 10.0, std::round((multiplier - 1.0) * 10.0), 1e-3);
    EXPECT_GT(line["gameTime"].get<double>(), 0.0);
    EXPECT_EQ(line["revives"], 0);
    EXPECT_EQ(line["itemOffered"], false);
}

TEST(PlayCommand, SlidesFollowTheSensitivitySoTheFixtureLevelIsPlayedTheSameWay) {
    // The configured sensitivity multiplies the input manager's 0.0085 road units per canvas unit. Near the
    // retuned mouse value, and some three hundred times the shipped one: the character still takes its own
    // colour and leaves the other, so the injected pixels turned into the same road units.
    for (const double sensitivity : {1.2, 300.0}) {
        ScratchDir content, data;
        const auto folder = FixtureWithSensitivity(content.Path() / "fixture", sensitivity);
        const Result r = Play({"--levels", "1", "--seed", "5", "--data-dir", data.Path().string(), "--content", folder.string()});
        ASSERT_EQ(r.code, 0) << r.err;
        const auto line = nlohmann::json::parse(r.out);
        EXPECT_EQ(line["result"], "won") << sensitivity << ": " << r.out;
        EXPECT_EQ(line["healthAtBoss"].get<double>(), 1060.0) << sensitivity << ": " << r.out;
    }
}

TEST(PlayCommand, GoesThroughTheScreensWithCreditsSaveAndAnalyticsInAgreement) {
    // Four levels reach the first bonus slot (index 3), whose finisher is offered after the win.
    ScratchDir data;
    const Result r = Play({"--levels", "4", "--seed", "1", "--ads", "always", "--collect", "x3", "--upgrade", "--shop",
                           "--data-dir", data.Path().string(), "--content", kFixture});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = soak_checks::ParseLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    soak_checks::ExpectCreditsFollowTheRules(lines, 3);
    soak_checks::ExpectSaveAndAnalyticsAgree(lines, data.Path());

    for (const auto& line : lines) EXPECT_EQ(line["itemOffered"], line["level"] == 3) << line.dump();
    EXPECT_EQ(lines.back()["itemClaimed"], true) << "an advert claims the bonus level's finisher";
    const auto last = lines.back()["upgrades"];
    EXPECT_GT(last[0].get<int>() + last[1].get<int>(), 0) << "upgrades are bought on the home screen";
    const nlohmann::json saved = soak_checks::ReadSave(data.Path());
    EXPECT_GT(saved["unlockedDances"].size() + saved["unlockedAccessories"].size(), 1u) << "the shop's random unlock is used";
}

TEST(PlayCommand, BetweenRunsThePlayerBuysTheCheapestPurchaseFirstOneAtATime) {
    // The fixture's prices at upgrade levels 3 and 3: punch 350, earnings 435, a shop item 100 while at most
    // one of its kind is owned (one dance and one finisher come with a new save, no accessory). 400 coins
    // buy four items at 100 (a dance, a finisher and two accessories), each the cheapest offer when chosen;
    // a player spending on the upgrades first would take the punch and be left with 50.
    ScratchDir data;
    const nlohmann::json save = {{"level", 1}, {"softCurrency", 400}, {"upgradesLevels", {3, 3}}};
    std::ofstream(data / "product.sav", std::ios::binary) << *Tolvane::EncodeSaveFile(save.dump());
    const Result r = Play({"--levels", "1", "--seed", "5", "--ads", "never", "--upgrade", "--shop", "--data-dir",
                           data.Path().string(), "--content", kFixture});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = soak_checks::ParseLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_EQ(lines[0]["spent"], 400) << r.out;
    EXPECT_EQ(lines[0]["upgrades"], nlohmann::json::parse("[3, 3]")) << r.out;
    const nlohmann::json saved = soak_checks::ReadSave(data.Path());
    EXPECT_EQ(saved["unlockedDances"].size(), 2u);
    EXPECT_EQ(saved["unlockedFinishers"].size(), 2u);
    EXPECT_EQ(saved["unlockedAccessories"].size(), 2u);
    // The fixture sells 6 dances, 5 finishers and 6 accessories; the first dance and finisher were owned.
    EXPECT_EQ(lines[0]["shopLeft"], 5 + 4 + 6 - 4) << "the line counts what the shop still sells";
}

TEST(PlayCommand, WithoutARewardedVideoTheWinIsCollectedOnce) {
    // No advert ready, or one that ends without its reward: the ×3 is not had, and the plain collect follows.
    for (const char* ads : {"never", "fail"}) {
        ScratchDir data;
        const Result r = Play({"--levels", "1", "--seed", "5", "--ads", ads, "--collect", "x3", "--data-dir",
                               data.Path().string(), "--content", kFixture});
        ASSERT_EQ(r.code, 0) << ads << ": " << r.err;
        const auto lines = soak_checks::ParseLines(r.out);
        ASSERT_EQ(lines.size(), 1u);
        SCOPED_TRACE(ads);
        soak_checks::ExpectCreditsFollowTheRules(lines, 1);
        soak_checks::ExpectSaveAndAnalyticsAgree(lines, data.Path());
    }
}

TEST(PlayCommand, SavesWithExtremeNumbersStillCreditEveryWinAndCountOn) {
    // Saves as a player's long game (or a crafted file) leaves them: upgrades far up, the last level a save
    // can name, a full balance. Each level is still credited by the rules, the balance and the levels count
    // on without wrapping, and the gem count stays whole.
    constexpr int kLargest = 2147483646;   // the largest level the game counts (it is shown as n + 1)
    // The shipped first level's finisher wall is tall enough for the boss of a strong punch to fly past any
    // 64-bit total; the fixture's short wall is not.
    const std::string shipped = TOLVANE_CONTENT_DIR;
    struct Case {
        const char* name;
        nlohmann::json save;
        const char* collect;
        int loadedLevel;   // the level the game plays from the save
        std::string content;
    };
    const Case cases[] = {
        {"punch 300", {{"upgradesLevels", {300, 0}}}, "x1", 0, shipped},
        {"punch 200, x3", {{"upgradesLevels", {200, 0}}}, "x3", 0, shipped},
        {"earnings 2^31", {{"upgradesLevels", {0, 2147483648u}}}, "x1", 0, kFixture},
        {"earnings 2^32-1, x3", {{"upgradesLevels", {0, 4294967295u}}}, "x3", 0, kFixture},
        {"level 2^31-1", {{"level", 2147483647}}, "x1", kLargest, kFixture},
        {"full balance, punch 300", {{"softCurrency", UINT64_MAX - 5}, {"upgradesLevels", {300, 0}}}, "x3", 0, shipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir data;
        std::ofstream(data / "product.sav", std::ios::binary) << *Tolvane::EncodeSaveFile(c.save.dump());
        const Result r = Play({"--levels", "1", "--seed", "5", "--ads", "always", "--collect", c.collect, "--data-dir",
                               data.Path().string(), "--content", c.content});
        ASSERT_EQ(r.code, 0) << r.err;
        const auto lines = soak_checks::ParseLines(r.out);
        ASSERT_EQ(lines.size(), 1u) << r.out;
        soak_checks::ExpectCreditsFollowTheRules(lines, std::string(c.collect) == "x3" ? 3 : 1,
                                                 c.save.value("softCurrency", uint64_t{0}));
        EXPECT_EQ(lines[0]["level"].get<int>(), c.loadedLevel);
        const bool won = lines[0]["result"] == "won";
        const nlohmann::json saved = soak_checks::ReadSave(data.Path());
        EXPECT_EQ(saved["level"].get<int>(), won ? std::min(c.loadedLevel + 1, kLargest) : c.loadedLevel)
            << "the levels count on, held at the largest";
        EXPECT_EQ(saved["softCurrency"].get<uint64_t>(), lines[0]["coins"].get<uint64_t>());
    }
}

}  // namespace
