// What a camera sees from: position, orientation and lens, with the per-frame corrections (noise) kept apart
// from the raw values that tracking works from. Virtual cameras produce it, the brain blends it, and a
// renderer's camera reads the brain's output.
#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"

namespace engine {

// The stages of a virtual camera's pipeline, in order: position, orientation, per-frame corrections.
enum class CameraStage : int32_t { Body = 0, Aim = 1, Noise = 2 };

struct LensSettings {
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

struct CameraState {
    Vector3 rawPosition{0.0f};
    Quaternion rawOrientation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 positionCorrection{0.0f};                     // world space
    Quaternion orientationCorrection{1.0f, 0.0f, 0.0f, 0.0f};   // applied after the raw orientation
    LensSettings lens;

    Vector3 finalPosition() const { return rawPosition + positionCorrection; }
    Quaternion finalOrientation() const { return rawOrientation * orientationCorrection; }
};

// The view between two states at weight t (0 = from, 1 = to): positions and lens values lerp, orientations
// slerp. Corrections are folded in, so a shaking camera blends out with its shake.
CameraState BlendCameraStates(const CameraState& from, const CameraState& to, float t);

}  // namespace engine
