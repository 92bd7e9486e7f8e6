// The balance figures from a small fixture of play lines with known rates: three seeds, a level won at the
// first try on two of them, a seed stuck at a level it cannot pass, bands of levels, the stop rule, and the
// lines that are not play lines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "apps/sim/BalanceChart.h"
#include "apps/sim/BalanceFigures.h"

namespace {

using Tolvane::Sim::ComputeSkillFigures;
using Tolvane::Sim::ParsePlayLine;
using Tolvane::Sim::PlayTry;
using Tolvane::Sim::RunStopRule;
using Tolvane::Sim::SeedRun;

// A play line as the play command prints it (the fields the report does not read included).
std::string Line(int level, bool won, double health, double boss, double multiplier, uint64_t credited, uint64_t coins,
                 int punch, int earnings, int shopLeft = 5) {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["name"] = "level_" + std::to_string(level);
    j["bonus"] = false;
    j["generated"] = false;
    j["result"] = won ? "won" : "lost";
    j["killedBy"] = won ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json("boss");
    j["progress"] = 1.0;
    j["healthAtBoss"] = health;
    j["bossHealth"] = boss;
    j["bossHealthLeft"] = won ? -1.0 : boss;
    j["multiplier"] = won ? nlohmann::ordered_json(multiplier) : nlohmann::ordered_json(nullptr);
    j["gems"] = 0;
    j["gameTime"] = 30.0;
    j["revives"] = 0;
    j["credited"] = credited;
    j["spent"] = 0;
    j["coins"] = coins;
    j["upgrades"] = {punch, earnings};
    j["shopLeft"] = shopLeft;
    j["itemOffered"] = false;
    j["itemClaimed"] = false;
    return j.dump();
}

SeedRun SeedOf(uint32_t seed, const std::vector<std::string>& lines, bool gaveUp = false) {
    SeedRun run;
    run.seed = seed;
    run.gaveUp = gaveUp;
    for (const std::string& line : lines) {
        std::string error;
        auto attempt = ParsePlayLine(line, &error);
        EXPECT_TRUE(attempt) << error << ": " << line;
        if (attempt) run.tries.push_back(*attempt);
    }
    return run;
}

// Level 0: won first on seeds 1 and 2, after two losses on seed 3. Level 1: first try on all that reach it
// (seeds 1 and 2); seed 3 is still losing it when its run stops.
std::vector<SeedRun> Fixture() {
    return {
        SeedOf(1, {Line(0, true, 1200, 1000, 10, 1000, 1000, 0, 0), Line(1, true, 900, 1000, 20, 4000, 3000, 1, 1)}),
        SeedOf(2, {Line(0, true, 1000, 1000, 14, 3000, 3000, 0, 0), Line(1, true, 1100, 1000, 30, 8000, 5000, 1, 2)}),
        SeedOf(3,
            {Line(0, false, 500, 1000, 0, 0, 0, 0, 0), Line(0, false, 800, 1000, 0, 0, 0, 0, 0),
             Line(0, true, 1100, 1000, 12, 2000, 2000, 0, 0), Line(1, false, 700, 1000, 0, 0, 2000, 1, 0),
             Line(1, false, 600, 1000, 0, 0, 2000, 1, 0)},
            true),
    };
}

TEST(BalanceFigures, RatesTriesAndEconomyPerLevelFromTheLines) {
    const auto f = ComputeSkillFigures("casual", Fixture());
    EXPECT_EQ(f.skill, "casual");
    EXPECT_EQ(f.seeds, 3);
    ASSERT_EQ(f.levels.size(), 2u);

    const auto& first = f.levels[0];
    EXPECT_EQ(first.level, 0);
    EXPECT_EQ(first.name, "level_0");
    EXPECT_EQ(first.seeds, 3);
    EXPECT_EQ(first.wonFirstTry, 2);
    EXPECT_NEAR(first.firstTryWinRate, 2.0 / 3.0, 1e-9) << "66.7 %: two seeds of three won at the first try";
    EXPECT_NEAR(first.meanTries, (1 + 1 + 3) / 3.0, 1e-9);
    EXPECT_EQ(first.worstTries, 3);
    EXPECT_EQ(first.won, 3);
    EXPECT_EQ(first.gaveUp, 0);
    EXPECT_EQ(first.lossesBy.at("boss"), 2);
    // Every try that reached the boss counts for the health; only the wins for the economy.
    EXPECT_NEAR(*first.healthAtBoss, (1200 + 1000 + 500 + 800 + 1100) / 5.0, 1e-9);
    EXPECT_NEAR(*first.bossHealth, 1000.0, 1e-9);
    EXPECT_NEAR(*first.healthRatio, (1.2 + 1.0 + 0.5 + 0.8 + 1.1) / 5.0, 1e-9);
    EXPECT_NEAR(*first.multiplier, 12.0, 1e-9);
    EXPECT_NEAR(*first.multiplierMax, 14.0, 1e-9);
    EXPECT_NEAR(*first.coinsPerWin, 2000.0, 1e-9);
    EXPECT_NEAR(*first.balance, 2000.0, 1e-9);

    const auto& second = f.levels[1];
    EXPECT_EQ(second.seeds, 3);
    EXPECT_EQ(second.wonFirstTry, 2);
    EXPECT_EQ(second.won, 2) << "seed 3 never won it";
    EXPECT_EQ(second.gaveUp, 1) << "seed 3's run stopped there";
    EXPECT_NEAR(second.meanTries, (1 + 1 + 2) / 3.0, 1e-9);
    EXPECT_EQ(second.worstTries, 2);
    EXPECT_NEAR(*second.coinsPerWin, 6000.0, 1e-9);
    EXPECT_NEAR(*second.punchLevel, 1.0, 1e-9);
    EXPECT_NEAR(*second.earningsLevel, 1.5, 1e-9);

    // One band holds both levels: four first-try wins in six plays.
    ASSERT_EQ(f.bands.size(), 1u);
    EXPECT_EQ(f.bands[0].first, 0);
    EXPECT_EQ(f.bands[0].last, 9);
    EXPECT_EQ(f.bands[0].plays, 6);
    EXPECT_NEAR(f.bands[0].firstTryWinRate, 4.0 / 6.0, 1e-9);
    EXPECT_NEAR(f.bands[0].meanTries, 9.0 / 6.0, 1e-9);
    EXPECT_EQ(f.bands[0].worstTries, 3);
    EXPECT_EQ(f.bands[0].gaveUp, 1);
    EXPECT_NEAR(*f.bands[0].balance, 4000.0, 1e-9) << "the balance after the band's last level";
}

TEST(BalanceFigures, BandsSplitAtTensAndTheJsonAndChartCarryEveryLevel) {
    std::vector<std::string> lines;
    for (int level = 0; level < 12; ++level) {
        if (level == 11) lines.push_back(Line(level, false, 100, 1000, 0, 0, 0, 0, 0));
        lines.push_back(Line(level, true, 1100, 1000, 10, 1000u * (level + 1), 0, 0, 0));
    }
    const auto f = ComputeSkillFigures("perfect", {SeedOf(1, lines)});
    ASSERT_EQ(f.bands.size(), 2u);
    EXPECT_EQ(f.bands[0].plays, 10);
    EXPECT_DOUBLE_EQ(f.bands[0].firstTryWinRate, 1.0);
    EXPECT_EQ(f.bands[1].first, 10);
    EXPECT_EQ(f.bands[1].plays, 2);
    EXPECT_DOUBLE_EQ(f.bands[1].firstTryWinRate, 0.5);

    const auto json = Tolvane::Sim::FiguresAsJson({f}, {{"levels", 12}});
    EXPECT_EQ(json["run"]["levels"], 12);
    const auto& levels = json["skills"]["perfect"]["levels"];
    ASSERT_EQ(levels.size(), 12u);
    EXPECT_EQ(levels[11]["meanTries"], 2.0);
    EXPECT_EQ(levels[11]["coinsPerWin"], 12000.0);
    EXPECT_FALSE(levels[11].contains("nextPrices")) << "the lines carry no prices";

    const std::string table = Tolvane::Sim::FiguresTable({f});
    EXPECT_NE(table.find("1-10 "), std::string::npos) << table;
    EXPECT_NE(table.find("11-20"), std::string::npos) << table;

    const std::string svg = Tolvane::Sim::BalanceChartSvg({f}, 12, "twelve levels");
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("perfect (1 seeds)"), std::string::npos) << "the legend names the skill";
    EXPECT_NE(svg.find(Tolvane::Sim::SkillColour("perfect")), std::string::npos);
    EXPECT_NE(svg.find(">10K<"), std::string::npos) << "the income axis is labelled in decades";
}

TEST(BalanceFigures, TheShopIsBoughtOutAtTheFirstLevelThatLeftNothingInItPerSeed) {
    // Seed 1 empties the shop at level 2 (its index) and keeps it empty; seed 2 never does; seed 3's lines
    // come from a player that does not say.
    nlohmann::json silent = nlohmann::json::parse(Line(0, true, 1, 1, 1, 1, 1, 0, 0, 0));
    silent.erase("shopLeft");
    const auto f = ComputeSkillFigures(
        "casual", {SeedOf(1, {Line(0, true, 1, 1, 1, 1, 1, 0, 0, 3), Line(1, false, 1, 1, 1, 0, 1, 0, 0, 1),
                              Line(1, true, 1, 1, 1, 1, 1, 0, 0, 1), Line(2, true, 1, 1, 1, 1, 1, 0, 0, 0),
                              Line(3, true, 1, 1, 1, 1, 1, 0, 0, 0)}),
                   SeedOf(2, {Line(0, true, 1, 1, 1, 1, 1, 0, 0, 2), Line(1, true, 1, 1, 1, 1, 1, 0, 0, 1)}),
                   SeedOf(3, {silent.dump()})});
    ASSERT_EQ(f.shopBoughtOut.size(), 3u);
    EXPECT_EQ(f.shopBoughtOut[0], 2);
    EXPECT_EQ(f.shopBoughtOut[1], std::nullopt);
    EXPECT_EQ(f.shopBoughtOut[2], std::nullopt);
    const auto json = Tolvane::Sim::FiguresAsJson({f}, {});
    EXPECT_EQ(json["skills"]["casual"]["shopBoughtOut"], nlohmann::json::parse("[2, null, null]"));
    const std::string table = Tolvane::Sim::FiguresTable({f});
    EXPECT_NE(table.find("shop bought out after level, per seed: 3 - -\n"), std::string::npos) << table;
}

TEST(BalanceFigures, TheStopRuleEndsARunAtItsLevelsOrAtALevelItCannotPass) {
    PlayTry win, loss;
    win.won = true;
    struct Case {
        std::vector<PlayTry> tries;
        size_t stopsAfter;   // tries taken when Take first says stop; 0: never
        bool gaveUp;
    };
    const std::vector<Case> cases = {
        {{win, win, win}, 3, false},
        {{loss, loss, win, loss, win, win}, 6, false},      // losses in a row under the bound
        {{win, loss, loss, loss, win}, 4, true},            // three losses of one level
        {{loss, loss, win, loss, loss, win}, 0, false},     // the bound counts a level's losses, not the run's
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        RunStopRule rule(/*levels=*/3, /*maxTries=*/3);
        size_t stoppedAt = 0;
        for (size_t i = 0; i < cases[c].tries.size() && stoppedAt == 0; ++i)
            if (rule.Take(cases[c].tries[i])) stoppedAt = i + 1;
        EXPECT_EQ(stoppedAt, cases[c].stopsAfter) << "case " << c;
        EXPECT_EQ(rule.gaveUp(), cases[c].gaveUp) << "case " << c;
    }
}

TEST(BalanceFigures, LinesThatAreNotPlayLinesAreNamed) {
    const std::string good = Line(0, true, 1, 1, 1, 1, 1, 0, 0);
    nlohmann::json noResult = nlohmann::json::parse(good);
    noResult.erase("result");
    nlohmann::json oddResult = nlohmann::json::parse(good);
    oddResult["result"] = "draw";
    for (const std::string& line : {std::string("PushButton - x not interactable"), std::string("{}"), noResult.dump(),
                                    oddResult.dump()}) {
        std::string error;
        EXPECT_FALSE(ParsePlayLine(line, &error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

}  // namespace
