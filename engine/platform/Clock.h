// Wall-clock UTC seconds for the game's launch and day counters. The runtime advances it every frame with
// the real frame time and by the time spent away during a pause; --now and tests set it so day changes are
// reproducible.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Clock {
public:
    int64_t UtcNowSeconds() const;  // the set value plus the real time advanced since, or system time
    void SetUtcNow(int64_t secondsSinceEpoch);
    bool IsSet() const { return m_setSeconds.has_value(); }
    void Advance(double realSeconds);  // the real frame time, every frame, and the time away after a pause

private:
    std::optional<int64_t> m_setSeconds;
    double m_advancedSeconds = 0.0;
};

}  // namespace engine
