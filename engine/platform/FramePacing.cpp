// Frame pacing at the game's target rate.
#include "engine/platform/FramePacing.h"

namespace engine {

double FrameBudgetSeconds(int targetFrameRate) {
    return 1.0 / static_cast<double>(targetFrameRate >= 1 ? targetFrameRate : kDefaultFrameRate);
}

double NextFrameDeadline(double previousDeadline, double now, double budgetSeconds) {
    const double next = previousDeadline + budgetSeconds;
    return now > next + budgetSeconds ? now : next;
}

}  // namespace engine
