// The win popup: reveal, count-up, the two ways to collect, and the next level behind a fade.
#include "game/ui/results/WinPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/PunchTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boss/FXManager.h"
#include "game/core/ApplicationManager.h"
#include "game/core/CoinMath.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/results/HomeScreenLinks.h"
#include "game/ui/results/ResultPopupSupport.h"

namespace Tolvane::UI {

namespace {

// Plays the won level's coin reveal, takes the player's choice of how to collect, and moves on to
// the next level. OnEnable resets the visuals and reads the amounts; the animation events then set
// the animator's triggers and start the count-up coroutine, which in turn starts the one that
// brings in the buttons. Both ways to collect end in CollectCloseAfterDelayCoroutine, which pays,
// counts the pressed button down, closes the popup and hands over to OnFadeInLaunchNextLevel. The
// click blocker spans these steps: on in OnEnable, off once the buttons are in, on again when a
// choice is made.
const engine::Color kGreyMultiplier(0.62f, 0.62f, 0.66f, 1.0f);

// The level's coins and multiplier as they stand now; none without a level.
struct LevelResult {
    uint64_t base = 0;
    float multiplier = 0.0f;
};

LevelResult ReadLevelResult() {
    const Level* level = GameManager::level();
    if (!level) return {};
    // A negative count is taken as 0: cast straight to uint64_t it would wrap to a huge reward.
    const int32_t gems = level->gemCollectedCount();
    return {gems > 0 ? static_cast<uint64_t>(gems) : 0u, level->climaxLevel()};
}

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
    if (engine::CanvasGroup* g = group.get()) g->setAlpha(alpha);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->setText(text);
}

void SetShown(PushButton* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

bool WinPopup::CanClick() const { return BlockerAllowsClicks(m_blockClickGO); }
void WinPopup::SetCanClick(bool value) { SetBlockerAllowsClicks(m_blockClickGO, value); }

void WinPopup::Awake() {
    AClosablePopup::Awake();
    if (PushButton* x3 = m_collectX3Button.get()) m_collectX3Click = x3->onClick.Subscribe([this] { OnCollectX3(); });
}

void WinPopup::OnDestroy() {
    // Both handlers capture a bare `this`, so they must be dropped before the popup goes away.
    m_collectX3Click.Reset();
    m_fadeInLaunch.Reset();
    AClosablePopup::OnDestroy();
}

void WinPopup::OnEnable() {
    AClosablePopup::OnEnable();

    // Blocked before anything else is reset, and given back only near the end of
    // ShowButtonsAndHideBaseMoneyCR, so no press lands while the amounts are still counting.
    SetCanClick(false);
    SetAlpha(m_baseCoinsDiplayCG, 1.0f);
    SetAlpha(m_multiplierCG, 1.0f);
    if (PushButton* close = closeButton()) close->setText("0");
    if (PushButton* x3 = m_collectX3Button.get()) x3->setText("0");
    if (engine::Text* multiplier = m_multiplierText.get()) multiplier->setColor(kGreyMultiplier);
    SetAlpha(m_buttonsCG, 0.0f);
    SetShown(closeButton(), false);
    // Only y is changed: the buttons wait at -100 until SlideAnchoredY brings them up to 0.
    if (engine::RectTransform* container = m_buttonsContainer.get())
        container->setAnchoredPosition(engine::Vector2(container->anchoredPosition().x, -100.0f));
    // Paused before the scale is reset: a punch left over from an earlier showing could stop the
    // button at an odd size or go on writing over the 1.
    m_buttonPunchScaleTweener.Pause();
    if (PushButton* x3 = m_collectX3Button.get()) x3->transform().setLocalScale(engine::Vector3(1.0f));

    const LevelResult result = ReadLevelResult();
    // Stored as the part above 1 and added back wherever the full factor is needed: 2.5 is kept as
    // 1.5. Without a level the factor is 0, so -1 is kept.
    m_targetMultiplier = result.multiplier - 1.0f;
    m_baseCoinsAmount = result.base;
    m_totalCoinsAmount = WinCoins(m_targetMultiplier + 1.0f, m_baseCoinsAmount);
    m_totalCoinsX3Amount = SaturatingMultiply(m_totalCoinsAmount, 3);

    SetText(m_baseCoinsText, ShortCoins(m_baseCoinsAmount));
    const std::string multiplierText = MultiplierText(m_targetMultiplier + 1.0f, ApplicationManager::currentCulture);
    SetText(m_multiplierText, multiplierText);
    SetText(m_bigMultiplierText, multiplierText);

    if (AUIManager* manager = UIManager.get()) ShowMoneyDisplay(*manager);
}

// Maps the clip's event names to the two reveal steps and returns true only for those; a renamed
// event in the clip would stop the reveal at that step.
bool WinPopup::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName == "OnMoneyEarnAppearAE") {
        OnMoneyEarnAppearAE();
        return true;
    }
    if (animationEvent.functionName == "OnMultiplicatorAppearAE") {
        OnMultiplicatorAppearAE();
        return true;
    }
    return false;
}

void WinPopup::OnMoneyEarnAppearAE() {
    engine::Animator* animator = m_animator.get();
    if (!animator) return;
    animator->SetTrigger("Multi");
    const GameManager* game = GameManager::instance();
    // Set in addition to "Multi", not instead of it.
    if (game && game->newHighscore()) animator->SetTrigger("Highscore");
}

void WinPopup::OnMultiplicatorAppearAE() { StartCoroutine(UpdateBaseCoinWithTargetMultiplierCR()); }

engine::Coroutine WinPopup::UpdateBaseCoinWithTargetMultiplierCR() {
    const double base = static_cast<double>(m_baseCoinsAmount);
    // Worked out in double, so a total below the base gives a negative gain and the display counts
    // down instead of wrapping. With base 100 and total 250 the gain is 150, and halfway through,
    // at 0.375 s, the text shows 175.
    const double gain = static_cast<double>(m_totalCoinsAmount) - base;
    co_await CountOver(kCountUpSeconds, [this, base, gain](float t) {
        const double shown = std::floor(static_cast<double>(t) / kCountUpSeconds * gain + base);
        SetText(m_baseCoinsText, ShortCoins(CoinsFromReal(shown)));
    });
    // The end value is written from the integer itself, so neither the last step of the count nor
    // rounding in double can leave another figure on screen.
    SetText(m_baseCoinsText, ShortCoins(m_totalCoinsAmount));
    StartCoroutine(ShowButtonsAndHideBaseMoneyCR());
}

engine::Coroutine WinPopup::ShowButtonsAndHideBaseMoneyCR() {
    co_await engine::Seconds(kPauseSeconds);

    // These three run side by side and are not awaited; the ×3 count starts in the same step.
    if (engine::CanvasGroup* multiplier = m_multiplierCG.get()) FadeGroup(*multiplier, 0.0f, 0.5f);
    if (engine::RectTransform* container = m_buttonsContainer.get()) SlideAnchoredY(*container, 0.0f, 0.3f);
    if (engine::CanvasGroup* buttons = m_buttonsCG.get()) FadeGroup(*buttons, 1.0f, 0.3f);

    const double x3Total = static_cast<double>(m_totalCoinsX3Amount);
    co_await CountOver(kX3CountSeconds, [this, x3Total](float t) {
        // Counts from 0, not from the plain total: for 750 it shows 375 after 0.25 s.
        const double shown = std::floor(static_cast<double>(t) * x3Total / kX3CountSeconds);
        SetButtonText(m_collectX3Button.get(), CoinsFromReal(shown));
    });

    // The coin display stays, showing the total: faded out, it left an empty well above the buttons.
    SetButtonText(closeButton(), m_totalCoinsAmount);
    SetButtonText(m_collectX3Button.get(), m_totalCoinsX3Amount);
    StartButtonPunch();

    // Counted from the multiplier's appearance, clicks open after about 0.75 + 0.3 + 0.5 + 0.3 =
    // 1.85 s, and the plain collect shows a second later, at about 2.85 s. Until then ×3 is the
    // only one of the two on offer.
    co_await engine::Seconds(kClicksAfterSeconds);
    SetCanClick(true);
    co_await engine::Seconds(kPlainCollectAfterSeconds);
    SetShown(closeButton(), true);
}

void WinPopup::StartButtonPunch() {
    // Stops the earlier tween first, so that two punches never drive the same scale.
    m_buttonPunchScaleTweener.Pause();
    PushButton* x3 = m_collectX3Button.get();
    if (!x3) return;
    m_buttonPunchScaleTweener = engine::Tweens::PunchScale(x3->transform(), engine::Vector3(0.2f), 0.5f, 5, 0.5f);
}

void WinPopup::SetButtonText(PushButton* button, uint64_t amount) {
    if (button) button->setText(ShortCoins(amount));
}

void WinPopup::OnCloseButtonPressed() {
    SetCanClick(false);
    StartCoroutine(CollectCloseAfterDelayCoroutine(0.75f, false));
}

void WinPopup::OnCollectX3() {
    SetCanClick(false);
    auto* ui = UIManagerAs<MainSceneUIManager>();
    MainSceneManager* scene = ui ? ui->sceneManager() : nullptr;
    // The video's callback can come late, so it holds a Ref and checks it instead of capturing
    // `this`.
    engine::Ref<WinPopup> self(this);
    const bool showing = scene && scene->ShowRewardedVideo([self](RewardedVideoEvent adEvent) {
        if (WinPopup* popup = self.get()) popup->CollectX3RV(adEvent);
    });
    // No video could be shown now and none will call back: the player must be able to choose again.
    if (!showing) SetCanClick(true);
}

// Failed and Rewarded are the only events acted on; any other leaves the click blocker as it is.
void WinPopup::CollectX3RV(RewardedVideoEvent adEvent) {
    switch (adEvent) {
        case RewardedVideoEvent::Failed: SetCanClick(true); break;
        case RewardedVideoEvent::Rewarded: StartCoroutine(CollectCloseAfterDelayCoroutine(0.75f, true)); break;
        default: break;
    }
}

// Pays first and animates afterwards, so the credit does not depend on the count-down or the fade
// being reached.
engine::Coroutine WinPopup::CollectCloseAfterDelayCoroutine(float delay, bool x3) {
    const LevelResult result = ReadLevelResult();
    // Uses the same formula as OnEnable, but on values read from the level again, not on the
    // stored amounts.
    const uint64_t amount = SaturatingMultiply(WinCoins(result.multiplier, result.base), x3 ? 3u : 1u);
    // The win itself already credited the plain total (it is saved with the advanced level); only what the
    // choice adds on top of it is paid here, so no reward is paid twice.
    const Level* level = GameManager::level();
    // Capped at the amount, so the subtraction below cannot wrap. With a total of 250 already
    // credited, ×3 makes 750 and pays 500, while the plain collect pays nothing more.
    const uint64_t already = level ? std::min(level->winCoinsCredited(), amount) : 0;
    if (amount > already) ApplicationManager::AddSoftCurrency(amount - already);

    PushButton* pressed = x3 ? m_collectX3Button.get() : closeButton();
    const double total = static_cast<double>(amount);
    co_await CountOver(delay, [this, pressed, total, delay](float t) {
        // Runs from the full amount down to 0: 750 shows 375 when half the delay has passed.
        SetButtonText(pressed, CoinsFromReal((1.0 - static_cast<double>(t) / delay) * total));
    });
    if (pressed) pressed->setText("0");
    if (engine::CanvasGroup* buttons = m_buttonsCG.get()) FadeGroup(*buttons, 0.0f, 0.5f);
    co_await engine::Seconds(0.5f);

    Close();
    if (FXManager* fx = FXManager::Instance()) {
        // Subscribed before FadeIn() is called, so the end of the fade cannot be missed however
        // soon it comes.
        m_fadeInLaunch = FXManager::onFadeInFinishedAction.Subscribe([this] { OnFadeInLaunchNextLevel(); });
        fx->FadeIn();
    } else {
        OnFadeInLaunchNextLevel();   // nothing to fade behind: go on at once
    }
}

void WinPopup::OnFadeInLaunchNextLevel() {
    // Dropped first, so that a later fade elsewhere in the game does not launch a level again.
    m_fadeInLaunch.Reset();
    auto* ui = UIManagerAs<MainSceneUIManager>();
    if (MainSceneManager* scene = ui ? ui->sceneManager() : nullptr) scene->ShowInterstitial();
    if (ui) LaunchLevelOnMainPanel(*ui);
    // Runs even when there was no UI manager to launch with, so the screen does not stay covered.
    if (FXManager* fx = FXManager::Instance()) fx->FadeOut();
}

}  // namespace Tolvane::UI
