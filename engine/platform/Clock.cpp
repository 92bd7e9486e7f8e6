// The settable wall clock.
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

int64_t Clock::UtcNowSeconds() const {
    if (m_setSeconds) {
        // Sixty frames of 1/60 s add up to a hair under 1; the tolerance makes them count as the full second.
        return *m_setSeconds + static_cast<int64_t>(std::floor(m_advancedSeconds + 1e-6));
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

void Clock::SetUtcNow(int64_t secondsSinceEpoch) {
    m_setSeconds = secondsSinceEpoch;
    m_advancedSeconds = 0.0;
}

void Clock::Advance(double realSeconds) {
    if (m_setSeconds) m_advancedSeconds += realSeconds;
}

}  // namespace engine
