// The popup after a lost run: revive at once by rewarded video (the run continues where it ended, put back
// by the listeners of onRetry), or, after a delay, give up: the level's coins are credited and the same
// level starts again behind a screen fade. Opened by the game panel.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/async/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/levels/EditorValues.h"
#include "game/ui/AClosablePopup.h"
#include "game/ui/RewardedVideoEvent.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvane::UI {

class PushButton;

class LosePopup : public AClosablePopup, public engine::AnimationEventReceiver {
public:
    // Raised when a revive was granted, just before the popup closes. Listeners put the run back: the
    // level (the character revived in place), the arena, the game panel, the light and the water.
    static inline engine::Event<> onRetry;

    bool CanClick() const;
    void SetCanClick(bool value);

    // End of the appearance clip: the buttons come in; giving up is offered loseItBtnDelay s later.
    void OnAnimShowFinishedAE();
    // Revive: clicks blocked while the rewarded video runs; given back when none can be shown.
    void OnRetryButtonClicked();
    void RetryRV(RewardedVideoEvent adEvent);
    // Give up: the coins credited, the count-down, then the same level again.
    void OnCloseButtonPressed() override;
    // One-shot listener of FXManager::onFadeInFinishedAction: the main panel launches the level again.
    void OnFadeInReset();
    // The reaction picture, only with the emoji feature on.
    void PlayEmoji();

    bool OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;
    // Never closed by the back key or CloseActivePopup without force: that would leave the dead character
    // on screen with nothing to press.
    bool IsClosable() const override { return false; }

protected:
    void Awake() override;
    // The base popup's handling, then the coins text, clicks allowed, buttons hidden below, close button
    // hidden, the emoji.
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend struct Tolvane::EditorValues<LosePopup>;

    engine::Coroutine ShowButtonsCoroutine();
    engine::Coroutine RetryAfterDelay(float delay);
    engine::Coroutine CloseAfterDelayCoroutine(float delay);

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::RectTransform> m_buttonContainer;
    engine::Ref<engine::CanvasGroup> m_buttonContainerCG;
    engine::Ref<PushButton> m_retryButton;
    engine::Ref<engine::Text> m_baseCoinsText;
    engine::Ref<engine::GameObject> m_blockClickGO;
    engine::Ref<engine::Image> m_emoji;

    engine::Subscription m_retryClick;
    engine::Subscription m_fadeInReset;
    engine::SequenceHandle m_emojiSequence;
};

}  // namespace Tolvane::UI
