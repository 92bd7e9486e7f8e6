// Plain-text log lines ("ClassName - message"), to standard error by default. Tests and the runner can
// redirect them with a LogSink for as long as the sink lives.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel : int32_t { Info, Warning, Error };

class Debug {
public:
    static void Log(std::string_view message) { Write(LogLevel::Info, message); }
    static void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void LogError(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

private:
    friend class LogSink;
    static inline std::function<void(LogLevel, std::string_view)> s_sink;
};

// Redirects log lines while it lives; restores the previous destination when destroyed.
class LogSink {
public:
    explicit LogSink(std::function<void(LogLevel, std::string_view)> sink) : m_previous(std::move(Debug::s_sink)) {
        Debug::s_sink = std::move(sink);
    }
    ~LogSink() { Debug::s_sink = std::move(m_previous); }
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

private:
    std::function<void(LogLevel, std::string_view)> m_previous;
};

}  // namespace engine
