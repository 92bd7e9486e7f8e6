// The progression's promises on a short run of the shipped content: the casual player (the one the game is
// designed for) wins most of the first twenty levels at the first try and never needs more than six tries
// of one, without adverts. A content change that breaks the early ramp (a wall of a level, a boss too
// strong, a pattern nobody passes) fails here rather than in the long balance report. It plays minutes, so it
// runs only when TOLVANE_CURVE_TEST is set (ctest sets it in the sanitizer build).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/ScratchDir.h"

namespace {

using platform_test::ScratchDir;

constexpr int kLevels = 20;
constexpr double kFirstTryRateAtLeast = 0.60;   // over the levels and seeds together
constexpr double kFirstTenRateAtLeast = 0.80;
constexpr int kTriesAtMost = 6;

TEST(Curve, TheCasualPlayerWinsMostEarlyLevelsAtTheFirstTryAndNoneTakesMoreThanSixTries) {
    if (!std::getenv("TOLVANE_CURVE_TEST")) GTEST_SKIP() << "set TOLVANE_CURVE_TEST to play the curve's short run";
    ScratchDir dir;
    const auto json = dir.Path() / "report.json";
    const std::string command = std::string("'") + TOLVANE_SIM_BINARY + "' balance --levels " +
                                std::to_string(kLevels) + " --seeds 2 --jobs 2 --skills casual --ads never --json '" +
                                json.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) printed.append(buffer, n);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;

    std::ifstream in(json);
    const auto report = nlohmann::json::parse(in);
    const auto& levels = report["skills"]["casual"]["levels"];
    ASSERT_EQ(levels.size(), static_cast<size_t>(kLevels)) << printed;
    int plays = 0, firstTry = 0, firstTenPlays = 0, firstTenFirstTry = 0;
    for (const auto& level : levels) {
        const std::string name = level["name"].get<std::string>() + " (index " + level["level"].dump() + ")";
        EXPECT_EQ(level["seeds"], 2) << name;
        EXPECT_EQ(level["won"], 2) << name << " was not won on every seed";
        EXPECT_LE(level["worstTries"].get<int>(), kTriesAtMost) << name;
        plays += level["seeds"].get<int>();
        firstTry += level["wonFirstTry"].get<int>();
        if (level["level"].get<int>() < 10) {
            firstTenPlays += level["seeds"].get<int>();
            firstTenFirstTry += level["wonFirstTry"].get<int>();
        }
    }
    ASSERT_GT(plays, 0);
    EXPECT_GE(static_cast<double>(firstTry) / plays, kFirstTryRateAtLeast) << printed;
    EXPECT_GE(static_cast<double>(firstTenFirstTry) / firstTenPlays, kFirstTenRateAtLeast) << printed;
}

}  // namespace
