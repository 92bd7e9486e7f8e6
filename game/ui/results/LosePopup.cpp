// The lose popup: revive by rewarded video, or give up and play the level again behind a fade.
#include "game/ui/results/LosePopup.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boss/FXManager.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/results/HomeScreenLinks.h"
#include "game/ui/results/ResultPopupSupport.h"
#include "game/ui/EmojiPop.h"

namespace Tolvane::UI {

namespace {

// Runs the lose popup's two ways out. OnEnable sets the start state, and the end of the appearance
// clip brings in the buttons and, later, the close button. Retry goes through a rewarded video to
// onRetry, while giving up credits the run's coins, counts them down and relaunches the level once
// the screen has faded in. The coins shown and the coins credited both come from this function,
// which gives 0 without a level or with a negative count.
uint64_t LevelCoins() {
    const Level* level = GameManager::level();
    const int32_t gems = level ? level->gemCollectedCount() : 0;
    return gems > 0 ? static_cast<uint64_t>(gems) : 0u;
}

}  // namespace

bool LosePopup::CanClick() const { return BlockerAllowsClicks(m_blockClickGO); }
void LosePopup::SetCanClick(bool value) { SetBlockerAllowsClicks(m_blockClickGO, value); }

void LosePopup::Awake() {
    AClosablePopup::Awake();
    if (PushButton* retry = m_retryButton.get()) m_retryClick = retry->onClick.Subscribe([this] { OnRetryButtonClicked(); });
}

void LosePopup::OnDestroy() {
    m_retryClick.Reset();
    m_fadeInReset.Reset();
    AClosablePopup::OnDestroy();
}

void LosePopup::OnEnable() {
    AClosablePopup::OnEnable();
    if (engine::Text* coins = m_baseCoinsText.get()) coins->setText(std::to_string(LevelCoins()));
    SetCanClick(true);
    // Start state for ShowButtonsCoroutine: the row is transparent and sits at y -100, from where
    // it fades to 1 and slides to 0. Only y is changed; x keeps its laid-out value.
    if (engine::CanvasGroup* group = m_buttonContainerCG.get()) group->setAlpha(0.0f);
    if (engine::RectTransform* container = m_buttonContainer.get())
        container->setAnchoredPosition(engine::Vector2(container->anchoredPosition().x, -100.0f));
    if (PushButton* close = closeButton()) close->gameObject().SetActive(false);
    PlayEmoji();
}

bool LosePopup::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName != "OnAnimShowFinishedAE") return false;
    OnAnimShowFinishedAE();
    return true;
}

void LosePopup::PlayEmoji() {
    // Only the exact value 1 turns the emoji on.
    if (ApplicationManager::config().game.emojiModeActive != 1) return;
    engine::Image* emoji = m_emoji.get();
    if (!emoji) return;
    // A sequence left from an earlier opening is ended first, so two do not drive the same image.
    m_emojiSequence.Kill();
    m_emojiSequence = PlayEmojiPop(*emoji, 0.8f, 1.2f);
}

void LosePopup::OnAnimShowFinishedAE() { StartCoroutine(ShowButtonsCoroutine()); }

engine::Coroutine LosePopup::ShowButtonsCoroutine() {
    SetCanClick(true);
    if (engine::CanvasGroup* group = m_buttonContainerCG.get()) FadeGroup(*group, 1.0f, 0.3f);
    if (engine::RectTransform* container = m_buttonContainer.get()) SlideAnchoredY(*container, 0.0f, 0.3f);
    // The wait starts together with the fade and slide, so the delay is counted from the end of
    // the clip, not from the end of those tweens.
    co_await engine::Seconds(ApplicationManager::config().game.loseItBtnDelay);
    if (PushButton* close = closeButton()) close->gameObject().SetActive(true);
}

void LosePopup::OnRetryButtonClicked() {
    // Blocked before the request, so that a failure reported during the call can unblock the
    // clicks without being overridden afterwards.
    SetCanClick(false);
    auto* ui = UIManagerAs<MainSceneUIManager>();
    MainSceneManager* scene = ui ? ui->sceneManager() : nullptr;
    engine::Ref<LosePopup> self(this);
    const bool showing = scene && scene->ShowRewardedVideo([self](RewardedVideoEvent adEvent) {
        if (LosePopup* popup = self.get()) popup->RetryRV(adEvent);
    });
    // No video could be shown now and none will call back: the player must be able to choose again.
    if (!showing) SetCanClick(true);
}

void LosePopup::RetryRV(RewardedVideoEvent adEvent) {
    switch (adEvent) {
        case RewardedVideoEvent::Failed: SetCanClick(true); break;
        // Clicks stay blocked during this delay, since the revive is already granted.
        case RewardedVideoEvent::Rewarded: StartCoroutine(RetryAfterDelay(0.75f)); break;
        default: break;
    }
}

engine::Coroutine LosePopup::RetryAfterDelay(float delay) {
    if (engine::Animator* animator = m_animator.get()) animator->SetTrigger("Hide");
    if (engine::CanvasGroup* group = m_buttonContainerCG.get()) FadeGroup(*group, 0.0f, 0.3f);
    // With the 0.75 s passed in, the 0.3 s button fade is over before the run resumes.
    co_await engine::Seconds(delay);
    onRetry.Invoke();
    Close();
}

void LosePopup::OnCloseButtonPressed() {
    SetCanClick(false);
    StartCoroutine(CloseAfterDelayCoroutine(0.75f));
}

engine::Coroutine LosePopup::CloseAfterDelayCoroutine(float delay) {
    // Read once, so the amount credited and the amount counted down are the same. The credit comes
    // before the animation, which only changes the text.
    const uint64_t coins = LevelCoins();
    ApplicationManager::AddSoftCurrency(coins);   // no multiplier on a lost level
    const double total = static_cast<double>(coins);
    co_await CountOver(delay, [this, total, delay](float t) {
        // Falls linearly and rounds down: with 40 coins and a delay of 0.75 s, t = 0 shows 40 and
        // t = 0.375 shows 20.
        const double shown = std::floor((1.0 - static_cast<double>(t) / delay) * total);
        if (engine::Text* text = m_baseCoinsText.get()) text->setText(std::to_string(static_cast<uint64_t>(shown)));
    });
    // CountOver stops before t reaches the delay, so its last step may still show a few coins; the
    // zero has to be written here.
    if (engine::Text* text = m_baseCoinsText.get()) text->setText("0");
    if (engine::CanvasGroup* group = m_buttonContainerCG.get()) FadeGroup(*group, 0.0f, 0.5f);
    co_await engine::Seconds(0.5f);

    Close();
    if (FXManager* fx = FXManager::Instance()) {
        // Subscribed before FadeIn starts, so its end cannot be missed. The popup object has to
        // outlast Close until then, because OnDestroy drops this subscription.
        m_fadeInReset = FXManager::onFadeInFinishedAction.Subscribe([this] { OnFadeInReset(); });
        fx->FadeIn();
    } else {
        OnFadeInReset();   // nothing to fade behind: go on at once
    }
}

void LosePopup::OnFadeInReset() {
    // Dropped first, so later fades by anyone else do not launch the level again. The panel is
    // then changed before FadeOut uncovers the screen.
    m_fadeInReset.Reset();
    if (auto* ui = UIManagerAs<MainSceneUIManager>()) LaunchLevelOnMainPanel(*ui);
    if (FXManager* fx = FXManager::Instance()) fx->FadeOut();
}

}  // namespace Tolvane::UI
