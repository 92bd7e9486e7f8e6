// The scene's screen effects: the full-screen fade between levels, the emoji reactions of the emoji feature
// and the horizontal new-high-score banner. One per scene; the popups, the boss, the character and gems call it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/tween/TweenHandle.h"
#include "game/levels/EditorValues.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace Tolvane {

class FXManager : public engine::Singleton<FXManager> {
public:
    static FXManager* Instance() { return instance(); }

    // One-shot: its listeners run when a fade-in completes, then it is cleared.
    static inline engine::Event<> onFadeInFinishedAction;
    // Its listeners run after every fade-out; never cleared.
    static inline engine::Event<> onFadeOutFinishedAction;

    engine::Ref<engine::Canvas> canvas;   // its scale factor converts screen pixels to canvas units

    // Shows the fade image and tweens it to the cover colour (fadeTransitionDuration, InQuad).
    void FadeIn();
    // Back to the uncovered colour (OutQuad), then hidden.
    void FadeOut();
    // Only with the emoji feature on and no emoji animating: 0 growth, 1 damage, 2 gem.
    void PlayEmoji(int mode);
    // The reward text crosses the screen on unscaled time while its background's height grows.
    void PlayRewardHorizontal(float duration);

protected:
    // Singleton's rule, then the fade image takes the uncovered colour and is hidden.
    void Awake() override;

private:
    friend struct EditorValues<FXManager>;

    engine::Ref<engine::Image> m_fadeImg;
    std::vector<engine::Color> m_fadeColors;    // [0] uncovered, [1] cover
    std::vector<std::string> m_emojibank;      // picture names: 0–2 growth, 3–4 damage, 5–6 gem
    engine::Ref<engine::Image> m_emojiImg;
    engine::SequenceHandle m_emojiSequence;
    engine::Ref<engine::Text> m_rewardText;
    engine::Ref<engine::Image> m_horizontalBackground;

public:
    engine::AnimationCurve horizontalMoveCurve;
    engine::AnimationCurve backgroundScaleCurve;
};

}  // namespace Tolvane
