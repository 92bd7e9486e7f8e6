// The rating prompt's set-up, run by ApplicationManager at the end of the start-up sequence.
#pragma once

namespace engine {
class RatingPrompt;
}

namespace Tolvane::UI {

// No custom events needed, 8 hours' postponement, 2 minutes after launch; the other conditions keep the
// package's defaults. Then the package is initialised.
void SetupRatingPrompt(engine::RatingPrompt& prompt);

}  // namespace Tolvane::UI
