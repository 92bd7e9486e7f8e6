// The home screen's view of the four-level cycle: gauges before the saved level's place in the cycle are
// full, the rest empty, redrawn each time the screen is shown. The game panel fills its own gauges as the
// run advances.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace Tolvane::UI {

class LevelCycleGauges : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> gauges;

    // Gauge i is full when i < level mod (number of gauges).
    static void Fill(const std::vector<engine::Ref<engine::Image>>& gauges, int level);

protected:
    void OnEnable() override;
};

}  // namespace Tolvane::UI
