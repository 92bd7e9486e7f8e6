// Where a camera stands to show two fighters whole, whatever their sizes: both bodies from feet to head inside
// a band of the screen (the top of the screen belongs to the health bars), seen from a chosen direction.
// Plain geometry in the arena's own axes, so the arena applies it to its cameras and tests project through it.
#pragma once

#include "engine/core/MathTypes.h"

namespace Tolvane {

struct DuelFighter {
    engine::Vector3 feet{0.0f};
    float height = 1.82f;
};

// The part of the screen the fighters must stay in, in viewport fractions (0 bottom/left, 1 top/right).
struct DuelScreen {
    float fieldOfView = 60.0f;   // vertical, degrees
    float aspect = 9.0f / 16.0f;
    float bottom = 0.05f;
    float top = 0.68f;           // the health bars and the progress bar sit above
    float side = 0.06f;
};

struct DuelView {
    engine::Vector3 position{0.0f};
    engine::Vector3 lookAt{0.0f};
};

// A camera looking from `lookAt` back along `direction` (towards the camera; any length) at a distance that
// fits both fighters' boxes (as wide as 0.8 of their height, 0.5 deep) into the screen's band.
DuelView FrameDuel(const DuelFighter& a, const DuelFighter& b, engine::Vector3 direction, const DuelScreen& screen);

// A point seen by a camera at `view` with the screen's lens: x, y in viewport fractions, z the depth in front.
engine::Vector3 DuelViewportPoint(const DuelView& view, const DuelScreen& screen, engine::Vector3 point);

}  // namespace Tolvane
