// The panel shown during a run: the level progress gauges, the money collected (after the first gem), the
// floating plus and minus size texts, and in the boss fight the two health bars with a tap hint. At the
// end of the run it opens the win, lose or boss-finisher reward popup. It only listens to the gameplay's
// class-level events and never drives the game.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenHandle.h"
#include "game/levels/EditorValues.h"
#include "game/ui/AUIPanel.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace Tolvane {
class GameDatas;
}

namespace Tolvane::UI {

class LevelMoneyCanvas;

class GamePanel : public AUIPanel {
public:
    // Which popup ends a run. Every fourth level won (index mod 4 = 3) offers a finisher claimable from the
    // boss, cycling through them by (level ÷ 4); one already unlocked, or none in the catalogue, leaves the
    // plain win popup.
    struct EndScreen {
        enum class Kind : int32_t { Win = 0, Lose = 1, ItemUnlock = 2 };
        Kind kind = Kind::Win;
        int finisherIndex = -1;   // ItemUnlock only
        bool operator==(const EndScreen&) const = default;
    };
    static EndScreen ChooseEndScreen(bool win, int level, const GameDatas& datas);

    // Called right after the panel opens; the saved level is read instead of `levelIndex`.
    void Init(int levelIndex);
    // The back key pauses the run (RunPause, on the panel's object) and never leaves the panel.
    bool OnBackAction() override;

    // Handlers of the gameplay's events, subscribed for the panel's whole life.
    void OnLevelEnd(bool win);
    void ChangePlayerSize(bool grew, engine::Vector2 screenPos);
    void OnPlayerProgress(float progress);
    void OnBossDuelStarted();
    void OnBossEnd();
    void OnBossReached(engine::Vector3 position, float value);
    void OnBossFinisher(float height);
    // A revive: in the duel the bars and tap hint come back; on the road the money display does, once a
    // gem has shown it.
    void OnRetry();
    void OnPlayerHealthUpdate(float ratio);
    void OnBossHealthUpdate(float ratio);
    void OnGemCollected(uint64_t oldCount, uint64_t newCount);

    bool tapTutoActivated() const { return m_tapTutoActivated; }
    bool moneyCountShown() const { return m_moneyCountShown; }
    bool bossOngoing() const { return m_bossOngoing; }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Shown: the groups slide in, the money display starts at 0 and hidden, the health bars are hidden.
    void OnEnable() override;
    // Hidden (the run over, or given up from the pause): the run's money display goes with it.
    void OnDisable() override;
    // The first touch after the duel starts fades the tap hint.
    void Update() override;

private:
    friend struct EditorValues<GamePanel>;

    void ShowHealthBarsAndTapHint();
    void FadeOutTapHint();
    void SlideIn(engine::RectTransform& group, float restY, float offset, engine::TweenHandle& slot);
    void TweenBars(engine::Ref<engine::Image>& fast, engine::Ref<engine::Image>& late, engine::TweenHandle& fastTween,
                   engine::TweenHandle& lateTween, float ratio);
    void SetGaugeFills();

    engine::Ref<engine::RectTransform> m_topContainer;
    engine::Ref<engine::RectTransform> m_bottomContainer;
    engine::Ref<engine::RectTransform> m_fxContainer;
    engine::Ref<LevelMoneyCanvas> m_levelMoneyDisplay;
    engine::Ref<engine::CanvasGroup> m_moneyCG;
    engine::Ref<engine::CanvasGroup> m_healthBarsCG;
    engine::Ref<engine::Image> m_playerFillHealthBar;
    engine::Ref<engine::Image> m_bossFillHealthBar;
    engine::Ref<engine::Image> m_playerFillHealthBarLate;
    engine::Ref<engine::Image> m_bossFillHealthBarLate;
    engine::TemplateRef m_plusSizeTemplate;
    engine::TemplateRef m_minusSizeTemplate;
    engine::Ref<engine::CanvasGroup> m_tapTutoCG;
    engine::Ref<engine::GameObject> m_tapTuto;
    std::vector<engine::Ref<engine::Image>> m_levelProgressionGauges;
    float m_topContainerYPos = 0.0f;
    float m_bottomContainerYPos = 0.0f;
    bool m_tapTutoActivated = false;
    bool m_moneyCountShown = false;
    bool m_bossOngoing = false;

    // One running fade per group and one fill tween per bar: a newer request replaces the older, so a
    // fade-out finishing late never hides bars that a revive has just shown again.
    engine::TweenHandle m_slideTop, m_slideBottom, m_moneyFade, m_healthBarsFade, m_tapFade;
    engine::TweenHandle m_playerFast, m_playerLate, m_bossFast, m_bossLate;
    engine::Subscription m_levelEnd, m_sizeChange, m_progress, m_duelStart, m_bossDeath, m_deathFromBoss,
        m_bossReached, m_finisherContact, m_retry, m_playerHealth, m_bossHealth, m_gemCollected;
    engine::Subscription m_itemUnlockClosed;
};

}  // namespace Tolvane::UI
