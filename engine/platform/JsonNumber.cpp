// Number rendering for the platform's JSON files.
#include "engine/platform/JsonNumber.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

template <typename T>
std::string FixedShortest(T value) {
    // Fixed notation of a large double can need a few hundred characters; grow until it fits.
    std::vector<char> buffer(64);
    for (;;) {
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
        if (result.ec == std::errc()) return std::string(buffer.data(), result.ptr);
        buffer.resize(buffer.size() * 4);
    }
}

}  // namespace

std::string PlainDecimal(double value) { return FixedShortest(value); }
std::string PlainDecimal(float value) { return FixedShortest(value); }

nlohmann::json FloatAsJson(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    const double nearest = std::strtod(buffer, nullptr);
    if (static_cast<float>(nearest) == value) return nearest;
    return static_cast<double>(value);
}

std::string JsonNumberText(const nlohmann::json& number) {
    if (number.is_number_unsigned()) return std::to_string(number.get<uint64_t>());
    if (number.is_number_integer()) return std::to_string(number.get<int64_t>());
    if (number.is_number_float()) return PlainDecimal(number.get<double>());
    return {};
}

}  // namespace engine
