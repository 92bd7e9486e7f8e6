// How a front end honours the frame rate the game asks for (DisplaySettings::targetFrameRate): one frame
// per 1/targetFrameRate seconds, on deadlines that advance by whole frames. Vertical sync, where the
// display gives it, can only slow frames further. Pure arithmetic on a steady clock's seconds, so the
// pacing is tested without a window.
#pragma once

namespace engine {

// The rate a front end keeps while the game asks for the platform's default (-1) or a rate below 1.
inline constexpr int kDefaultFrameRate = 60;

// Seconds one frame may take at `targetFrameRate`.
double FrameBudgetSeconds(int targetFrameRate);

// When the next frame may begin, given the previous frame's deadline and the present moment: one budget
// after the previous deadline, so a late wake-up is made up by the next frame instead of lowering the rate;
// but a frame that ends more than a budget behind starts the count again from `now`, so a stall is not
// followed by a burst of catch-up frames. The front end sleeps until the result when it lies ahead.
double NextFrameDeadline(double previousDeadline, double now, double budgetSeconds);

}  // namespace engine
