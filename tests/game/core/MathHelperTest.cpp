// The short coin format and the range map.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/Cultures.h"
#include "game/core/MathHelper.h"

namespace {

using Tolvane::Helpers::MathHelper;

// Each row pairs a digit limit with a decimal limit, and the tighter one cuts the number: 1234567
// with five digits and three decimals gives "1.234M".
TEST(MathHelper, ShortNumberFormat) {
    const engine::CultureInfo& us = *engine::FindCulture("en-US");
    const engine::CultureInfo& fr = *engine::FindCulture("fr-FR");
    struct Case {
        uint64_t value;
        int significant, decimals;
        const engine::CultureInfo* culture;
        const char* expected;
    };
    // The suffix depends on the digits allowed: 1234 stays whole with four, whereas 1500 with
    // three becomes "1.5K".
    const Case cases[] = {
        {0, 3, 3, &us, "0"},
        {999, 3, 3, &us, "999"},
        {1000, 3, 3, &us, "1K"},
        {1500, 3, 3, &us, "1.5K"},
        {1500, 3, 3, &fr, "1,5K"},
        {1999, 3, 3, &us, "1.99K"},  // truncated, not rounded
        {12345, 3, 3, &us, "12.3K"},
        {123456, 3, 3, &us, "123K"},
        {1000000, 3, 3, &us, "1M"},
        {1050000, 3, 3, &us, "1.05M"},
        {1234567890, 3, 3, &us, "1.23B"},
        {1234567890, 3, 1, &us, "1.2B"},
        {1234, 4, 3, &us, "1234"},
        {1234567, 5, 3, &us, "1.234M"},
        {UINT64_MAX, 3, 3, &us, "18.4Qi"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(k.value, k.significant, k.decimals, *k.culture), k.expected)
            << k.value << " " << k.significant << " " << k.decimals;
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(2500, 3, 3), "2.5K") << "no culture chosen yet: '.'";
}

// The result is the target's start plus the same fraction of its span, without clamping: 15 lies
// 1.5 spans into 0..10, so it gives 100 + 1.5 × 100 = 250.
TEST(MathHelper, MapBetweenIsLinearAndExtrapolates) {
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(15, 0, 10, 100, 200), 250);
    // A descending target works too: 1 + 0.25 × (-2) = 0.5.
    EXPECT_FLOAT_EQ(MathHelper::MapBetween(0.25f, 0, 1, 1, -1), 0.5f);
}

}  // namespace
