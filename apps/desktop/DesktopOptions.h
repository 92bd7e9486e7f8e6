// The desktop front end's command line: parsing into options, and the usage text shown for a wrong one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdsMode.h"

namespace Tolvane::Desktop {

struct ScreenshotRequest {
    double seconds = 0.0;  // game time
    std::filesystem::path file;
};

struct DesktopOptions {
    std::optional<std::filesystem::path> dataDir;
    uint32_t seed = 0;
    std::optional<int64_t> now;  // UTC seconds for the platform clock
    std::map<std::string, std::string> remote;
    int32_t viewLevel = 0;
    std::vector<ScreenshotRequest> screenshots;
    std::optional<double> quitAfter;  // game seconds
    engine::AdsMode ads = engine::AdsMode::Always;
    int width = 540;
    int height = 960;
    bool help = false;
};

struct ParseResult {
    std::optional<DesktopOptions> options;  // empty on a wrong command line
    std::string error;                      // names the argument and what is wrong with it
};

ParseResult ParseDesktopOptions(const std::vector<std::string>& args);
const char* DesktopUsage();

}  // namespace Tolvane::Desktop
