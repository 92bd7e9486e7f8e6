// The soak: the built-in player plays many levels headless in the runner's own process (the sanitizer
// build's, under ctest), with upgrades, shop unlocks, the rewarded ×3 and revives, and the session must
// end cleanly (exit 0, no sanitizer report), keep its resident size flat, and leave a save file and an
// analytics log that agree with its lines. It runs only when TOLVANE_SOAK_LEVELS names the level count
// (the soak's CI form sets 50, scripts/soak.sh 1000 by default): minutes of play have no place in every
// test run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/ScratchDir.h"
#include "tests/apps/SoakChecks.h"

namespace {

using platform_test::ScratchDir;

constexpr int64_t kMemoryEvery = 10;                 // levels between two resident-size reports
constexpr double kMemoryMargin = 0.10;               // of the reference size, plus the slack below
constexpr int64_t kMemorySlackKb = 16 * 1024;

// The level count asked for, or 0 when none is.
int64_t SoakLevels() {
    const char* text = std::getenv("TOLVANE_SOAK_LEVELS");
    if (!text || !*text) return 0;
    const long long levels = std::atoll(text);
    return levels >= kMemoryEvery ? levels : kMemoryEvery;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Soak, PlaysLevelsHeadlessCleanlyWithFlatMemoryAndRecordsInAgreement) {
    const int64_t levels = SoakLevels();
    if (levels == 0) GTEST_SKIP() << "set TOLVANE_SOAK_LEVELS (50 for the CI form) to run the soak";
    ScratchDir data, logs;
    const std::filesystem::path out = logs.Path() / "lines.jsonl", err = logs.Path() / "stderr.txt";
    const std::string command = std::string("'") + TOLVANE_SIM_BINARY + "' play --levels " + std::to_string(levels) +
                                " --seed 1 --upgrade --shop --collect x3 --ads always --report-memory " +
                                std::to_string(kMemoryEvery) + " --data-dir '" + data.Path().string() + "' > '" +
                                out.string() + "' 2> '" + err.string() + "'";
    const auto started = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const std::string errors = ReadText(err);
    ASSERT_EQ(status, 0) << errors.substr(errors.size() > 4000 ? errors.size() - 4000 : 0);
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(errors.find(report), std::string::npos) << errors;

    const auto lines = soak_checks::ParseLines(ReadText(out));
    ASSERT_EQ(static_cast<int64_t>(lines.size()), levels);
    soak_checks::ExpectCreditsFollowTheRules(lines, 3);
    soak_checks::ExpectSaveAndAnalyticsAgree(lines, data.Path());

    // Resident size every ten levels; at the end it stays near the size at level 100 (or half-way through
    // a shorter session, by which time the caches of a level's build have filled).
    std::vector<std::pair<int64_t, int64_t>> rss;   // (levels played, kB)
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].contains("rssKb")) rss.emplace_back(static_cast<int64_t>(i + 1), lines[i]["rssKb"].get<int64_t>());
    ASSERT_EQ(static_cast<int64_t>(rss.size()), levels / kMemoryEvery);
    const int64_t referenceLevel = levels >= 200 ? 100 : (levels / 2 / kMemoryEvery) * kMemoryEvery;
    int64_t reference = 0;
    std::ostringstream figures;
    for (const auto& [played, kb] : rss) {
        if (played == referenceLevel) reference = kb;
        if (played == 10 || played == 100 || played == 1000 || played == levels) figures << " level " << played << ": " << kb << " kB;";
    }
    ASSERT_GT(reference, 0);
    const int64_t end = rss.back().second;
    EXPECT_LE(end, static_cast<int64_t>(static_cast<double>(reference) * (1.0 + kMemoryMargin)) + kMemorySlackKb)
        << "resident size grew from " << reference << " kB at level " << referenceLevel << " to " << end << " kB";

    int wins = 0;
    for (const auto& line : lines) wins += line["result"] == "won" ? 1 : 0;
    std::cout << "soak: " << levels << " levels, " << wins << " won, " << seconds << " s (" << seconds / static_cast<double>(levels)
              << " s a level); resident size" << figures.str() << '\n';
}

}  // namespace
