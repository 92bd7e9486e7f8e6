// How the brain moves from one live camera to the next: a style (its weight curve) and a duration, with
// custom entries chosen by the two cameras' names, "**ANY CAMERA**" matching any name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AnimationCurve.h"

namespace engine {

enum class CameraBlendStyle : int32_t { Cut = 0, EaseInOut = 1, EaseIn = 2, EaseOut = 3, HardIn = 4, HardOut = 5, Linear = 6, Custom = 7 };

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;            // seconds
    AnimationCurve customCurve;   // Custom only; read over 0..1, weights clamped to 0..1

    CameraBlendDefinition() = default;
    CameraBlendDefinition(CameraBlendStyle s, float seconds) : style(s), time(seconds) {}

    // Blends at or below this length are cuts.
    static constexpr float kMinimumTime = 1e-4f;
    bool IsCut() const { return style == CameraBlendStyle::Cut || time <= kMinimumTime; }
    // Weight of the incoming camera at normalized blend time u (clamped to 0..1).
    float Weight(float u) const;
};

inline constexpr std::string_view kAnyCamera = "**ANY CAMERA**";

struct CustomCameraBlend {
    std::string from;
    std::string to;
    CameraBlendDefinition blend;
};

// The closest entry for the pair: exact names, then "any to this one", then "this one to any", then
// any to any, then the default; the first entry wins among equals.
const CameraBlendDefinition& FindCameraBlend(const std::vector<CustomCameraBlend>& custom,
                                             const CameraBlendDefinition& fallback, std::string_view from,
                                             std::string_view to);

}  // namespace engine
