// The palette slot → preset index rule shared by units and colour gates.
#include "game/objects/PalettePreset.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/ApplicationManager.h"

namespace Tolvane {

int PalettePreset(int slot, const std::array<ColorPreset, 3>& palette) {
    int index = slot;
    if (slot < 0 || slot > 2) {
        engine::Debug::LogError("Palette - slot " + std::to_string(slot) + " is outside 0 to 2");
        index = slot < 0 ? 0 : 2;
    }
    return static_cast<int>(palette[static_cast<size_t>(index)]) +
           ApplicationManager::config().game.colorPaletteIndex * 3;
}

}  // namespace Tolvane
