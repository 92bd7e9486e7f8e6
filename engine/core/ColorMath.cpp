// HSV conversions, colour blends, hex text and gradient evaluation.
#include "engine/core/ColorMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Mathf.h"

namespace engine::ColorMath {

namespace {

// One channel of the HSV hexcone: dominant is the largest channel, a and b the other two in hue order.
void RGBToHSVFrom(float offset, float dominant, float a, float b, float& H, float& S, float& V) {
    V = dominant;
    // Black has no hue or saturation, and S would divide by zero below.
    if (V == 0.0f) {
        H = S = 0.0f;
        return;
    }
    // Comparing a and b is enough, since the caller passes the largest channel as dominant.
    const float smallest = a > b ? b : a;
    const float diff = V - smallest;
    if (diff != 0.0f) {
        S = diff / V;
        // Hue is counted in sixths of the circle here: (1, 0.5, 0) gives 0 + 0.5, which becomes
        // 0.083 after the division by 6.
        H = offset + (a - b) / diff;
    } else {
        S = 0.0f;
        // All channels are equal here, so a - b is 0. Greys reach this through the red case with
        // offset 0, and their hue is therefore 0.
        H = offset + (a - b);
    }
    H /= 6.0f;
    // Happens when red dominates and blue exceeds green: (1, 0, 0.5) gives -0.083, which wraps to
    // 0.917.
    if (H < 0.0f) H += 1.0f;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first keeps the result within 0 to 255, so ToHex prints exactly two digits a channel;
// 0.2 becomes 51, or "33".
int ToByte(float channel) { return Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f); }

}  // namespace

void RGBToHSV(const Color& rgb, float& H, float& S, float& V) {
    // The offset is the dominant channel's place on the hue circle in sixths: red 0, green 2, blue
    // 4.
    if (rgb.b > rgb.g && rgb.b > rgb.r)
        RGBToHSVFrom(4.0f, rgb.b, rgb.r, rgb.g, H, S, V);
    else if (rgb.g > rgb.r)
        RGBToHSVFrom(2.0f, rgb.g, rgb.b, rgb.r, H, S, V);
    else
        RGBToHSVFrom(0.0f, rgb.r, rgb.g, rgb.b, H, S, V);
}

Color HSVToRGB(float H, float S, float V, bool hdr) {
    Color c(0.0f, 0.0f, 0.0f, 1.0f);
    // Grey ignores the hue altogether, so even a hue out of range gives V in the three channels.
    if (S == 0.0f) {
        c.r = c.g = c.b = V;
    } else if (V != 0.0f) {
        const float h6 = H * 6.0f;
        const float sector = std::floor(h6);
        const float f = h6 - sector;
        // p is the lowest channel, while q falls and t rises across a sector. Hue 0.25 with S = V
        // = 1 gives sector 1 and f = 0.5, so q = 0.5, p = 0 and the colour is (0.5, 1, 0).
        const float p = V * (1.0f - S);
        const float q = V * (1.0f - S * f);
        const float t = V * (1.0f - S * (1.0f - f));
        // Sector 6 (hue 1 up to 7/6) repeats sector 0 and sector -1 repeats sector 5; anything else (and
        // NaN) stays black. Compared as a float so that a huge hue never reaches an int conversion.
        if (sector >= -1.0f && sector <= 6.0f) {
            switch (static_cast<int>(sector)) {
                case 0:
                case 6: c = {V, t, p}; break;
                case 1: c = {q, V, p}; break;
                case 2: c = {p, V, t}; break;
                case 3: c = {p, q, V}; break;
                case 4: c = {t, p, V}; break;
                default: c = {V, p, q}; break;  // 5 and -1
            }
        }
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

std::optional<Color> ParseHex(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    const size_t digits = text.size() - 1;
    // One digit a channel in the short forms (#RGB, #RGBA), two in the long ones.
    size_t width = 0;
    if (digits == 3 || digits == 4) width = 1;
    else if (digits == 6 || digits == 8) width = 2;
    else return std::nullopt;
    // Alpha starts at 1 and is overwritten only when the text has a fourth channel.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 1, channel = 0; i < text.size(); i += width, ++channel) {
        // In the short form one digit fills both halves, so "8" reads as 8 * 16 + 8 = 136. The
        // length test above guarantees that text[i + 1] exists in the long form.
        const int hi = HexDigit(text[i]), lo = width == 1 ? hi : HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[channel] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string ToHex(const Color& color, bool withAlpha) {
    // Room for '#', eight digits and the terminator; a longer format needs a larger buffer.
    char buffer[10];
    if (withAlpha)
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                      ToByte(color.a));
    else
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b));
    return buffer;
}

}  // namespace engine::ColorMath

namespace engine {

namespace {

template <typename Key>
void SortKeys(std::vector<Key>& keys) {
    // NaN is replaced before sorting because it compares false with everything, which breaks the
    // ordering the sort requires.
    for (Key& k : keys) k.time = std::isnan(k.time) ? 0.0f : Mathf::Clamp01(k.time);
    // Of two keys at the same time the later one given applies from that time on, which makes a
    // hard edge in the ramp.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of a key list at time: the blend of the two keys around it, held at the ends.
template <typename Key, typename Value, typename Get, typename Blend>
Value EvaluateKeys(const std::vector<Key>& keys, float time, Value fallback, Get get, Blend blend) {
    if (keys.empty()) return fallback;
    // The negated comparison sends a NaN time to the first key, away from the search below.
    if (!(time > keys.front().time)) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& k0 = *(next - 1);
    const Key& k1 = *next;
    // The divisor is above zero because k0.time <= time < k1.time. Between keys at 0.2 and 0.6,
    // time 0.3 blends at 0.25.
    return blend(get(k0), get(k1), (time - k0.time) / (k1.time - k0.time));
}

}  // namespace

Gradient::Gradient()
    : m_colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, m_alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Goes through the setters so that constructed gradients get the same clamping and sorting.
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::setColorKeys(std::vector<GradientColorKey> keys) {
    SortKeys(keys);
    m_colorKeys = std::move(keys);
}

void Gradient::setAlphaKeys(std::vector<GradientAlphaKey> keys) {
    SortKeys(keys);
    m_alphaKeys = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    setColorKeys(std::move(colorKeys));
    setAlphaKeys(std::move(alphaKeys));
}

Color Gradient::Evaluate(float time) const {
    // The blend includes the alpha stored in the colour keys, but the alpha track replaces it just
    // below, so that stored alpha has no effect on the result.
    Color c = EvaluateKeys(
        m_colorKeys, time, Color::White(), [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float t) { return ColorMath::LerpUnclamped(a, b, t); });
    c.a = EvaluateKeys(
        m_alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); });
    return c;
}

}  // namespace engine
