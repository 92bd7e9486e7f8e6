// Analytics fake: one flushed JSON line per event, appended to what earlier runs wrote.
#include "engine/platform/FakeAnalytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "ScratchDir.h"

using namespace platform_test;

namespace {
// Splits text at line feeds and drops them; empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

// Writes over an existing log and compares the whole file while the writer is still open, so a
// line held back in a buffer would be missing from the result.
TEST(FakeAnalytics, WritesOneFlushedJsonLinePerEventWithEveryFieldOfTheCall) {
    ScratchDir dir;
    const auto file = dir / "analytics.jsonl";
    // Ends with a line feed, so the first new event starts on a line of its own.
    WriteText(file, "{\"type\":\"design\",\"event\":\"from an earlier run\"}\n");
    engine::Clock clock;
    clock.SetUtcNow(1700000000);
    std::vector<std::string> reports;
    // The fake is built before the clock moves, yet later lines carry the new time, so it must
    // read the clock at each event. `clock` and `reports` are declared first and therefore outlive
    // it.
    engine::FakeAnalytics analytics(file, clock, [&](const std::string& m) { reports.push_back(m); });

    analytics.ProgressionEvent(engine::ProgressionStatus::Start, "12", "", -1);
    // Moves the time from 1700000000 to 1700000061 for the two progression events that follow;
    // design events carry no time.
    clock.Advance(61.0);
    analytics.ProgressionEvent(engine::ProgressionStatus::Complete, "12", "", -1);
    analytics.ProgressionEvent(engine::ProgressionStatus::Fail, "13", "boss", 250);
    analytics.DesignEvent("PlayButton", "clicked");
    analytics.DesignEvent("Shop \"quoted\"", "tab\tand \\ slash");
    // The byte 0xFF can't occur in valid UTF-8. It must come out as the replacement character
    // U+FFFD, bytes EF BF BD, so that the line stays valid JSON.
    analytics.DesignEvent("bad\xff", "");

    // Read while the writer is still alive: every line is already on disk.
    const std::vector<std::string> expected = {
        R"({"type":"design","event":"from an earlier run"})",
        R"({"type":"progression","status":"Start","level":"12","subLevel":"","score":-1,"time":1700000000})",
        R"({"type":"progression","status":"Complete","level":"12","subLevel":"","score":-1,"time":1700000061})",
        R"({"type":"progression","status":"Fail","level":"13","subLevel":"boss","score":250,"time":1700000061})",
        R"({"type":"design","event":"PlayButton","value":"clicked"})",
        R"({"type":"design","event":"Shop \"quoted\"","value":"tab\tand \\ slash"})",
        "{\"type\":\"design\",\"event\":\"bad\xEF\xBF\xBD\",\"value\":\"\"}",
    };
    EXPECT_EQ(Lines(ReadText(file)), expected);
    for (const auto& line : Lines(ReadText(file))) EXPECT_TRUE(nlohmann::json::accept(line)) << line;

    // Six and not seven: the line of the earlier run stays in the file but isn't loaded as a
    // record.
    ASSERT_EQ(analytics.Records().size(), 6u);
    EXPECT_EQ(analytics.Records()[1].status, "Complete");
    EXPECT_EQ(analytics.Records()[1].time, 1700000061);
    EXPECT_EQ(analytics.Records()[2].subLevel, "boss");
    EXPECT_EQ(analytics.Records()[2].score, 250);
    EXPECT_EQ(analytics.Records()[3].event, "PlayButton");
    EXPECT_EQ(analytics.Records()[3].value, "clicked");
    // The indexes differ by one because `expected[0]` is the line of the earlier run.
    EXPECT_EQ(analytics.Records()[3].line, expected[4]);
    EXPECT_TRUE(reports.empty());
}

TEST(FakeAnalytics, UnwritableFileIsReportedOnceAndEventsStayInMemory) {
    ScratchDir dir;
    // A folder with the log's name makes opening it for writing fail, even for root, whom file
    // permissions wouldn't stop.
    std::filesystem::create_directory(dir / "analytics.jsonl");
    engine::Clock clock;
    std::vector<std::string> reports;
    engine::FakeAnalytics analytics(dir / "analytics.jsonl", clock, [&](const std::string& m) { reports.push_back(m); });
    analytics.DesignEvent("a", "clicked");
    analytics.DesignEvent("b", "clicked");
    EXPECT_EQ(analytics.Records().size(), 2u);
    // Two events failed to reach the file, but a game sending hundreds must not repeat the same
    // message each time.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("analytics.jsonl"), std::string::npos);
}

TEST(FakeAnalytics, ALongSessionKeepsEveryEventOnDiskButOnlyTheLatestInMemory) {
    ScratchDir dir;
    const auto file = dir / "analytics.jsonl";
    engine::Clock clock;
    engine::FakeAnalytics analytics(file, clock);
    // Enough events to pass the memory limit several times over, and not a multiple of it, so the
    // count doesn't end exactly on a boundary.
    const size_t events = 5 * engine::FakeAnalytics::kKeptRecords + 3;
    for (size_t i = 0; i < events; ++i) analytics.DesignEvent("tap " + std::to_string(i), "clicked");

    EXPECT_EQ(Lines(ReadText(file)).size(), events);
    const auto& kept = analytics.Records();
    EXPECT_GE(kept.size(), engine::FakeAnalytics::kKeptRecords);
    // The number kept may vary between `kKeptRecords` and just under twice that, so code reading
    // the records can't count on an exact size.
    EXPECT_LT(kept.size(), 2 * engine::FakeAnalytics::kKeptRecords);
    // The newest event must be last. Its number is the highest, so no other event's text can
    // contain it by chance.
    EXPECT_NE(kept.back().line.find("tap " + std::to_string(events - 1)), std::string::npos);
}
