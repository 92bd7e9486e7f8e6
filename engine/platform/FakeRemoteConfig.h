// Remote configuration served locally: the kit's defaults, then the values of a JSON file
// (<dataDir>/remote_config.json, an object of key → number or text), then command-line overrides.
// Used by tests, the headless runner and the desktop in place of the publisher's service.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/ProblemReporter.h"
#include "engine/platform/RemoteConfig.h"

namespace engine {

class FakeRemoteConfig final : public IRemoteConfig {
public:
    // An empty reporter writes reports to stderr.
    FakeRemoteConfig(std::filesystem::path file, std::map<std::string, std::string> overrides, ProblemReporter report = {});

    void SetDefaults(const std::map<std::string, int>& defaults) override;
    // Reads the file now and completes inside the call. A missing file is no problem; a damaged one is
    // reported (naming the file) and ignored, as is each value that is neither a number nor a text.
    void Fetch(std::function<void()> onComplete) override;
    // Override > file > default, the file and the overrides only once a fetch has run (like the real kit,
    // which answers with defaults until its first fetch). Numbers read as their plain decimal text.
    std::string GetValue(std::string_view key) const override;

    int FetchCount() const { return m_fetchCount; }

private:
    std::filesystem::path m_file;
    std::map<std::string, std::string, std::less<>> m_overrides;
    std::map<std::string, std::string, std::less<>> m_defaults;
    std::map<std::string, std::string, std::less<>> m_fetched;
    ProblemReporter m_report;
    int m_fetchCount = 0;
};

}  // namespace engine
