// The short number format: the first digit group, a few truncated decimals, and the thousands suffix.
#include "game/core/MathHelper.h"

#include <algorithm>
#include <array>

#include "engine/platform/Cultures.h"
#include "game/core/ApplicationManager.h"

namespace Tolvane::Helpers {

namespace {
constexpr std::array<const char*, 14> kSuffixes{"", "K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc", "Un", "Du"};
}

std::string MathHelper::ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount) {
    static const engine::CultureInfo kInvariant{"", "Invariant Language (Invariant Country)", ".", ","};
    const engine::CultureInfo* culture = ApplicationManager::currentCulture;
    return ConvertToEngineeringNotation(value, significantNumbers, decimalCount, culture ? *culture : kInvariant);
}

std::string MathHelper::ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount,
                                                     const engine::CultureInfo& culture) {
    const std::string digits = std::to_string(value);
    const int n = static_cast<int>(digits.size());
    if (n <= significantNumbers) return digits;  // whole numbers print without group separators
    const int g = n % 3 == 0 ? 3 : n % 3;
    const int decimals = std::max(0, std::min(significantNumbers - g, decimalCount));
    std::string whole = digits.substr(0, static_cast<size_t>(g));
    std::string fraction = digits.substr(static_cast<size_t>(g), static_cast<size_t>(decimals));
    // Printed as a number: trailing zeros of the fraction go, and with them the separator.
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string out = std::move(whole);
    if (!fraction.empty()) out += culture.decimalSeparator + fraction;
    return out + kSuffixes[static_cast<size_t>((n - 1) / 3)];
}

float MathHelper::MapBetween(float value, float valueMin, float valueMax, float resultMin, float resultMax) {
    return resultMin + (value - valueMin) * (resultMax - resultMin) / (valueMax - valueMin);
}

}  // namespace Tolvane::Helpers
