// PlatformFrameSystem: one real-time step of the platform's clocks per frame.
#include "engine/platform/PlatformFrameSystem.h"

#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

// Feeds real seconds to the platform's clocks: each frame's unscaled delta goes to the wall clock
// and the advert kit, while time spent away goes to the wall clock alone. Without a platform both
// calls do nothing.
void PlatformFrameSystem::BeginFrame(Runtime& runtime) {
    if (!runtime.hasPlatform()) return;
    PlatformServices& platform = runtime.platform();
    const double real = runtime.time().unscaledDeltaTime;
    platform.clock.Advance(real);
    if (platform.adverts) platform.adverts->Update(real);
}

void PlatformFrameSystem::TimeAway(Runtime& runtime, double seconds) {
    if (runtime.hasPlatform()) runtime.platform().clock.Advance(seconds);
}

}  // namespace engine
