// The popup after a won level: the level's coins, the finisher wall's multiplier, a count-up to the
// multiplied total, then collect (close button) or collect ×3 after a rewarded video; the coins are
// credited and the next level starts behind a screen fade. Opened by the game panel.
#pragma once

#include <cstdint>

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
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvane::UI {

class PushButton;

class WinPopup : public AClosablePopup, public engine::AnimationEventReceiver {
public:
    // True while the click blocker is inactive; the setter toggles it.
    bool CanClick() const;
    void SetCanClick(bool value);

    // Appearance clip events: the coin display has appeared ("Multi", and "Highscore" after a new high
    // score), then the multiplier has appeared (the count-up starts).
    void OnMoneyEarnAppearAE();
    void OnMultiplicatorAppearAE();

    // Collect the total: clicks blocked, the coins credited, the next level after the count-down.
    void OnCloseButtonPressed() override;
    // Collect ×3: clicks blocked while the rewarded video runs; given back when none can be shown.
    void OnCollectX3();
    // Rewarded: collect three times the total; Failed: the player may choose again.
    void CollectX3RV(RewardedVideoEvent adEvent);
    // One-shot listener of FXManager::onFadeInFinishedAction: interstitial, the main panel launches the
    // next level and becomes the root, the screen fades back.
    void OnFadeInLaunchNextLevel();

    bool OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;
    // Never closed by the back key or CloseActivePopup without force: that would skip the credit and leave
    // the ended run on screen.
    bool IsClosable() const override { return false; }

    // The reveal's pace, after the multiplier has appeared: the count-up, a pause, the ×3 amount counting in,
    // then clicks, then the plain collect. Kept short: the popup follows a finisher and a flight.
    static constexpr float kCountUpSeconds = 0.75f;
    static constexpr float kPauseSeconds = 0.3f;
    static constexpr float kX3CountSeconds = 0.5f;
    static constexpr float kClicksAfterSeconds = 0.3f;
    static constexpr float kPlainCollectAfterSeconds = 1.0f;

    // The amounts of the current showing (reset on every enable).
    float targetMultiplier() const { return m_targetMultiplier; }
    uint64_t baseCoinsAmount() const { return m_baseCoinsAmount; }
    uint64_t totalCoinsAmount() const { return m_totalCoinsAmount; }
    uint64_t totalCoinsX3Amount() const { return m_totalCoinsX3Amount; }

protected:
    void Awake() override;
    // The base popup's handling, then every visual reset, the amounts from the level, the texts, and the
    // money display shown.
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend struct Tolvane::EditorValues<WinPopup>;

    engine::Coroutine UpdateBaseCoinWithTargetMultiplierCR();
    engine::Coroutine ShowButtonsAndHideBaseMoneyCR();
    engine::Coroutine CollectCloseAfterDelayCoroutine(float delay, bool x3);
    void SetButtonText(PushButton* button, uint64_t amount);
    void StartButtonPunch();

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::CanvasGroup> m_baseCoinsDiplayCG;
    engine::Ref<engine::Text> m_baseCoinsText;
    engine::Ref<engine::CanvasGroup> m_multiplierCG;
    engine::Ref<engine::Text> m_multiplierText;
    engine::Ref<engine::Text> m_bigMultiplierText;
    engine::Ref<engine::CanvasGroup> m_buttonsCG;
    engine::Ref<engine::RectTransform> m_buttonsContainer;
    engine::Ref<PushButton> m_collectX3Button;
    engine::Ref<engine::GameObject> m_blockClickGO;
    float m_targetMultiplier = 0.0f;
    uint64_t m_baseCoinsAmount = 0;
    uint64_t m_totalCoinsAmount = 0;
    uint64_t m_totalCoinsX3Amount = 0;
    engine::TweenHandle m_buttonPunchScaleTweener;

    engine::Subscription m_collectX3Click;
    engine::Subscription m_fadeInLaunch;
};

}  // namespace Tolvane::UI
