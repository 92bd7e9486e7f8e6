// The water colouring's spread distance and fog colour.
#include "game/levels/WaterColours.h"

#include "engine/core/ColorMath.h"

namespace Tolvane {

float ColouriseSpreadEnd(float fogEndDistance) {
    // The result is a squared distance: fog ending at 100 gives 125 and returns 15625.
    const float reach = fogEndDistance * 5.0f * 0.25f;
    return reach * reach;
}

engine::Color FogTowards(const engine::Color& fog, const engine::Color& colour) {
    float fogH = 0.0f, fogS = 0.0f, fogV = 0.0f, h = 0.0f, s = 0.0f, v = 0.0f;
    engine::ColorMath::RGBToHSV(fog, fogH, fogS, fogV);
    engine::ColorMath::RGBToHSV(colour, h, s, v);
    // Only the hue comes from colour; saturation and brightness stay the fog's, and alpha is
    // copied back separately.
    engine::Color target = engine::ColorMath::HSVToRGB(h, fogS, fogV);
    target.a = fog.a;
    return target;
}

}  // namespace Tolvane
