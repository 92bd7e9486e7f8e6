// Punches and shakes of a transform's local position, local scale or local Euler angles. A punch swings out
// by `punch` and back with decaying strength, each segment OutQuad; a shake moves in random directions of
// decaying strength, Linear. Both end where they started and add their offsets to the value read at start-up,
// so stacking two on one property drifts (kill or complete the previous one first).
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

namespace Tweens {

// A duration of 0 or less creates no tween (the handle is empty). Elasticity is clamped to [0, 1].
TweenHandle PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
TweenHandle PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10);
TweenHandle ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10);
TweenHandle ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10);
TweenHandle ShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10);
TweenHandle ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10);
TweenHandle ShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10);

}  // namespace Tweens
}  // namespace engine
