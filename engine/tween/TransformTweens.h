// Transform shortcuts: moves, scales and rotations of a transform. Each tween's target is the transform and
// it dies (OnKill, no OnComplete) when the transform's object is destroyed.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

namespace Tweens {

TweenHandle Move(Transform& transform, Vector3 end, float duration);
TweenHandle MoveX(Transform& transform, float end, float duration);
TweenHandle MoveY(Transform& transform, float end, float duration);
TweenHandle MoveZ(Transform& transform, float end, float duration);
TweenHandle LocalMove(Transform& transform, Vector3 end, float duration);
TweenHandle LocalMoveX(Transform& transform, float end, float duration);
TweenHandle LocalMoveY(Transform& transform, float end, float duration);
TweenHandle LocalMoveZ(Transform& transform, float end, float duration);

// Local scale.
TweenHandle Scale(Transform& transform, Vector3 end, float duration);
TweenHandle Scale(Transform& transform, float end, float duration);
TweenHandle ScaleX(Transform& transform, float end, float duration);
TweenHandle ScaleY(Transform& transform, float end, float duration);
TweenHandle ScaleZ(Transform& transform, float end, float duration);

// Euler angles in degrees; see RotateMode.
TweenHandle Rotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

}  // namespace Tweens
}  // namespace engine
