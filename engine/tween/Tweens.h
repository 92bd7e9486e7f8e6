// Class-level entry points of the tween layer, on the current runtime's TweenManager (added on first use,
// so tweens need no set-up): generic getter/setter tweens, sequences and the group operations.
// Transform shortcuts are in TransformTweens.h, punches and shakes in PunchTweens.h.
#pragma once

#include <functional>

#include "engine/core/MathTypes.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenManager;

namespace Tweens {

TweenManager& Manager();

// Tweens `getter`'s value to `end` over `duration` seconds (OutQuad unless set). The start value is read on
// the first update after the delay. Without SetLink/SetTarget the tween outlives any object the functions
// touch, as the host's do.
TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
TweenHandle To(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
// From `start` to `end` through an internal value, whatever the target holds.
TweenHandle To(std::function<void(float)> setter, float start, float end, float duration);
TweenHandle To(std::function<void(Vector3)> setter, Vector3 start, Vector3 end, float duration);
TweenHandle To(std::function<void(Color)> setter, Color start, Color end, float duration);

// An empty sequence, Linear, playing from the next update.
SequenceHandle Sequence();

// Group operations on every top-level tween whose id or target matches; they return how many were affected.
int Kill(const TweenKey& idOrTarget, bool complete = false);
int Complete(const TweenKey& idOrTarget);
int Pause(const TweenKey& idOrTarget);
int Play(const TweenKey& idOrTarget);
int KillAll(bool complete = false);
int TotalPlaying();
int TotalActive();

// Advances the tweens set to UpdateType::Manual.
void ManualUpdate(float deltaTime, float unscaledDeltaTime);
float timeScale();
void setTimeScale(float scale);

}  // namespace Tweens
}  // namespace engine
