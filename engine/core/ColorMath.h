// Colour conversions and blends in the host's conventions (HSV with hue in 0..1, clamped Lerp), the Gradient
// type that colour collections are made of, and HTML colour parsing ("#RGB[A]", "#RRGGBB[AA]").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine::ColorMath {

// H, S and V each in [0, 1]. Ties between channels resolve towards red, then green.
void RGBToHSV(const Color& rgb, float& H, float& S, float& V);
// Alpha is always 1. Hue 1 is red again and hues within a sixth beyond [0, 1) still wrap once; any hue
// further out gives black. hdr = false clamps the channels to [0, 1].
Color HSVToRGB(float H, float S, float V, bool hdr = true);

// All four channels; t clamped to [0, 1] in Lerp.
Color Lerp(const Color& a, const Color& b, float t);
Color LerpUnclamped(const Color& a, const Color& b, float t);

// "#RRGGBB" (opaque) or "#RRGGBBAA", or the short "#RGB" and "#RGBA" where each digit stands for itself
// twice ("#F80" is "#FF8800"); hex digits in either case; nothing for any other text.
std::optional<Color> ParseHex(std::string_view text);
// "#RRGGBB", or "#RRGGBBAA" with alpha; channels are clamped to [0, 1] and rounded to the nearest byte.
std::string ToHex(const Color& color, bool withAlpha = false);

}  // namespace engine::ColorMath

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;  // 0..1
    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // 0..1
    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

// A colour ramp over 0..1: colour and alpha are keyed separately, blended linearly between neighbouring keys
// and held at the first and last key outside them. Keys are kept sorted by time (equal times keep the order
// they were given in), with times clamped to [0, 1]. Default: opaque white throughout, keyed at 0 and 1.
class Gradient {
public:
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    const std::vector<GradientColorKey>& colorKeys() const { return m_colorKeys; }
    void setColorKeys(std::vector<GradientColorKey> keys);
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphaKeys; }
    void setAlphaKeys(std::vector<GradientAlphaKey> keys);
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // With no colour keys the colour is white; with no alpha keys the alpha is 1.
    Color Evaluate(float time) const;

    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
};

}  // namespace engine
