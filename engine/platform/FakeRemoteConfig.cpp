// Remote configuration served from a local file and overrides.
#include "engine/platform/FakeRemoteConfig.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonNumber.h"

namespace engine {

// The overrides are copied into a map whose comparator accepts a string_view, so GetValue can
// search without building a string. Nothing is read from disk until Fetch.
FakeRemoteConfig::FakeRemoteConfig(std::filesystem::path file, std::map<std::string, std::string> overrides,
                                   ProblemReporter report)
    : m_file(std::move(file)), m_overrides(overrides.begin(), overrides.end()), m_report(std::move(report)) {}

// Replaces the earlier defaults as a whole, so a key left out this time is gone. Fetched values
// are untouched and still win.
void FakeRemoteConfig::SetDefaults(const std::map<std::string, int>& defaults) {
    m_defaults.clear();
    for (const auto& [key, value] : defaults) m_defaults.emplace(key, std::to_string(value));
}

void FakeRemoteConfig::Fetch(std::function<void()> onComplete) {
    ++m_fetchCount;
    // Starting from empty makes a key since removed from the file fall back to its default instead
    // of keeping its old value.
    m_fetched.clear();
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as missing instead of
    // throwing.
    if (std::filesystem::exists(m_file, ec)) {
        std::string error;
        const auto text = ReadWholeFile(m_file, &error);
        nlohmann::json root;
        std::string fault;
        if (!text) {
            fault = error;
        } else {
            try {
                root = nlohmann::json::parse(*text);
                // Valid JSON such as a list or a bare number has no keys to serve, so it is
                // treated like a file that failed to parse.
                if (!root.is_object()) fault = "the top level is not an object of key to value";
            } catch (const std::exception& e) {
                fault = e.what();
            }
        }
        // A fault discards only the file's values; the overrides are still applied and onComplete
        // still runs, so a waiting caller is not left hanging.
        if (!fault.empty()) {
            ReportProblem(m_report, "FakeRemoteConfig - ignoring remote config file '" + m_file.string() + "': " + fault);
        } else {
            for (const auto& [key, value] : root.items()) {
                if (value.is_string())
                    m_fetched.emplace(key, value.get<std::string>());
                else if (value.is_number())
                    m_fetched.emplace(key, JsonNumberText(value));
                else
                    ReportProblem(m_report, "FakeRemoteConfig - ignoring key '" + key + "' in '" + m_file.string() +
                           "': the value must be a number or a text, not " + value.type_name());
            }
        }
    }
    // The overrides go in last and by insert_or_assign, because emplace would leave the file's
    // value in place for a key that both have.
    for (const auto& [key, value] : m_overrides) m_fetched.insert_or_assign(key, value);
    // Called after all values are in place, so the callback can already read them through
    // GetValue.
    if (onComplete) onComplete();
}

std::string FakeRemoteConfig::GetValue(std::string_view key) const {
    if (const auto it = m_fetched.find(key); it != m_fetched.end()) return it->second;
    if (const auto it = m_defaults.find(key); it != m_defaults.end()) return it->second;
    return {};
}

}  // namespace engine
