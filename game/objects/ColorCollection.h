// The colour table of the scene: one gradient per colour preset (key 0 the main colour, keys 1 and 2 the water
// colours of the two environments). Units, gates, the character and the water read it class-level.
#pragma once

#include <vector>

#include "engine/core/ColorMath.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Singleton.h"

namespace Tolvane {

class ColorCollection : public engine::Singleton<ColorCollection> {
public:
    // Class-level lookups through the scene's instance. The preset index is colorPalette[slot] +
    // colorPaletteIndex × 3; the table must hold an entry with three keys for every reachable index
    // (authoring data; left to the implementer how a missing entry is reported).
    static const engine::Gradient& ReturnGradient(int preset);
    static engine::Color ReturnColor(int preset);
    static engine::Color ReturnColor(int preset, int index);
    // Key 2 when the environment index of the tuning state is not 0, else key 1.
    static engine::Color ReturnWaterColor(int preset);

    std::vector<engine::Gradient> colors;   // editor values, indexed by preset index
};

}  // namespace Tolvane
