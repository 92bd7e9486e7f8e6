// The game panel on a small main-scene manager that holds just the home screens: the popup chosen at the
// end of a run (and the boss finisher offered every fourth level), the cycle gauges, the money display
// after the first gem, the boss fight's bars and tap hint, and the floating size texts.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boss/BossZone.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/Player.h"
#include "game/ui/home/GamePanel.h"
#include "game/ui/home/LevelMoneyCanvas.h"
#include "game/ui/home/HomeScreensFixture.h"

namespace {

using Tolvane::ClaimType;
using Tolvane::UnlockableContentType;
using Tolvane::UI::GamePanel;
using Kind = GamePanel::EndScreen::Kind;

// Checks the panel mostly by invoking the static events of Level and Player, which stand in for a
// run, and then reading the widgets kept in screens. The tests that need the panel go through
// LaunchAndStart, BuildScreens and OpenGamePanel in that order; a saved level has to be set before
// the panel opens. The end screen choice is a static function of the result, the level and the
// saved data, so its tests build no screens. Waits are chosen to land inside or just past a fade,
// which makes their lengths part of what is checked.
class GamePanelTest : public home_test::HomeScreensTest {};

TEST_F(GamePanelTest, EveryFourthLevelWonOffersTheNextBossFinisherUnlessItIsAlreadyUnlocked) {
    LaunchAndStart();
    // The small catalogue's finishers claimable from the boss are 1 and 3.
    struct Case { bool win; int level; GamePanel::EndScreen expected; };
    // Levels count from zero, so 3, 7 and 11 are the fourth, eighth and twelfth. The offers take
    // turns through the claimable list: 3 gives finisher 1, 7 gives 3, and 11 wraps round to 1. A
    // loss on level 3 stays a loss, so the result is decided before the cycle.
    const Case cases[] = {
        {false, 3, {Kind::Lose}},          {true, 2, {Kind::Win}},           {true, 3, {Kind::ItemUnlock, 1}},
        {true, 7, {Kind::ItemUnlock, 3}},  {true, 11, {Kind::ItemUnlock, 1}}, {false, 0, {Kind::Lose}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GamePanel::ChooseEndScreen(c.win, c.level, datas()), c.expected) << "level " << c.level;

    ASSERT_TRUE(datas().UnlockContent(UnlockableContentType::Finisher, 1));
    // With finisher 1 owned, level 3 falls back to the plain win; the offer does not move on to
    // finisher 3.
    EXPECT_EQ(GamePanel::ChooseEndScreen(true, 3, datas()), GamePanel::EndScreen{Kind::Win});
}

TEST_F(GamePanelTest, ACatalogueWithoutBossFinishersEndsEveryWinOnTheWinPopup) {
    // Taken by reference and changed before the launch, so the application starts with a catalogue
    // in which no finisher can be claimed from the boss.
    for (auto& finisher : assets.unlockableFinishers) finisher.claimType = ClaimType::Shop;
    LaunchAndStart();
    EXPECT_EQ(GamePanel::ChooseEndScreen(true, 3, datas()), GamePanel::EndScreen{Kind::Win});
}

TEST_F(GamePanelTest, GaugesShowThePlaceInTheFourLevelCycleAndTheCurrentOneFollowsTheRun) {
    LaunchAndStart();
    // 6 % 4 = 2: two levels of the cycle are done, so gauges 0 and 1 are full and gauge 2 is the
    // one that follows the run. Init receives 0 in OpenGamePanel, so this place comes from the
    // saved level.
    datas().setLevel(6);
    BuildScreens();
    GamePanel& panel = OpenGamePanel();
    auto fills = [&] {
        std::vector<float> out;
        for (auto* gauge : screens.gauges) out.push_back(gauge->fillAmount());
        return out;
    };
    EXPECT_EQ(fills(), (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f}));
    Tolvane::Player::onPlayerProgress.Invoke(0.4f);
    EXPECT_EQ(fills(), (std::vector<float>{1.0f, 1.0f, 0.4f, 0.0f}));
    EXPECT_FALSE(panel.OnBackAction()) << "the back key does nothing during a run";
}

TEST_F(GamePanelTest, MoneyDisplayAppearsWithTheFirstGemOnlyAndHidesForTheBossUntilTheFinisher) {
    LaunchAndStart();
    BuildScreens();
    GamePanel& panel = OpenGamePanel();
    // A full second without a gem, so that a delayed or slow fade-in would show up as well.
    StepSeconds(1.0);
    EXPECT_FALSE(screens.levelMoney->Visible()) << "no gem, no money display";
    EXPECT_FLOAT_EQ(screens.moneyGroup->alpha(), 0.0f);
    EXPECT_FALSE(screens.moneyTop->Visible()) << "the home coin display leaves with the run";

    Tolvane::Level::onGemCollected.Invoke(0, 2);
    // Long enough for the fade-in to finish, hence the exact alpha of 1.
    StepSeconds(0.6);
    EXPECT_TRUE(panel.moneyCountShown());
    EXPECT_TRUE(screens.levelMoney->Visible());
    EXPECT_FLOAT_EQ(screens.moneyGroup->alpha(), 1.0f);

    // Reaching the boss hides the display and the finisher contact brings it back, both inside the
    // event call, with no frame needed.
    Tolvane::Level::onBossReached.Invoke(engine::Vector3(0.0f), 2.4f);
    EXPECT_TRUE(panel.bossOngoing());
    EXPECT_FALSE(screens.levelMoney->Visible());
    Tolvane::Player::onPlayerFinisherContact.Invoke(12.0f);
    EXPECT_TRUE(screens.levelMoney->Visible());
}

TEST_F(GamePanelTest, HealthBarsTrailAndARevivedDuelKeepsThemShownEvenIfAFadeOutWasUnderWay) {
    LaunchAndStart();
    BuildScreens();
    GamePanel& panel = OpenGamePanel();
    EXPECT_FALSE(screens.healthBars->gameObject().activeSelf());

    Tolvane::Level::onBossReached.Invoke(engine::Vector3(0.0f), 2.4f);
    Tolvane::Player::onBossDuelStart.Invoke();
    StepSeconds(0.6);
    EXPECT_TRUE(screens.healthBars->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(screens.healthBars->alpha(), 1.0f);

    // The player's bars are filled by hand to give the drop a known start of 1.
    screens.playerFast->setFillAmount(1.0f);
    screens.playerLate->setFillAmount(1.0f);
    Tolvane::Player::onPlayerHealthUpdate.Invoke(0.5f);
    // 9 frames in, the fast bar has arrived at 0.5 while the late one is still on its way; 12
    // frames later it has arrived too.
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(screens.playerFast->fillAmount(), 0.5f);
    EXPECT_GT(screens.playerLate->fillAmount(), 0.5f) << "the late bar trails";
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(screens.playerLate->fillAmount(), 0.5f);

    // Dying in the duel fades the bars out; a revive a moment later shows them again for good.
    Tolvane::Player::onPlayerDeathFromBoss.Invoke();
    // Stops part way into the fade-out, so OnRetry has to cancel a running fade.
    StepSeconds(0.2);
    panel.OnRetry();   // what LosePopup::onRetry calls
    // Waits well beyond the cancelled fade: if it were still alive it would have lowered the alpha
    // or switched the bars off by now.
    StepSeconds(1.0);
    EXPECT_TRUE(screens.healthBars->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(screens.healthBars->alpha(), 1.0f);
}

TEST_F(GamePanelTest, TapHintFadesOnlyOnTheFirstTouchAfterTheDuelStarts) {
    LaunchAndStart();
    BuildScreens();
    GamePanel& panel = OpenGamePanel();
    auto& input = runtime->GetOrAddSystem<engine::InputSystem>();
    // Press and release fall in separate frames, so an update sees the pointer down before it goes
    // up.
    auto tap = [&] {
        input.InjectPointerDown(0, engine::Vector2(500.0f, 500.0f));
        StepFrames(1);
        input.InjectPointerUp(0, engine::Vector2(500.0f, 500.0f));
        StepFrames(1);
    };
    EXPECT_FALSE(screens.tapHint->activeSelf());
    tap();   // before the duel: nothing to fade
    EXPECT_FALSE(panel.tapTutoActivated());

    Tolvane::Player::onBossDuelStart.Invoke();
    StepSeconds(0.6);
    EXPECT_TRUE(screens.tapHint->activeSelf());
    EXPECT_TRUE(panel.tapTutoActivated());
    tap();
    EXPECT_FALSE(panel.tapTutoActivated());
    // The flag drops with the tap, but the object stays active while it fades and is switched off
    // only at the end.
    StepSeconds(1.1);
    EXPECT_FALSE(screens.tapHint->activeSelf());
}

TEST_F(GamePanelTest, SizeTextsRiseOrSinkFromTheCharactersScreenPointAndGoAfterASecond) {
    LaunchAndStart();
    BuildScreens();
    OpenGamePanel();
    Tolvane::Player::onSizeChange.Invoke(true, engine::Vector2(540.0f, 960.0f));
    Tolvane::Player::onSizeChange.Invoke(false, engine::Vector2(540.0f, 960.0f));
    // Fatal on a wrong count, because both children are dereferenced next. They stand in the order
    // of the events: the rising text first, the sinking one second.
    ASSERT_EQ(screens.fx->transform().childCount(), 2);
    auto* plus = screens.fx->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    auto* minus = screens.fx->transform().GetChild(1)->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_NEAR(plus->anchoredPosition().y, 0.0f, 1.0f) << "the screen centre is the container's centre";
    StepSeconds(0.5);
    EXPECT_GT(plus->anchoredPosition().y, 100.0f);
    EXPECT_LT(minus->anchoredPosition().y, -50.0f);
    // 30 + 36 frames exceed the texts' one second. From here only the container is read, since
    // plus and minus may no longer exist.
    StepSeconds(0.6);
    EXPECT_EQ(screens.fx->transform().childCount(), 0);
}

}  // namespace
