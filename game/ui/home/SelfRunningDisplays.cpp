// The frame behaviour of the self-running display components.
#include "game/ui/home/SelfRunningDisplays.h"

#include "engine/core/ColorMath.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ui/home/AutoScaleLoop.h"

namespace Tolvane::UI {

// Three independent per-frame effects: two derive their state from the clock, while the text blink
// accumulates frame time and steps through a list. Each does nothing while its target reference is
// empty.
void AutoAnimateColor::Update() {
    if (!img) return;
    img->setColor(engine::ColorMath::Lerp(colors[0], colors[1], EvaluateLooped(curve, engine::Time::realtimeSinceStartup() * speed)));
}

void AutoBlinkTxtColor::Start() { Apply(); }

void AutoBlinkTxtColor::Update() {
    t += engine::Time::deltaTime();
    if (t <= interval || colors.empty()) return;
    // Keeps the remainder so the rhythm doesn't drift: with 0.5 s, a time of 0.52 leaves 0.02. At
    // most one colour step happens per frame.
    t -= interval;
    currentColorIndex = (currentColorIndex + 1) % static_cast<int>(colors.size());
    Apply();
}

void AutoBlinkTxtColor::Apply() {
    if (!text || colors.empty()) return;
    // The index is a public field, so an out-of-range value restarts at the first colour.
    if (currentColorIndex < 0 || currentColorIndex >= static_cast<int>(colors.size())) currentColorIndex = 0;
    text->setColor(colors[static_cast<size_t>(currentColorIndex)]);
}

void RawImgScroll::Update() {
    if (!_img) return;
    engine::Rect uv = _img->uvRect();
    const float now = engine::Time::unscaledTime();
    uv.x = now * scroolSpeedX;
    uv.y = now * scroolSpeedY;
    _img->setUvRect(uv);
}

}  // namespace Tolvane::UI
