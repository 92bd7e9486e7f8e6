// Analytics kept locally: each event is appended as one JSON line to a file (<dataDir>/analytics.jsonl)
// and flushed at once, so a crash loses nothing already sent; tests also read the in-memory list.
//   {"type":"progression","status":"Start","level":"12","subLevel":"","score":-1,"time":1700000000}
//   {"type":"design","event":"PlayButton","value":"clicked"}
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ProblemReporter.h"

namespace engine {

struct AnalyticsRecord {
    std::string type;      // "progression" or "design"
    std::string status;    // progression only: "Start", "Complete", "Fail"
    std::string level;     // progression only
    std::string subLevel;  // progression only
    int32_t score = 0;     // progression only
    std::string event;     // design only: the event id
    std::string value;     // design only
    int64_t time = 0;      // UTC seconds, progression only
    std::string line;  // the JSON line as written, without the line feed
};

class FakeAnalytics final : public IAnalytics {
public:
    // `clock` stamps progression events and must outlive this object. An empty `file` keeps events in
    // memory only. A file that cannot be opened is reported once and events stay in memory.
    FakeAnalytics(std::filesystem::path file, const Clock& clock, ProblemReporter report = {});

    void ProgressionEvent(ProgressionStatus status, std::string_view level, std::string_view subLevel,
                          int32_t score) override;
    void DesignEvent(std::string_view eventId, std::string_view value) override;

    // The latest events, at least kKeptRecords of them (all of them in a short session): the file is the
    // full record, and a long session must not grow without bound.
    const std::vector<AnalyticsRecord>& Records() const { return m_records; }
    static constexpr size_t kKeptRecords = 1024;
    const std::filesystem::path& File() const { return m_file; }

private:
    void Append(AnalyticsRecord record);

    std::filesystem::path m_file;
    const Clock& m_clock;
    ProblemReporter m_report;
    std::ofstream m_out;
    bool m_openFailed = false;
    std::vector<AnalyticsRecord> m_records;
};

}  // namespace engine
