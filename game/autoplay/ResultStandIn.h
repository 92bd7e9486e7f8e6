// Stands in for the win and lose popups while the autoplay player plays on: a little while after a level
// ends it loads the saved level, which a win has just advanced and a loss has left as it was. When the
// result screens exist, the player will go through them instead and this goes.
#pragma once

#include <optional>

#include "engine/core/Event.h"

namespace engine {
class Runtime;
}

namespace Tolvane::Autoplay {

class ResultStandIn {
public:
    // `delaySeconds`: game time left for the finale (the boss's fall, the dance) before the next level.
    explicit ResultStandIn(engine::Runtime& runtime, double delaySeconds = 2.5);
    ResultStandIn(const ResultStandIn&) = delete;
    ResultStandIn& operator=(const ResultStandIn&) = delete;

    // Call after every frame.
    void AfterFrame();

private:
    engine::Runtime* m_runtime;   // not owned
    double m_delay;
    std::optional<double> m_endedAt;
    bool m_removed = false;   // the old level goes at the end of the next frame; the load follows
    engine::Subscription m_levelEnd;
};

}  // namespace Tolvane::Autoplay
