// The feedback looks of one character or boss model: a light or dark flash ("_HighlightColor", "_Amount")
// and the body colour blend ("_Color") on the model renderer's material instances. Called by the character
// and the boss arena.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Renderer;
}

namespace Tolvane {

class PlayerEffect : public engine::Component {
public:
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* AMOUNT = "_Amount";
    static constexpr const char* HIGHLIGHT_COLOR = "_HighlightColor";

    // Pauses the running flash; flash colour from `color` (overrideColor) or the body colour: light = its
    // hue at saturation 0.22, value 1; dark = its hue and saturation at value 0.25. Rises from the current
    // strength to power in a quarter of m_highlightDuration, falls to 0 in the rest (InOutSine).
    void Highlight(bool positiv, const engine::Color& color, float power, bool overrideColor);
    // A light flash of the new colour and a 0.5 s OutSine blend of "_Color" to it.
    void ChangeColor(const engine::Color& color);

private:
    friend struct EditorValues<PlayerEffect>;

    engine::Ref<engine::Renderer> m_renderer;   // its first material is the reference for current values
    engine::AnimationCurve m_highlightCurve;    // editor value the code never reads
    float m_highlightDuration = 0.0f;           // editor, seconds for a whole flash
    engine::TweenHandle m_highlightTween;       // the rise or the fall running now
    engine::Color m_currentColor;               // the body colour being blended
};

}  // namespace Tolvane
