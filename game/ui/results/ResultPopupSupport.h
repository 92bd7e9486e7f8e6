// Small pieces the result popups share: the full-popup click blocker, the short coin text, the "X16.4"
// multiplier text, the fades and slides of their button rows, and a frame-by-frame count over a duration.
// Used by WinPopup, LosePopup and ItemUnlockPopup.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/async/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class RectTransform;
struct CultureInfo;
}  // namespace engine

namespace Tolvane::UI {

// The popups' `CanClick`: a scene object over the whole popup swallows every touch while it is active, so
// the popup can click while it is inactive (and always, without one).
bool BlockerAllowsClicks(const engine::Ref<engine::GameObject>& blocker);
void SetBlockerAllowsClicks(const engine::Ref<engine::GameObject>& blocker, bool canClick);

// The coin amount as every screen shows it: three significant digits and a suffix past 999.
std::string ShortCoins(uint64_t value);
// "X" and the multiplier with one decimal in the culture's separator ("X16.4", "X16,4").
std::string MultiplierText(float multiplier, const engine::CultureInfo* culture);

// Fades a group's alpha over `duration` seconds (OutQuad unless re-eased); the tween dies with the group.
engine::TweenHandle FadeGroup(engine::CanvasGroup& group, float alpha, float duration);
// Slides a rectangle's anchored y to `y` over `duration` seconds, OutQuad; dies with the rectangle.
engine::TweenHandle SlideAnchoredY(engine::RectTransform& rect, float y, float duration);

// Every frame of any CountOver, with the fraction of its duration done (0 to below 1): what the count-up's
// ticking listens to.
struct CoinCount {
    static inline engine::Event<float> onStep;
};

// Calls `step(t)` once per frame with t the seconds elapsed since the start (0 on the first frame), for as
// long as t is below `duration`; the caller writes its final value afterwards. Frame time is scaled time.
engine::Coroutine CountOver(float duration, std::function<void(float)> step);

}  // namespace Tolvane::UI
