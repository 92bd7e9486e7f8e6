// Blend curves, camera-state interpolation and the custom blend lookup.
#include "engine/camera/CameraBlend.h"

#include <algorithm>

#include "engine/camera/CameraState.h"
#include "engine/core/Mathf.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/VectorMath.h"

namespace engine {

namespace {
// A Hermite segment from (0, 0) to (1, 1) with the given end slopes.
float Segment(float u, float outAtStart, float inAtEnd) {
    const float u2 = u * u, u3 = u2 * u;
    // The middle term is the plain ease; the outer two add the end slopes without moving the ends.
    // At u = 0.5 they weigh 0.125 and -0.125, so EaseIn gives 0.5 + 1.4 * 0.125 = 0.675, and
    // HardIn gives 0.125, exactly u cubed.
    return (u3 - 2.0f * u2 + u) * outAtStart + (-2.0f * u3 + 3.0f * u2) + (u3 - u2) * inAtEnd;
}
}  // namespace

float CameraBlendDefinition::Weight(float u) const {
    u = Mathf::Clamp01(u);
    float w = 1.0f;
    switch (style) {
        case CameraBlendStyle::Cut: w = 1.0f; break;
        case CameraBlendStyle::EaseInOut: w = Segment(u, 0.0f, 0.0f); break;
        case CameraBlendStyle::EaseIn: w = Segment(u, 1.4f, 0.0f); break;
        case CameraBlendStyle::EaseOut: w = Segment(u, 0.0f, 1.4f); break;
        case CameraBlendStyle::HardIn: w = Segment(u, 0.0f, 3.0f); break;
        case CameraBlendStyle::HardOut: w = Segment(u, 3.0f, 0.0f); break;
        case CameraBlendStyle::Linear: w = u; break;
        case CameraBlendStyle::Custom: w = customCurve.Evaluate(u); break;
    }
    // A custom curve may overshoot, and the weight must stay a valid blend factor.
    return Mathf::Clamp01(w);
}

const CameraBlendDefinition& FindCameraBlend(const std::vector<CustomCameraBlend>& custom,
                                             const CameraBlendDefinition& fallback, std::string_view from,
                                             std::string_view to) {
    const CustomCameraBlend* anyToThis = nullptr;
    const CustomCameraBlend* thisToAny = nullptr;
    const CustomCameraBlend* anyToAny = nullptr;
    for (const CustomCameraBlend& b : custom) {
        const bool fromAny = b.from == kAnyCamera, toAny = b.to == kAnyCamera;
        // Only an exact pair returns at once; wildcard matches are held back because an exact
        // entry may come later in the list.
        if (b.from == from && b.to == to) return b.blend;
        if (fromAny && !toAny && b.to == to && !anyToThis) anyToThis = &b;
        if (toAny && !fromAny && b.from == from && !thisToAny) thisToAny = &b;
        if (fromAny && toAny && !anyToAny) anyToAny = &b;
    }
    // Rank beats list order: for A to B, "any to B" wins even if "A to any" is listed first. The
    // result refers into `custom` or `fallback`, so it must not outlive them.
    for (const CustomCameraBlend* b : {anyToThis, thisToAny, anyToAny})
        if (b) return b->blend;
    return fallback;
}

CameraState BlendCameraStates(const CameraState& a, const CameraState& b, float t) {
    t = Mathf::Clamp01(t);
    CameraState out;
    // Both final poses become the raw pose of a fresh state. Beyond the pose and the three lens
    // values, nothing is carried over from either camera.
    out.rawPosition = Vec3::Lerp(a.finalPosition(), b.finalPosition(), t);
    out.rawOrientation = Quat::Slerp(a.finalOrientation(), b.finalOrientation(), t);
    out.lens.fieldOfView = Mathf::Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t);
    out.lens.nearClipPlane = Mathf::Lerp(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
    out.lens.farClipPlane = Mathf::Lerp(a.lens.farClipPlane, b.lens.farClipPlane, t);
    return out;
}

}  // namespace engine
