// The four named camera shakes the character's reactions ask ScreenShakeHelper for.
#pragma once

#include <cstdint>

namespace Tolvane {

enum class ShakePreset : int32_t { Light = 0, Subtle = 1, Hard = 2, Explosion = 3 };

}  // namespace Tolvane
