// Resolution and creation of the data directory.
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// The result is the same false on each call, and the resolver below ignores it and returns an
// empty path; what matters is the message, which is dropped when the caller passed no `error`.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// getenv gives null for an unset variable, which must not reach the std::string constructor; unset
// and empty therefore look the same to the caller.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& override, std::string* error) {
    std::filesystem::path directory;
    if (override) {
        if (override->empty()) {
            Fail(error, "the data directory given with --data-dir is empty");
            return {};
        }
        directory = *override;
    } else if (const std::filesystem::path xdg = EnvOrEmpty("XDG_DATA_HOME"); xdg.is_absolute()) {
        directory = xdg / "tolvane";
    } else if (const std::string home = EnvOrEmpty("HOME"); !home.empty()) {
        directory = std::filesystem::path(home) / ".local" / "share" / "tolvane";
    } else {
        Fail(error, "cannot choose a data directory: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
        return {};
    }

    // The error_code overload keeps a missing path from throwing: its status simply does not count
    // as existing, and control goes on to creation.
    std::error_code ec;
    const auto status = std::filesystem::status(directory, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status)) {
            Fail(error, "data directory '" + directory.string() + "' exists but is not a directory");
            return {};
        }
        return directory;
    }
    // create_directories also returns false when the directory is already there, for instance made
    // by another process since the check above, so only false together with an error code is a
    // failure.
    if (!std::filesystem::create_directories(directory, ec) && ec) {
        Fail(error, "cannot create data directory '" + directory.string() + "': " + ec.message());
        return {};
    }
    return directory;
}

}  // namespace engine
