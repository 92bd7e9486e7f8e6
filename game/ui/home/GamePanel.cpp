// The game panel's reactions to the run: gauges, money display, size texts, the boss fight's bars and tap
// hint, and the popup that ends the run.
#include "game/ui/home/GamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boss/BossZone.h"
#include "game/boss/FXManager.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/ui/AUIManager.h"
#include "game/ui/home/LevelCycleGauges.h"
#include "game/ui/home/LevelMoneyCanvas.h"
#include "game/ui/home/MoneyTopCanvas.h"
#include "game/ui/home/ScreenLinks.h"
#include "game/ui/settings/RunPause.h"

namespace Tolvane::UI {

namespace {

// Turns gameplay events into what the player sees during a run. Awake subscribes the handlers and
// records where the two sliding groups rest; OnEnable slides them in and resets the money display
// and health bars, and Init resets the boss flag and gauges. Handlers mostly start tweens whose
// handles sit in members, so a new request can stop the one before it. Two flags carry the run's
// state between handlers: m_moneyCountShown after the first gem and m_bossOngoing from the boss
// on, and OnRetry reads both to decide what to bring back. OnLevelEnd closes the run by opening
// the popup that ChooseEndScreen picks.
constexpr float kSlideOffset = 200.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kTapFadeOutSeconds = 1.0f;
constexpr float kSizeTextSeconds = 1.0f;
constexpr float kPlusRise = 200.0f;
constexpr float kMinusFall = 100.0f;

// The tween's functions hold a Ref and test it on each call, because the group may be destroyed
// while the fade still runs; a plain reference would then dangle.
engine::TweenHandle FadeGroup(engine::CanvasGroup& group, float to, float seconds, engine::Ease ease) {
    engine::Ref<engine::CanvasGroup> target(group);
    return engine::Tweens::To([target] { return target ? target->alpha() : 0.0f; },
                              [target](float a) { if (target) target->setAlpha(a); }, to, seconds)
        .SetEase(ease)
        .SetLink(group.gameObject());
}

// The old tween is killed before its handle is overwritten. Without that, both tweens could go on
// writing the same property, and the slot could no longer stop the older one.
void Replace(engine::TweenHandle& slot, engine::TweenHandle tween) {
    slot.Kill();
    slot = std::move(tween);
}

}  // namespace

GamePanel::EndScreen GamePanel::ChooseEndScreen(bool win, int level, const GameDatas& datas) {
    if (!win) return {EndScreen::Kind::Lose};
    // Levels count from 0, so the reward is considered on levels 3, 7, 11 and so on.
    if (level % 4 != 3) return {EndScreen::Kind::Win};
    const std::vector<int> finishers = datas.GetUnlockableContentIndexes(UnlockableContentType::Finisher, ClaimType::Boss, true);
    // A catalogue without boss finishers has nothing to offer; the win popup still closes the run.
    if (finishers.empty()) return {EndScreen::Kind::Win};
    // With three finishers, level 3 gives 3 / 4 = 0 and takes the first entry, level 7 the second,
    // level 11 the third, and level 15 wraps back to the first. The empty check above also keeps
    // this modulo from dividing by zero.
    const int index = finishers[static_cast<size_t>((level / 4) % static_cast<int>(finishers.size()))];
    // There is no search for another locked finisher: if this turn's one is already owned, the run
    // ends with the plain win popup even when others are still locked.
    if (datas.IsContentUnlocked(UnlockableContentType::Finisher, index)) return {EndScreen::Kind::Win};
    return {EndScreen::Kind::ItemUnlock, index};
}

// The handlers capture this, so the subscriptions must end with the panel; OnDestroy resets them.
void GamePanel::Awake() {
    AUIPanel::Awake();
    m_levelEnd = GameManager::OnLevelEnd.Subscribe([this](bool win) { OnLevelEnd(win); });
    m_sizeChange = Player::onSizeChange.Subscribe([this](bool grew, engine::Vector2 at) { ChangePlayerSize(grew, at); });
    m_progress = Player::onPlayerProgress.Subscribe([this](float p) { OnPlayerProgress(p); });
    m_duelStart = Player::onBossDuelStart.Subscribe([this] { OnBossDuelStarted(); });
    m_bossDeath = BossZone::onBossDeath.Subscribe([this] { OnBossEnd(); });
    m_deathFromBoss = Player::onPlayerDeathFromBoss.Subscribe([this] { OnBossEnd(); });
    m_bossReached = Level::onBossReached.Subscribe([this](engine::Vector3 at, float v) { OnBossReached(at, v); });
    m_finisherContact = Player::onPlayerFinisherContact.Subscribe([this](float h) { OnBossFinisher(h); });
    m_retry = HomeLinks::SubscribeRetry([this] { OnRetry(); });
    m_playerHealth = Player::onPlayerHealthUpdate.Subscribe([this](float r) { OnPlayerHealthUpdate(r); });
    m_bossHealth = BossZone::onBossHealthUpdate.Subscribe([this](float r) { OnBossHealthUpdate(r); });
    m_gemCollected = Level::onGemCollected.Subscribe([this](uint64_t o, uint64_t n) { OnGemCollected(o, n); });
    // The rest heights must be read before the first SlideIn moves the groups. Read in the middle
    // of a slide, a shifted height would become the new resting place.
    if (m_topContainer) m_topContainerYPos = m_topContainer->anchoredPosition().y;
    if (m_bottomContainer) m_bottomContainerYPos = m_bottomContainer->anchoredPosition().y;
    if (FXManager* fx = FXManager::Instance(); fx && UIManager && UIManager->canvas()) fx->canvas = UIManager->canvas();
}

void GamePanel::OnDestroy() {
    // The list includes m_itemUnlockClosed, which OnLevelEnd fills rather than Awake. A new
    // subscription whose handler captures this belongs here too.
    for (engine::Subscription* s : {&m_levelEnd, &m_sizeChange, &m_progress, &m_duelStart, &m_bossDeath, &m_deathFromBoss,
                                    &m_bossReached, &m_finisherContact, &m_retry, &m_playerHealth, &m_bossHealth,
                                    &m_gemCollected, &m_itemUnlockClosed})
        s->Reset();
    AUIPanel::OnDestroy();
}

void GamePanel::OnDisable() {
    if (m_levelMoneyDisplay) m_levelMoneyDisplay->SetVisible(false);
}

void GamePanel::OnEnable() {
    if (UIManager) UIManager->HideTopCanvas<MoneyTopCanvas>();
    if (m_topContainer) SlideIn(*m_topContainer, m_topContainerYPos, kSlideOffset, m_slideTop);
    if (m_bottomContainer) SlideIn(*m_bottomContainer, m_bottomContainerYPos, -kSlideOffset, m_slideBottom);
    if (m_levelMoneyDisplay) m_levelMoneyDisplay->Init();
    if (m_moneyCG) m_moneyCG->setAlpha(0.0f);
    if (m_levelMoneyDisplay) m_levelMoneyDisplay->SetVisible(false);
    // Clearing the flag lets the first gem after this opening fade the money display in again.
    m_moneyCountShown = false;
    engine::Runtime& rt = runtime();
    if (rt.hasPlatform() && rt.platform().haptics) rt.platform().haptics->Pulse(engine::HapticType::Selection);
    // The fade is stopped before the alpha is set, since one still running would write over the
    // zero on its next step.
    m_healthBarsFade.Kill();
    if (m_healthBarsCG) {
        m_healthBarsCG->gameObject().SetActive(false);
        m_healthBarsCG->setAlpha(0.0f);
    }
}

// Starts from the recorded restY, not from the current height, so reopening the panel during a
// slide adds no drift. A top group resting at -50 is put at 150 and moves back to -50; the bottom
// group gets a negative offset and comes from below.
void GamePanel::SlideIn(engine::RectTransform& group, float restY, float offset, engine::TweenHandle& slot) {
    engine::Vector2 at = group.anchoredPosition();
    group.setAnchoredPosition(engine::Vector2(at.x, restY + offset));
    engine::Ref<engine::RectTransform> target(group);
    engine::TweenHandle tween =
        engine::Tweens::To([target] { return target ? target->anchoredPosition().y : 0.0f; },
                           [target](float y) {
                               // Only y is animated; x is read afresh at each step, so a
                               // horizontal change made meanwhile is kept.
                               if (target) target->setAnchoredPosition(engine::Vector2(target->anchoredPosition().x, y));
                           },
                           restY, kSlideSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetLink(group.gameObject());
    Replace(slot, tween);
}

bool GamePanel::OnBackAction() {
    if (RunPause* pause = GetComponent<RunPause>()) pause->Pause();
    return false;
}

void GamePanel::Init(int /*levelIndex*/) {
    // The hint goes off at once, without a fade, and clearing m_bossOngoing below makes a retry on
    // the road take the money branch of OnRetry instead of the duel one.
    if (m_tapTuto) m_tapTuto->SetActive(false);
    m_bossOngoing = false;
    SetGaugeFills();
}

// Leaves the current level's gauge empty; OnPlayerProgress fills that one during the run.
void GamePanel::SetGaugeFills() { LevelCycleGauges::Fill(m_levelProgressionGauges, ApplicationManager::datas().level()); }

void GamePanel::OnPlayerProgress(float progress) {
    const int n = static_cast<int>(m_levelProgressionGauges.size());
    if (n == 0) return;
    // With four gauges, level 6 gives 6 % 4 = 2, so the third gauge moves while the first two stay
    // full. The early return above keeps an empty list away from the modulo.
    if (const auto& gauge = m_levelProgressionGauges[static_cast<size_t>(ApplicationManager::datas().level() % n)])
        gauge->setFillAmount(progress);
}

// The counts are ignored because LevelMoneyCanvas has its own subscription to the same event; this
// handler only reveals the display, once per opening.
void GamePanel::OnGemCollected(uint64_t /*oldCount*/, uint64_t /*newCount*/) {
    if (m_moneyCountShown) return;   // the display counts by itself from here
    m_moneyCountShown = true;
    if (m_levelMoneyDisplay) m_levelMoneyDisplay->SetVisible(true);
    if (m_moneyCG) Replace(m_moneyFade, FadeGroup(*m_moneyCG, 1.0f, kFadeSeconds, engine::Ease::OutQuad));
}

// Each call makes its own label, which rises or falls while fading and is then destroyed. The
// tween handles are not stored, so several labels can float at the same time.
void GamePanel::ChangePlayerSize(bool grew, engine::Vector2 screenPos) {
    const engine::TemplateRef& original = grew ? m_plusSizeTemplate : m_minusSizeTemplate;
    if (!original || !m_fxContainer) return;
    engine::GameObject& label = runtime().Instantiate(*original, &m_fxContainer->transform());
    auto& rect = engine::RectTransform::Require(label);
    rect.transform().setLocalRotation(engine::IdentityRotation());
    // The screen point seen from the container, then made relative to the label's anchor reference.
    engine::Vector2 local(0.0f);
    // If the point can't be converted, the label keeps the position it was created with and still
    // animates from there.
    if (m_fxContainer->ScreenPointToLocalPoint(screenPos, local)) {
        const engine::Rect parent = m_fxContainer->rect();
        // The anchored position counts from this reference point, not from the container's origin.
        // In a container 1000 wide with min x -500, centred anchors put the reference at 0 and a
        // local x of 120 stays 120; anchors at the left edge put it at -500 and the same point
        // becomes 620.
        const engine::Vector2 reference = rect.anchorMin() + (rect.anchorMax() - rect.anchorMin()) * rect.pivot();
        rect.setAnchoredPosition(local - (parent.min() + parent.size() * reference));
    }
    engine::Ref<engine::RectTransform> target(rect);
    // Taken after the label is placed, since the travel is relative: from y 50 a plus ends at 250
    // and a minus at -50.
    const float endY = rect.anchoredPosition().y + (grew ? kPlusRise : -kMinusFall);
    engine::Tweens::To([target] { return target ? target->anchoredPosition().y : 0.0f; },
                       [target](float y) {
                           if (target) target->setAnchoredPosition(engine::Vector2(target->anchoredPosition().x, y));
                       },
                       endY, kSizeTextSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetLink(label);
    engine::Text* text = label.GetComponentInChildren<engine::Text>();
    engine::Ref<engine::GameObject> labelRef(label);
    if (!text) {
        // Without a text there is no fade whose completion could remove the label, so the removal
        // is timed to the length of the movement.
        runtime().Destroy(label, kSizeTextSeconds);
        return;
    }
    engine::Ref<engine::Text> textRef(*text);
    engine::Tweens::To([textRef] { return textRef ? textRef->color().a : 0.0f; },
                       [textRef](float a) {
                           if (!textRef) return;
                           // The colour is read again at each step and only its alpha replaced,
                           // which keeps the label's red, green and blue.
                           engine::Color c = textRef->color();
                           c.a = a;
                           textRef->setColor(c);
                       },
                       0.0f, kSizeTextSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetLink(label)
        .OnComplete([labelRef] {
            // Uses the current runtime and a Ref instead of this, so the clean-up needs nothing
            // from the panel.
            if (labelRef) engine::Runtime::Current().Destroy(*labelRef);
        });
}

void GamePanel::OnBossReached(engine::Vector3 /*position*/, float /*value*/) {
    if (m_levelMoneyDisplay) m_levelMoneyDisplay->SetVisible(false);
    // Stays set until the next Init. OnBossEnd doesn't clear it, so a retry after a death in the
    // duel still brings back the bars and hint.
    m_bossOngoing = true;
}

void GamePanel::OnBossDuelStarted() { ShowHealthBarsAndTapHint(); }

void GamePanel::OnRetry() {
    if (m_bossOngoing) {
        ShowHealthBarsAndTapHint();
        return;
    }
    // A revive on the road: the level's end hid the money display, but the run goes on with its gems.
    if (m_moneyCountShown && m_levelMoneyDisplay) m_levelMoneyDisplay->SetVisible(true);
}

void GamePanel::ShowHealthBarsAndTapHint() {
    if (m_healthBarsCG) {
        // OnEnable or a finished fade in OnBossEnd may have switched the object off, and the fade
        // alone would not switch it on.
        m_healthBarsCG->gameObject().SetActive(true);
        Replace(m_healthBarsFade, FadeGroup(*m_healthBarsCG, 1.0f, kFadeSeconds, engine::Ease::OutQuad));
    }
    // Arms Update, which waits for the next touch to dismiss the hint.
    m_tapTutoActivated = true;
    if (m_tapTuto) m_tapTuto->SetActive(true);
    if (m_tapTutoCG) Replace(m_tapFade, FadeGroup(*m_tapTutoCG, 1.0f, kFadeSeconds, engine::Ease::OutQuad));
}

void GamePanel::Update() {
    if (!m_tapTutoActivated || !InputControllers::InputManager::touchDown()) return;
    // Disarmed on the first touch, so the quick taps that follow don't restart the fade again and
    // again.
    m_tapTutoActivated = false;
    FadeOutTapHint();
}

void GamePanel::FadeOutTapHint() {
    if (!m_tapTutoCG) {
        if (m_tapTuto) m_tapTuto->SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> hint = m_tapTuto;
    // InQuint follows the fifth power of time, so the hint stays readable at first: halfway
    // through the second only about 3 percent of the fade is done. The object is switched off only
    // on completion.
    Replace(m_tapFade, FadeGroup(*m_tapTutoCG, 0.0f, kTapFadeOutSeconds, engine::Ease::InQuint).OnComplete([hint] {
        if (hint) hint->SetActive(false);
    }));
}

// The late bar trails the fast one, so the health just lost stays visible for a moment. For a drop
// from 1.0 to 0.6, after 0.1 seconds the fast bar is at 0.6 while the late one, at a ninth of its
// way, still shows about 0.96.
void GamePanel::TweenBars(engine::Ref<engine::Image>& fast, engine::Ref<engine::Image>& late, engine::TweenHandle& fastTween,
                          engine::TweenHandle& lateTween, float ratio) {
    // Reads bar->gameObject() without a test, so it may be called only for a bar that exists; the
    // two checks below see to that.
    const auto fill = [ratio](engine::Ref<engine::Image> bar, float seconds, engine::Ease ease) {
        return engine::Tweens::To([bar] { return bar ? bar->fillAmount() : 0.0f; },
                                  [bar](float f) { if (bar) bar->setFillAmount(f); }, ratio, seconds)
            .SetEase(ease)
            .SetLink(bar->gameObject());
    };
    if (fast) Replace(fastTween, fill(fast, 0.1f, engine::Ease::OutSine));
    if (late) Replace(lateTween, fill(late, 0.3f, engine::Ease::InQuad));
}

void GamePanel::OnPlayerHealthUpdate(float ratio) {
    TweenBars(m_playerFillHealthBar, m_playerFillHealthBarLate, m_playerFast, m_playerLate, ratio);
}

void GamePanel::OnBossHealthUpdate(float ratio) {
    TweenBars(m_bossFillHealthBar, m_bossFillHealthBarLate, m_bossFast, m_bossLate, ratio);
}

// Brings back the money display that OnBossReached hid.
void GamePanel::OnBossFinisher(float /*height*/) {
    if (m_levelMoneyDisplay) m_levelMoneyDisplay->SetVisible(true);
}

// Serves both endings of the duel, the boss's death and the player's.
void GamePanel::OnBossEnd() {
    if (m_healthBarsCG) {
        engine::Ref<engine::GameObject> bars(m_healthBarsCG->gameObject());
        Replace(m_healthBarsFade, FadeGroup(*m_healthBarsCG, 0.0f, kFadeSeconds, engine::Ease::OutQuad).OnComplete([bars] {
            if (bars) bars->SetActive(false);
        }));
    }
    // Disarmed before the fade, so a later touch can't start the same fade over.
    m_tapTutoActivated = false;
    FadeOutTapHint();
}

void GamePanel::OnLevelEnd(bool win) {
    if (m_tapTuto) m_tapTuto->SetActive(false);
    if (m_levelMoneyDisplay) m_levelMoneyDisplay->SetVisible(false);
    if (!UIManager) return;
    // OnLevelEnd comes before GameManager advances the level, so the saved level is the one just played.
    const EndScreen end = ChooseEndScreen(win, ApplicationManager::datas().level(), ApplicationManager::datas());
    switch (end.kind) {
    case EndScreen::Kind::Lose: HomeLinks::OpenLosePopup(*UIManager); return;
    case EndScreen::Kind::Win: HomeLinks::OpenWinPopup(*UIManager); return;
    case EndScreen::Kind::ItemUnlock: {
        engine::Ref<AUIManager> ui = UIManager;
        // On a reward level the win popup is opened from the callback, not here, so the two popups
        // don't open together. The subscription is kept in a member so that it outlives this call
        // and OnDestroy can reset it.
        m_itemUnlockClosed = HomeLinks::OpenItemUnlockPopup(*UIManager, ClaimType::Boss, UnlockableContentType::Finisher,
                                                            end.finisherIndex, [ui] {
                                                                if (ui) HomeLinks::OpenWinPopup(*ui);
                                                            });
        return;
    }
    }
}

}  // namespace Tolvane::UI
