// The home screen on a small main-scene manager: the level label, the upgrade offers (hidden before the
// first win, exactly one of each pair visible, redrawn by coin changes and upgrades), coin and advert
// upgrades through the real advert flow, and the shop button's click.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/PushButton.h"
#include "game/ui/home/MainPanel.h"
#include "game/ui/home/MoneyTopCanvas.h"
#include "game/ui/home/UpgradeButton.h"
#include "game/ui/home/HomeScreensFixture.h"

namespace {

using Tolvane::ApplicationManager;
using Tolvane::UpgradeType;
using Tolvane::UI::MainPanel;

// Compares what the home screen shows with the saved data and the configured prices, and clicks
// offers by calling them directly instead of through pointer input. Tests about the offers save a
// level above zero before the screens are built, because the upgrade row is hidden at level zero.
// Coins are first set to a known amount and then changed through ApplicationManager, the route
// whose changes redraw the offers. Prices are read from the configuration rather than written out,
// so the tests hold when a price is tuned.
class MainPanelTest : public home_test::HomeScreensTest {
protected:
    // Which of the kind's pair is shown: "coin", "ads" or "both"/"none" when the rule is broken.
    std::string Shown(UpgradeType kind) {
        // Asks for visibility in the whole hierarchy, so a hidden upgrade row also gives "none".
        const bool coin = screens.Offer(kind, false).button()->gameObject().activeInHierarchy();
        const bool ads = screens.Offer(kind, true).button()->gameObject().activeInHierarchy();
        return coin && ads ? "both" : coin ? "coin" : ads ? "ads" : "none";
    }
    // The cost of the kind's next upgrade at its present level. It changes once an upgrade is
    // bought, so the price to be paid has to be read beforehand.
    uint64_t Price(UpgradeType kind) { return ApplicationManager::config().GetUpgradeTotalCost(kind); }
};

TEST_F(MainPanelTest, LaunchLabelsTheSavedLevelShowsTheCoinDisplayAndHidesUpgradesBeforeTheFirstWin) {
    LaunchAndStart();
    BuildScreens();
    MainPanel& panel = OpenMainPanel();
    // With no level to load, the call still writes the label. The saved level counts from zero and
    // the label from one: 0 reads Level 1, and 4 reads Level 5 below.
    panel.LauchLevel();
    EXPECT_EQ(screens.levelText->text(), "Level 1");
    EXPECT_EQ(panel.currentLevelIndex(), 0);
    EXPECT_TRUE(screens.moneyTop->Visible());
    EXPECT_FALSE(screens.upgrades->activeSelf()) << "no upgrades on a fresh install";
    EXPECT_TRUE(LogContains("MainPanel - the level catalogue holds no level")) << "nothing to load here, and it says so";

    datas().setLevel(4);
    ReopenMainPanel();
    panel.LauchLevel();
    EXPECT_EQ(screens.levelText->text(), "Level 5");
    EXPECT_TRUE(screens.upgrades->activeSelf());
}

TEST_F(MainPanelTest, OneOfEachPairIsShownAndACoinChangeSwapsThemAtOnce) {
    LaunchAndStart();
    datas().setLevel(1);
    BuildScreens();
    OpenMainPanel();
    StepFrames(1);
    const uint64_t price = Price(UpgradeType::END_PUNCH);
    // Keeps price - 1 above zero, so that the first addition is a real change; a price of 0 would
    // wrap round in the unsigned subtraction.
    ASSERT_GT(price, 1u);
    datas().setSoftCurrency(0);
    ApplicationManager::AddSoftCurrency(price - 1);
    EXPECT_EQ(Shown(UpgradeType::END_PUNCH), "ads");
    // Reaches the price exactly, which must already be enough. No frame is stepped, so the swap
    // happens inside the call.
    ApplicationManager::AddSoftCurrency(1);
    EXPECT_EQ(Shown(UpgradeType::END_PUNCH), "coin");
    // An upgrade level of 0 is captioned LEVEL 1, one ahead of the saved number.
    EXPECT_EQ(screens.Offer(UpgradeType::END_PUNCH, false).button()->text(), "LEVEL 1");
    EXPECT_EQ(screens.costText(UpgradeType::END_PUNCH)->text(),
              Tolvane::Helpers::MathHelper::ConvertToEngineeringNotation(price, 3, 3));
}

TEST_F(MainPanelTest, ACoinUpgradeRaisesTheLevelTakesThePriceAndRedrawsBothKinds) {
    LaunchAndStart();
    datas().setLevel(1);
    BuildScreens();
    OpenMainPanel();
    StepFrames(1);
    const uint64_t punch = Price(UpgradeType::END_PUNCH);
    datas().setSoftCurrency(0);
    // Just enough for one upgrade of each kind: after the punch is paid, exactly the other price
    // is left, and that offer must still show its coin version.
    ApplicationManager::AddSoftCurrency(punch + Price(UpgradeType::EARNINGS_MULTIPLIER));
    int upgrades = 0;
    // The counter is declared before the subscription that captures it by reference, so it
    // outlives the listener.
    engine::Subscription heard = MainPanel::onUpgradeDone.Subscribe([&] { ++upgrades; });

    screens.Offer(UpgradeType::END_PUNCH, false).button()->InvokeOnClick();
    EXPECT_EQ(datas().GetUpgradeLevel(UpgradeType::END_PUNCH), 1);
    EXPECT_EQ(datas().softCurrency(), Price(UpgradeType::EARNINGS_MULTIPLIER));
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(screens.Offer(UpgradeType::END_PUNCH, false).button()->text(), "LEVEL 2");
    EXPECT_EQ(screens.costText(UpgradeType::END_PUNCH)->text(),
              Tolvane::Helpers::MathHelper::ConvertToEngineeringNotation(Price(UpgradeType::END_PUNCH), 3, 3));
    EXPECT_EQ(Shown(UpgradeType::EARNINGS_MULTIPLIER), "coin") << "the other kind was re-read as well";

    // Short of coins: the click changes nothing.
    datas().setSoftCurrency(0);
    // Invoked directly, whichever version is on show, so the price has to be checked again at the
    // click itself.
    screens.Offer(UpgradeType::END_PUNCH, false).button()->InvokeOnClick();
    EXPECT_EQ(datas().GetUpgradeLevel(UpgradeType::END_PUNCH), 1);
    EXPECT_EQ(upgrades, 1);
}

TEST_F(MainPanelTest, AnAdvertUpgradeIsGrantedOnlyWhenTheVideoRewardsAndIsWrittenSoon) {
    struct Case { engine::AdsMode mode; int levelsGained; };
    for (const Case c : {Case{engine::AdsMode::Always, 1}, Case{engine::AdsMode::Fail, 0}}) {
        SCOPED_TRACE(c.mode == engine::AdsMode::Always ? "rewarded" : "failed");
        // Ends the application left by the previous pass. The advert mode and the enable flag are
        // set before the next launch, which starts from them.
        Stop();
        ads = c.mode;
        config.application.enableAds = true;
        LaunchAndStart();
        datas().setLevel(1);
        BuildScreens();
        MainPanel& panel = OpenMainPanel();
        StepSeconds(1.5);   // the availability poll has seen the advert kit
        auto& offer = screens.Offer(UpgradeType::EARNINGS_MULTIPLIER, true);
        const int before = datas().GetUpgradeLevel(UpgradeType::EARNINGS_MULTIPLIER);
        // Shows the video and grants nothing yet; the panel remembers the offer until the result
        // arrives, so that it knows what to upgrade.
        offer.OnClick();
        EXPECT_EQ(panel.adsUpgradeButtonClicked(), &offer);
        FinishAdvert();
        EXPECT_EQ(panel.adsUpgradeButtonClicked(), nullptr) << "forgotten in every case";
        EXPECT_EQ(datas().GetUpgradeLevel(UpgradeType::EARNINGS_MULTIPLIER), before + c.levelsGained);
        // A positive time means that a save is pending. It is checked just for the rewarded case,
        // as a failed video has changed nothing to write.
        if (c.levelsGained > 0) {
            EXPECT_GT(ApplicationManager::timeBeforeSave(), 0.0f);
        }
        // Drops pointers into a runtime that the next pass stops, and empties the gauge list that
        // the next build appends to.
        screens = {};
    }
}

}  // namespace
