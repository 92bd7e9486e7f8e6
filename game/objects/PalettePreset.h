// The drawing preset of a palette slot: the level's preset for the slot, shifted into the configured bank
// of presets. Units and colour gates colour themselves through it.
#pragma once

#include <array>

#include "game/levels/LevelInfo.h"

namespace Tolvane {

// palette[slot] + colorPaletteIndex × 3. A slot outside 0 to 2 is logged and read as the nearest slot.
int PalettePreset(int slot, const std::array<ColorPreset, 3>& palette);

}  // namespace Tolvane
