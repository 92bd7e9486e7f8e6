// The settable wall clock: a set time moves only with the real time the runtime advances.
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(Clock, SetTimeAdvancesWithRealFrameTime) {
    engine::Clock clock;
    EXPECT_FALSE(clock.IsSet());
    // Read before the clock is asked, so the comparison holds even if a second passes between the
    // two readings.
    const auto system = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_GE(clock.UtcNowSeconds(), system) << "unset: the system clock";

    clock.SetUtcNow(1'700'000'000);
    EXPECT_TRUE(clock.IsSet());
    // 59 frames add up to about 0.983 s, which must not yet show as a second.
    for (int i = 0; i < 59; ++i) clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.UtcNowSeconds(), 1'700'000'000) << "whole seconds only";
    // 1/60 has no exact binary form, so a plain sum of sixty steps may end slightly off 1.0.
    clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.UtcNowSeconds(), 1'700'000'001) << "sixty frames make a second despite rounding";
    clock.Advance(86'400.0);
    EXPECT_EQ(clock.UtcNowSeconds(), 1'700'086'401);
    clock.SetUtcNow(5);
    EXPECT_EQ(clock.UtcNowSeconds(), 5) << "setting again starts from the new value";
}
