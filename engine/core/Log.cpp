// Default log destination: standard error, one line per message.
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Debug::Write(LogLevel level, std::string_view message) {
    if (s_sink) {
        s_sink(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace engine
