// Procedural sprite names: shapes an Image draws without a picture, so screens get rounded cards, round
// badges and simple icons with no texture files. The screen kit writes these names and the desktop
// renderer draws them (antialiased, in the image's colour); any other name is an ordinary sprite.
//   "rounded:R"  a rectangle with corners of radius R canvas units (clamped to half the shorter side)
//   "circle"     the ellipse filling the rectangle
//   "ring:W"     the outline of that ellipse, W canvas units wide
//   "triangle"   pointing right (play, arrows), corners on the rectangle's edges
//   "star"       five points, one up
//   "diamond"    corners at the middle of each side (a gem)
//   "soft:R"     a rounded rectangle whose edge fades out over R canvas units (drop shadows, glows)
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace engine::ShapeSprites {

enum class Kind { None, Rounded, Circle, Ring, Triangle, Star, Diamond, Soft };

struct Shape {
    Kind kind = Kind::None;
    float parameter = 0.0f;   // radius, ring width or fade width, in canvas units
};

inline std::string Rounded(float radius) { return "rounded:" + std::to_string(static_cast<int>(radius)); }
inline std::string Ring(float width) { return "ring:" + std::to_string(static_cast<int>(width)); }
inline std::string Soft(float fade) { return "soft:" + std::to_string(static_cast<int>(fade)); }
inline constexpr std::string_view kCircle = "circle";
inline constexpr std::string_view kTriangle = "triangle";
inline constexpr std::string_view kStar = "star";
inline constexpr std::string_view kDiamond = "diamond";

// Kind::None for an empty or unknown name (drawn as a plain rectangle, or as a picture if one exists).
inline Shape Parse(std::string_view sprite) {
    auto withNumber = [&](std::string_view prefix, Kind kind) -> Shape {
        float value = 0.0f;
        const std::string_view digits = sprite.substr(prefix.size());
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || ptr != digits.data() + digits.size() || value < 0.0f) return {};
        return {kind, value};
    };
    if (sprite.starts_with("rounded:")) return withNumber("rounded:", Kind::Rounded);
    if (sprite.starts_with("ring:")) return withNumber("ring:", Kind::Ring);
    if (sprite.starts_with("soft:")) return withNumber("soft:", Kind::Soft);
    if (sprite == kCircle) return {Kind::Circle, 0.0f};
    if (sprite == kTriangle) return {Kind::Triangle, 0.0f};
    if (sprite == kStar) return {Kind::Star, 0.0f};
    if (sprite == kDiamond) return {Kind::Diamond, 0.0f};
    return {};
}

}  // namespace engine::ShapeSprites
