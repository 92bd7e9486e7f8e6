// Where the game keeps its save file, settings and local analytics: --data-dir if given, else
// $XDG_DATA_HOME/tolvane, else $HOME/.local/share/tolvane. The front ends resolve it at start-up.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// --data-dir if given, else $XDG_DATA_HOME/tolvane, else $HOME/.local/share/tolvane. Created if missing.
// An empty or relative XDG_DATA_HOME is ignored, as the XDG rules ask. On failure (a path that exists but
// is not a directory, a folder that cannot be created, neither variable set) returns an empty path and
// `error` says why.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& override, std::string* error = nullptr);

}  // namespace engine
