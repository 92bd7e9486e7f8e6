// What a played session must agree on, for the play command's test and the soak: the coins each level's
// line says were credited follow the result popups' rules, the balance follows the lines, and the save
// file and analytics.jsonl say what the lines say (a "Start" per run, a "Fail" per loss, revived or not,
// a "Complete" per win, each with the level number).
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "game/core/SaveFileFormat.h"

namespace soak_checks {

inline std::vector<nlohmann::json> ParseLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

inline nlohmann::json ReadSave(const std::filesystem::path& dataDir) {
    std::string error;
    const auto bytes = engine::ReadWholeFile(dataDir / "product.sav", &error);
    const auto text = bytes ? Tolvane::DecodeSaveFile(*bytes, &error) : std::nullopt;
    EXPECT_TRUE(text.has_value()) << error;
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

// (status, level number) of every progression event, in order; each also carries the empty sub-level and
// the score -1.
inline std::vector<std::pair<std::string, std::string>> ReadProgression(const std::filesystem::path& dataDir) {
    std::vector<std::pair<std::string, std::string>> events;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event.value("type", "") != "progression") continue;
        EXPECT_EQ(event.value("subLevel", "missing"), "") << line;
        EXPECT_EQ(event.value("score", 0), -1) << line;
        events.emplace_back(event.value("status", ""), event.value("level", ""));
    }
    return events;
}

// An amount held at the largest the 64-bit balance can count.
inline uint64_t HeldAt64Bits(unsigned __int128 value) {
    return value > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(value);
}

// A win's credit, worked out apart from the game's conversions: the single-precision product of the
// multiplier and the gems, truncated, times `factor`, held at the largest 64-bit amount.
inline uint64_t WinCredit(const nlohmann::json& line, uint64_t factor) {
    const long double product = line["multiplier"].get<float>() * static_cast<float>(line["gems"].get<int64_t>());
    if (!(product > 0.0L)) return 0;
    const uint64_t total = product >= 18446744073709551616.0L ? UINT64_MAX : static_cast<uint64_t>(product);
    return HeldAt64Bits(static_cast<unsigned __int128>(total) * factor);
}

// Each win credits `winFactor` times the total (3 when the rewarded ×3 is taken), each given-up loss the
// gems, as far as the 64-bit balance can hold it; the balance moves by the credit less what was spent
// before the run. A gem count below zero (a count past the 32-bit range) is a fault even when the popup's
// arithmetic follows it. `balance`: the coins saved before the session.
inline void ExpectCreditsFollowTheRules(const std::vector<nlohmann::json>& lines, uint64_t winFactor,
                                        uint64_t balance = 0) {
    for (const auto& line : lines) {
        SCOPED_TRACE(line.dump());
        ASSERT_GE(line["gems"].get<int64_t>(), 0) << "the level's gem count overflowed";
        ASSERT_LE(line["spent"].get<uint64_t>(), balance);
        balance -= line["spent"].get<uint64_t>();   // spent on the home screen, before the run
        const uint64_t room = UINT64_MAX - balance;   // a full balance takes only what it can hold
        if (line["result"] == "won") {
            ASSERT_TRUE(line["multiplier"].is_number());
            EXPECT_EQ(line["credited"].get<uint64_t>(), std::min(WinCredit(line, winFactor), room));
        } else {
            EXPECT_EQ(line["credited"].get<uint64_t>(), std::min(line["gems"].get<uint64_t>(), room));
        }
        const uint64_t credited = line["credited"].get<uint64_t>();
        ASSERT_LE(credited, room) << "the coin balance wrapped";
        balance += credited;
        EXPECT_EQ(line["coins"].get<uint64_t>(), balance);
    }
}

inline void ExpectSaveAndAnalyticsAgree(const std::vector<nlohmann::json>& lines, const std::filesystem::path& dataDir) {
    ASSERT_FALSE(lines.empty());
    int wins = 0;
    std::vector<std::pair<std::string, std::string>> expected;
    for (const auto& line : lines) {
        EXPECT_EQ(line["level"].get<int>(), lines.front()["level"].get<int>() + wins) << line.dump();
        const std::string level = std::to_string(line["level"].get<int>());
        expected.emplace_back("Start", level);
        for (int i = 0; i < line["revives"].get<int>(); ++i) expected.emplace_back("Fail", level);
        const bool won = line["result"] == "won";
        expected.emplace_back(won ? "Complete" : "Fail", level);
        wins += won ? 1 : 0;
    }
    EXPECT_EQ(ReadProgression(dataDir), expected);

    const nlohmann::json saved = ReadSave(dataDir);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["level"].get<int>(), lines.front()["level"].get<int>() + wins);
    EXPECT_EQ(saved["softCurrency"].get<uint64_t>(), lines.back()["coins"].get<uint64_t>());
    EXPECT_EQ(saved["upgradesLevels"], lines.back()["upgrades"]);
}

}  // namespace soak_checks
