// The publisher kit's analytics, with the fields its calls carry: a progression event (status, level,
// sub-level, score) at each level start, win and loss, and a design event (event id, value) for button
// clicks and advert placements. FakeAnalytics.h writes them as JSON lines.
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
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view level, std::string_view subLevel,
                                  int32_t score) = 0;
    virtual void DesignEvent(std::string_view eventId, std::string_view value) = 0;
};

}  // namespace engine
