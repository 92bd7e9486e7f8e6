// Strict whole-number parsing for the runner's command-line options: the whole text must be the number, and
// the value must be at least `min`; anything else reads as nothing, so the caller can print its usage.
#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <string>

namespace Tolvane::Sim {

template <typename T>
std::optional<T> ParseWholeNumber(const std::string& text, T min = std::numeric_limits<T>::lowest()) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min) return std::nullopt;
    return value;
}

}  // namespace Tolvane::Sim
