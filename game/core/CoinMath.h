// Coin arithmetic that holds at the 64-bit maximum. A coin amount never wraps round to a few coins, never
// turns to 0 because a real number was past the range of the conversion, and is never negative: every sum,
// product and conversion of an amount goes through these.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Tolvane {

inline constexpr uint64_t kMaxCoins = std::numeric_limits<uint64_t>::max();

inline uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return b > kMaxCoins - a ? kMaxCoins : a + b; }

inline uint64_t SaturatingMultiply(uint64_t a, uint64_t b) {
    if (a == 0 || b == 0) return 0;
    return a > kMaxCoins / b ? kMaxCoins : a * b;
}

// The whole coins of a real amount, truncated: 0 for a negative amount or NaN, the maximum from 2^64 up
// (where a plain conversion is undefined).
inline uint64_t CoinsFromReal(double value) {
    if (!(value > 0.0)) return 0;
    // 2^64 is the first double past the range; every double below it converts exactly.
    if (value >= 18446744073709551616.0) return kMaxCoins;
    return static_cast<uint64_t>(std::trunc(value));
}

// A won level's coins: multiplier × base in single precision, truncated.
inline uint64_t WinCoins(float multiplier, uint64_t base) {
    return CoinsFromReal(static_cast<double>(multiplier * static_cast<float>(base)));
}

}  // namespace Tolvane
