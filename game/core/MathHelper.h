// Number helpers for the screens: the short coin format (999, 1K, 1.5K, 12.3K, 123K ...) in the current
// culture, and a linear map between ranges.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
struct CultureInfo;
}

namespace Tolvane::Helpers {

class MathHelper {
public:
    // In ApplicationManager::currentCulture (the invariant "." when none is chosen yet).
    static std::string ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount);
    static std::string ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount,
                                                    const engine::CultureInfo& culture);
    static float MapBetween(float value, float valueMin, float valueMax, float resultMin, float resultMax);
};

}  // namespace Tolvane::Helpers
