// The publisher kit's analytics: progression events (level start, complete, fail) and design events
// (button clicks, advert placements). FakeAnalytics.h writes them as JSON lines.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class ProgressionStatus : int32_t { Start, Complete, Fail };

// "Start", "Complete", "Fail".
std::string_view ProgressionStatusName(ProgressionStatus status);

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view progression) = 0;
    virtual void DesignEvent(std::string_view eventId) = 0;
    virtual void DesignEvent(std::string_view eventId, float value) = 0;
};

}  // namespace engine
