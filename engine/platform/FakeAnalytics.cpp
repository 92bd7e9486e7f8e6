// Analytics as JSON lines appended to a local file.
#include "engine/platform/FakeAnalytics.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the enumerators.
    return "Start";
}

FakeAnalytics::FakeAnalytics(std::filesystem::path file, const Clock& clock, ProblemReporter report)
    : m_file(std::move(file)), m_clock(clock), m_report(std::move(report)) {}

// The views are copied into the record's strings, so the caller's text need not outlive the call.
// The same fields feed both the JSON line and the in-memory record, which keeps the two in step.
void FakeAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view level, std::string_view subLevel,
                                     int32_t score) {
    AnalyticsRecord record;
    record.type = "progression";
    record.status = ProgressionStatusName(status);
    record.level = level;
    record.subLevel = subLevel;
    record.score = score;
    record.time = m_clock.UtcNowSeconds();
    // ordered_json keeps the members in the order written, so lines read naturally.
    nlohmann::ordered_json line = {{"type", record.type},         {"status", record.status}, {"level", record.level},
                                   {"subLevel", record.subLevel}, {"score", record.score},   {"time", record.time}};
    // An indent of -1 puts the whole object on one line, as the file format needs; line feeds
    // inside a text are escaped. The replace handler swaps invalid UTF-8 for the replacement
    // character, where the default handler would throw.
    record.line = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Append(std::move(record));
}

// Design events carry no time: the clock is not read and the record's time stays 0.
void FakeAnalytics::DesignEvent(std::string_view eventId, std::string_view value) {
    AnalyticsRecord record;
    record.type = "design";
    record.event = eventId;
    record.value = value;
    nlohmann::ordered_json line = {{"type", record.type}, {"event", record.event}, {"value", record.value}};
    record.line = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Append(std::move(record));
}

void FakeAnalytics::Append(AnalyticsRecord record) {
    // The file is opened by the first event, not by the constructor. After one failed open it is
    // not tried again, so the problem is reported once and not per event.
    if (!m_file.empty() && !m_openFailed) {
        if (!m_out.is_open()) {
            // Appending keeps the lines of earlier sessions, and binary mode keeps each line feed
            // a single byte on every platform.
            m_out.open(m_file, std::ios::out | std::ios::app | std::ios::binary);
            if (!m_out) {
                m_openFailed = true;
                ReportProblem(m_report, "FakeAnalytics - cannot open '" + m_file.string() +
                                            "' for appending; events are kept in memory only");
            }
        }
        if (m_out.is_open()) {
            m_out << record.line << '\n';
            m_out.flush();
        }
    }
    // Dropping the older half at a time keeps the cost per event constant.
    if (m_records.size() >= 2 * kKeptRecords)
        m_records.erase(m_records.begin(), m_records.begin() + static_cast<std::ptrdiff_t>(kKeptRecords));
    // Trimming comes before the push, so the new event is always kept: with 2048 records held, the
    // oldest 1024 go and this one makes 1025. Iterators and references into Records() may be
    // invalid after any event.
    m_records.push_back(std::move(record));
}

}  // namespace engine
