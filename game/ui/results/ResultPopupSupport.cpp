// The result popups' shared pieces: click blocker, coin and multiplier texts, fades, slides and counts.
#include "game/ui/results/ResultPopupSupport.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/platform/Cultures.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MathHelper.h"

namespace Tolvane::UI {

// Holds the stateless helpers the result popups build on: the blocker's active flag read as an
// inverted "can click", number texts, tweens and a per-frame count. The popups keep the state, and
// a missing blocker means clicks are allowed.
bool BlockerAllowsClicks(const engine::Ref<engine::GameObject>& blocker) {
    const engine::GameObject* object = blocker.get();
    return !object || !object->activeSelf();
}

void SetBlockerAllowsClicks(const engine::Ref<engine::GameObject>& blocker, bool canClick) {
    if (engine::GameObject* object = blocker.get()) object->SetActive(!canClick);
}

std::string ShortCoins(uint64_t value) { return Helpers::MathHelper::ConvertToEngineeringNotation(value, 3, 3); }

std::string MultiplierText(float multiplier, const engine::CultureInfo* culture) {
    char buffer[64];
    // Rounds to one decimal: 16.42 gives "16.4", and a culture with a comma turns that into
    // "X16,4".
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(multiplier));
    std::string text = buffer;
    if (culture) {
        const size_t dot = text.find('.');
        if (dot != std::string::npos) text.replace(dot, 1, culture->decimalSeparator);
    }
    return "X" + text;
}

// The tween's functions hold a bare pointer to the group, so SetTarget is what ties the tween to
// the group's lifetime.
engine::TweenHandle FadeGroup(engine::CanvasGroup& group, float alpha, float duration) {
    engine::CanvasGroup* target = &group;
    return engine::Tweens::To([target] { return target->alpha(); }, [target](float a) { target->setAlpha(a); },
                              alpha, duration)
        .SetTarget(group);
}

engine::TweenHandle SlideAnchoredY(engine::RectTransform& rect, float y, float duration) {
    engine::RectTransform* target = &rect;
    return engine::Tweens::To([target] { return target->anchoredPosition().y; },
                              [target](float value) {
                                  // The position is read afresh at each step, so a change of x
                                  // made meanwhile is kept.
                                  engine::Vector2 at = target->anchoredPosition();
                                  at.y = value;
                                  target->setAnchoredPosition(at);
                              },
                              y, duration)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(rect);
}

// The step function is taken by value, so it lives in the coroutine across frames even when the
// caller passed a temporary.
engine::Coroutine CountOver(float duration, std::function<void(float)> step) {
    // With a duration of 0.75 and frames of 0.25 s, t is 0, 0.25 and 0.5, and the fractions sent
    // are 0, 1/3 and 2/3. A duration of zero or less runs no step, so the division below never
    // meets zero.
    for (float t = 0.0f; t < duration; t += engine::Time::deltaTime()) {
        step(t);
        CoinCount::onStep.Invoke(t / duration);
        co_await engine::NextFrame();
    }
}

}  // namespace Tolvane::UI
