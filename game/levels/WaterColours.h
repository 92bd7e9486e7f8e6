// The water colouring's two formulas, apart from the shader parameters they feed: how far a gate's colour
// spreads (a squared world distance) and which fog colour follows it. Used by WaterManager.
#pragma once

#include "engine/core/MathTypes.h"

namespace Tolvane {

// The spread's end: 1.25 times the fog's end distance, squared (the water shader compares squared distances).
float ColouriseSpreadEnd(float fogEndDistance);

// The fog the spread turns to: the hue of `colour` with the saturation and value of the current fog.
engine::Color FogTowards(const engine::Color& fog, const engine::Color& colour);

}  // namespace Tolvane
