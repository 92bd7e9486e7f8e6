// The scene's screen effects: fades between levels, emoji reactions and the new-high-score banner.
#include "game/boss/FXManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationManager.h"
#include "game/ui/EmojiPop.h"

namespace Tolvane {

void FXManager::Awake() {
    Singleton::Awake();
    // A component that did not become the instance stops here and leaves the fade image untouched.
    // The base Awake has to run first, because the check reads its result.
    if (instance() != this) return;
    if (auto* fade = m_fadeImg.get()) {
        if (!m_fadeColors.empty()) fade->setColor(m_fadeColors[0]);
        fade->setEnabled(false);
    }
}

void FXManager::FadeIn() {
    engine::Image* fade = m_fadeImg.get();
    // Both colours are needed, since index 1 is the target. Without them no tween starts, so
    // onFadeInFinishedAction is not raised and its listeners stay subscribed.
    if (!fade || m_fadeColors.size() < 2) return;
    fade->setEnabled(true);
    engine::Tweens::To([fade] { return fade->color(); }, [fade](engine::Color c) { fade->setColor(c); },
                       m_fadeColors[1], ApplicationManager::config().game.fadeTransitionDuration)
        .SetEase(engine::Ease::InQuad)
        .SetTarget(*fade)
        .OnComplete([] {
            // One-shot: every listener subscribed before the fade ended runs once, later ones wait for the next.
            onFadeInFinishedAction.Invoke();
            // Clearing must come after Invoke; the other way round the listeners would be dropped
            // before they ran.
            onFadeInFinishedAction.Clear();
        });
}

void FXManager::FadeOut() {
    engine::Image* fade = m_fadeImg.get();
    // One colour is enough here, because the target is index 0.
    if (!fade || m_fadeColors.empty()) return;
    engine::Tweens::To([fade] { return fade->color(); }, [fade](engine::Color c) { fade->setColor(c); },
                       m_fadeColors[0], ApplicationManager::config().game.fadeTransitionDuration)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(*fade)
        .OnComplete([fade] {
            // The image is disabled before the event, so listeners already find the screen
            // uncovered.
            fade->setEnabled(false);
            onFadeOutFinishedAction.Invoke();
        });
}

void FXManager::PlayEmoji(int mode) {
    if (ApplicationManager::config().game.emojiModeActive != 1) return;
    if (m_emojiSequence.IsActive()) return;   // the previous reaction is still animating
    engine::Image* emoji = m_emojiImg.get();
    if (!emoji) return;
    // -1 means no range was chosen. Otherwise first is included and last is not: mode 1 sets 3 and
    // 5, so the pick is 3 or 4.
    int first = -1;
    int last = -1;
    switch (mode) {
        case 0: first = 0; last = 3; break;
        case 1: first = 3; last = 5; break;
        case 2: first = 5; last = 7; break;
        default: break;   // other modes keep the current picture
    }
    if (first >= 0) {
        const int pick = engine::Random::Range(first, last);
        // A bank too short for the pick keeps the current sprite, and the pop still plays.
        if (pick < static_cast<int>(m_emojibank.size())) emoji->setSprite(m_emojibank[static_cast<size_t>(pick)]);
    }
    // Keeping the handle is what lets the IsActive check above turn down a call made during this
    // animation.
    m_emojiSequence = UI::PlayEmojiPop(*emoji, 0.3f, 0.6f);
}

void FXManager::PlayRewardHorizontal(float duration) {
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Pixels divided by the canvas scale give canvas units: 1080 pixels at scale 2 make 540, so
    // the text runs from x = -540 to 540. A missing canvas or a scale of zero or less counts as 1,
    // which avoids dividing by zero.
    const float width = static_cast<float>(engine::Screen::width()) / (scale > 0.0f ? scale : 1.0f);
    if (engine::Text* text = m_rewardText.get()) {
        engine::GameObject& textObject = text->gameObject();
        textObject.SetActive(true);
        engine::Vector3 start = text->transform().localPosition();
        start.x = -width;
        text->transform().setLocalPosition(start);
        engine::Tweens::LocalMove(text->transform(), engine::Vector3(width, 0.0f, 0.0f), duration)
            .SetEase(horizontalMoveCurve)
            .SetUpdate(true)
            .OnComplete([&textObject] { textObject.SetActive(false); });
    }
    if (engine::Image* background = m_horizontalBackground.get()) {
        background->gameObject().SetActive(true);
        // The height is flattened to zero first so that ScaleY has something to grow from, even
        // when an earlier banner left it at full height.
        background->transform().setLocalScale(engine::Vector3(1.0f, 0.0f, 1.0f));
        engine::Tweens::ScaleY(background->transform(), 1.0f, duration).SetEase(backgroundScaleCurve).SetUpdate(true);
    }
}

}  // namespace Tolvane
