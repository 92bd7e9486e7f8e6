// Frame pacing at the game's target rate, run as a front end's loop on a simulated clock: the rate follows
// the target (the platform default for -1 or 0), a slow frame lowers it to what the work allows, late
// wake-ups are made up, and a stall is not followed by a burst.
#include "engine/platform/FramePacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Frame start times of a loop that works `work(i)` seconds on frame i, then sleeps until the next deadline
// (a sleep ends `oversleep` late), for `seconds` of simulated time.
std::vector<double> RunLoop(int targetFrameRate, const std::function<double(int)>& work, double seconds,
                            double oversleep = 0.0) {
    std::vector<double> starts;
    double now = 0.0, deadline = 0.0;
    for (int i = 0; now < seconds; ++i) {
        starts.push_back(now);
        now += work(i);
        deadline = engine::NextFrameDeadline(deadline, now, engine::FrameBudgetSeconds(targetFrameRate));
        if (deadline > now) now = deadline + oversleep;
    }
    return starts;
}

TEST(FramePacing, TheLoopRunsAtTheTargetRateOrAsFastAsTheWorkAllows) {
    struct Row {
        const char* name;
        int target;
        double workSeconds;
        double oversleep;
        double expectedRate;
    };
    const Row rows[] = {
        {"60 asked", 60, 0.005, 0.0, 60.0},
        {"30 asked", 30, 0.005, 0.0, 30.0},
        {"144 asked", 144, 0.002, 0.0, 144.0},
        {"the platform default", -1, 0.005, 0.0, 60.0},
        {"no usable rate", 0, 0.005, 0.0, 60.0},
        {"frames slower than the target", 60, 0.020, 0.0, 50.0},
        {"each sleep ends 3 ms late", 60, 0.005, 0.003, 60.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<double> starts = RunLoop(r.target, [&](int) { return r.workSeconds; }, 10.0, r.oversleep);
        EXPECT_NEAR(static_cast<double>(starts.size()) / 10.0, r.expectedRate, r.expectedRate * 0.01);
    }
}

TEST(FramePacing, UnevenFramesKeepTheRateAndAStallBringsNoBurst) {
    // Alternating quick and slow frames average under the budget: the slow one's lateness is made up.
    const std::vector<double> uneven = RunLoop(60, [](int i) { return i % 2 ? 0.022 : 0.008; }, 10.0);
    EXPECT_NEAR(static_cast<double>(uneven.size()) / 10.0, 60.0, 0.6);

    // One frame stalls for a second; the frames after it keep at least most of a budget apart.
    const std::vector<double> stalled = RunLoop(60, [](int i) { return i == 30 ? 1.0 : 0.004; }, 3.0);
    double shortestGap = 1.0;
    for (size_t i = 32; i < stalled.size(); ++i) shortestGap = std::min(shortestGap, stalled[i] - stalled[i - 1]);
    EXPECT_GT(shortestGap, 0.5 / 60.0);
    EXPECT_NEAR(static_cast<double>(stalled.size()), 60.0 * 2.0 + 1.0, 3.0) << "two seconds of frames besides the stall";
}

}  // namespace
