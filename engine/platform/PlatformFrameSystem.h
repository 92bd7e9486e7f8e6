// Advances the platform's clocks with the real frame time: the wall clock and the advert kit's timers
// (its seconds-since-last-advert clock and the advert on screen). The wall clock also moves on by the time
// spent away while the application was paused. Front ends add it to their runtime.
#pragma once

#include "engine/core/RuntimeSystem.h"

namespace engine {

class PlatformFrameSystem final : public RuntimeSystem {
public:
    // Uses the runtime's platform services; does nothing while the runtime has none.
    void BeginFrame(Runtime& runtime) override;
    void TimeAway(Runtime& runtime, double seconds) override;
};

}  // namespace engine
