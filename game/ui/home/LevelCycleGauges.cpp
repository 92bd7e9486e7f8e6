// Gauge fills from the saved level.
#include "game/ui/home/LevelCycleGauges.h"

#include "engine/ui/Image.h"
#include "game/core/ApplicationManager.h"

namespace Tolvane::UI {

// Shows progress through a repeating cycle of levels as full and empty gauges, for its own list or
// a caller's.
void LevelCycleGauges::Fill(const std::vector<engine::Ref<engine::Image>>& gauges, int level) {
    const int n = static_cast<int>(gauges.size());
    if (n == 0) return;
    // With four gauges, level 6 gives 2: gauges 0 and 1 are full.
    const int k = level % n;
    for (int i = 0; i < n; ++i)
        if (const auto& gauge = gauges[static_cast<size_t>(i)]) gauge->setFillAmount(i < k ? 1.0f : 0.0f);
}

void LevelCycleGauges::OnEnable() {
    if (ApplicationManager::isInitialized()) Fill(gauges, ApplicationManager::datas().level());
}

}  // namespace Tolvane::UI
