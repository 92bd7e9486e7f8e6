// The item buttons: what a tap does in each state, unlocking through an advert, and the accessory and
// advert-item rules this game settles.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Adverts.h"
#include "engine/platform/PlatformServices.h"
#include "tests/game/ui/shop/ShopFixture.h"

namespace shop_test {
namespace {

using Tolvane::ApplicationManager;

// Records what the item buttons announce while it lives. The subscriptions capture this, so an
// instance must stay where it was made; they are declared after the lists they fill, so they are
// also released first. Create it after opening the shop and choosing the tab, or their messages
// are counted as well.
struct Heard {
    std::vector<std::pair<UnlockableContentType, int>> equipped;
    int refreshes = 0;
    int scrolls = 0;
    std::vector<bool> canClick;
    engine::Subscription a = SkinBtn::onEquipUnlockableContentAction.Subscribe(
        [this](UnlockableContentType t, int i) { equipped.emplace_back(t, i); });
    engine::Subscription b = SkinBtn::UpdateAllBtnAction.Subscribe([this] { ++refreshes; });
    engine::Subscription c = SkinBtn::ScrollToItemAction.Subscribe([this](float) { ++scrolls; });
    engine::Subscription d = SkinBtn::SetCanClickAction.Subscribe([this](bool v) { canClick.push_back(v); });
};

TEST_F(ShopTest, ATapEquipsOwnedItemsOnly) {
    struct Case {
        const char* what;
        std::vector<int> owned;
        int tapped;
        int selectedAfter;
    };
    // Finishers: 0 Shop, 1 Boss, 2 Shop, 3 Boss; 0 is equipped.
    const Case cases[] = {
        {"the equipped item", {0, 2}, 0, 0},
        {"an owned item", {0, 2}, 2, 2},
        {"a locked boss item", {0, 2}, 1, 0},
        {"a locked shop item", {0}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stop();
        Start();
        // Set before the shop opens, so the buttons are built with this ownership.
        ApplicationManager::datas().setUnlockedFinishers(c.owned);
        Open();
        Heard heard;
        Item(c.tapped).InvokeOnClick();
        EXPECT_EQ(ApplicationManager::datas().selectedFinisher(), c.selectedAfter);
        // Item 0 is worn at the start, so a different selection afterwards means that the tap
        // equipped something. Tapping the worn item itself counts as no equip and announces
        // nothing.
        const bool equips = c.selectedAfter != 0;
        EXPECT_EQ(heard.equipped.size(), equips ? 1u : 0u);
        EXPECT_EQ(heard.refreshes, equips ? 1 : 0) << "only an equip attempt refreshes the buttons";
        EXPECT_EQ(heard.scrolls, equips ? 1 : 0);
        if (equips) {
            using Values = Tolvane::EditorValues<SkinBtn>;
            EXPECT_TRUE(Values::m_selector(Item(c.tapped))->activeSelf());
            // Both frames are checked, since marking the new item without clearing the old one
            // would leave two items looking worn.
            EXPECT_FALSE(Values::m_selector(Item(0))->activeSelf()) << "the frame moved";
        }
    }
}

TEST_F(ShopTest, AdvertItemUnlocksOnlyWithAWatchedVideo) {
    struct Case {
        engine::AdsMode ads;
        bool unlocked;
        std::vector<bool> canClick;   // as the button asked the panel
    };
    // The list is the exact order of requests. A watched video blocks twice, once for the advert
    // and once for the show, and the single true at the end still has to free the panel: requests
    // are not counted against each other.
    const Case cases[] = {
        {engine::AdsMode::Always, true, {false, false, true}},   // advert, unlock show, end of the show
        {engine::AdsMode::Fail, false, {false, true}},           // clicks come back, nothing unlocked
        {engine::AdsMode::Never, false, {}},                     // no advert: nothing is blocked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ads));
        Stop();
        // The mode has to be in place before Start launches the core with it.
        ads = c.ads;
        Start();
        Open();
        tabs[0]->InvokeOnClick();   // dances: 1 is the advert item
        StepFrames(2);
        // Made after the tab change, so only what the tap causes is recorded.
        Heard heard;
        Item(1).InvokeOnClick();
        StepSeconds(4.0f);   // a 2 s advert, then the 1.5 s show
        EXPECT_EQ(ApplicationManager::datas().IsContentUnlocked(UnlockableContentType::Danse, 1), c.unlocked);
        EXPECT_EQ(ApplicationManager::datas().selectedDance(), c.unlocked ? 1 : 0);
        EXPECT_EQ(heard.canClick, c.canClick);
        // However the advert went, the panel must end up accepting clicks.
        EXPECT_TRUE(shop->CanClick());
    }
}

TEST_F(ShopTest, AnAdvertWatchedAfterTheShopClosedStillUnlocksItsItem) {
    Start();
    Open();
    tabs[0]->InvokeOnClick();
    StepFrames(2);
    Heard heard;
    Item(1).InvokeOnClick();
    // The button that asked for the advert is destroyed here, so the reward cannot depend on it
    // still being there when the video ends.
    shop->gameObject().SetActive(false);   // backed out while the advert plays: the buttons are gone
    StepSeconds(2.5f);
    EXPECT_TRUE(ApplicationManager::datas().IsContentUnlocked(UnlockableContentType::Danse, 1));
    // Two entries instead of three: with no button left there is no show to block clicks for, but
    // the block set for the advert must still be lifted.
    EXPECT_EQ(heard.canClick, (std::vector<bool>{false, true}));
}

TEST_F(ShopTest, AnAdvertUnlockIsSavedAtOnceAndRepricesTheRandomUnlock) {
    // Inside the show or after the shop is left (the advert ends with no button to play it).
    for (const bool leaveDuringAdvert : {false, true}) {
        SCOPED_TRACE(leaveDuringAdvert ? "left during the advert" : "in the shop");
        Stop();
        Start();
        // Exactly the first price: enough with one dance owned, too little once the advert brings
        // the second and the price goes to 500.
        ApplicationManager::datas().setSoftCurrency(100);
        Open();
        tabs[0]->InvokeOnClick();   // dances: 0 owned, 1 by advert, 2 for sale
        StepFrames(2);
        ASSERT_EQ(random->text(), "100") << "one dance owned: the first price";
        // Earlier write requests are flushed first, so a later write can only come from the
        // unlock.
        StepSeconds(1.5f);   // whatever the launch asked to write is written
        Item(1).InvokeOnClick();
        if (leaveDuringAdvert) shop->gameObject().SetActive(false);
        StepSeconds(2.0f + 1.5f + 0.1f);   // the 2 s advert, the 1.5 s show: nothing but the unlock asked for a write
        if (!leaveDuringAdvert) {
            EXPECT_EQ(random->text(), "500") << "two dances owned: the classic price, shown at once";
            EXPECT_FALSE(Shown(random)) << "100 coins do not pay it";
            EXPECT_TRUE(Shown(freeMoney));
        }
        ASSERT_TRUE(std::filesystem::exists(SavePath())) << "nothing was written";
        // The file is read while the game is still running, so a save made only on shutdown would
        // not satisfy these checks.
        const nlohmann::json saved = SavedJson();
        EXPECT_EQ(saved["unlockedDances"], nlohmann::json::array({0, 1}));
        EXPECT_EQ(saved["selectedDance"], 1) << "equipped and kept";
    }
}

// A kit whose rewarded videos fail inside the call that asks for them.
class FailingAtOnceKit : public engine::IAdvertKit {
public:
    bool IsMediationInitialized() const override { return true; }
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsInterstitialReady() const override { return false; }
    // The result is delivered before the call returns, with no frame in between.
    void ShowInterstitial(std::string, std::function<void(engine::AdvertResult)> onDone) override {
        onDone(engine::AdvertResult::Failed);
    }
    // Reporting a video as ready lets the tap get as far as asking for one.
    bool IsRewardedVideoReady() const override { return true; }
    void ShowRewardedVideo(std::string, std::function<void(engine::AdvertResult)> onDone) override {
        // The caller hears of the failure while still inside its own request, so anything it does
        // after this call comes later than the result.
        onDone(engine::AdvertResult::Failed);
    }
    double SecondsSinceLastAdvert() const override { return -1.0; }
    // Nothing is ever pending, because each request is answered on the spot.
    void Update(double) override {}
};

TEST_F(ShopTest, AnAdvertFailingAtOnceLeavesClicksAllowed) {
    Start();
    // Replaces the kit after the launch, so the core starts as usual and only the taps below meet
    // the failing one.
    platform->adverts = std::make_unique<FailingAtOnceKit>();
    Open();
    tabs[0]->InvokeOnClick();
    StepFrames(2);
    Heard heard;
    Item(1).InvokeOnClick();
    StepFrames(1);
    // A block sent after the request returned would give true, then false, and leave the shop
    // locked with no further result to free it.
    EXPECT_EQ(heard.canClick, (std::vector<bool>{true}));
    EXPECT_TRUE(shop->CanClick());
    EXPECT_FALSE(ApplicationManager::datas().IsContentUnlocked(UnlockableContentType::Danse, 1));
}

TEST_F(ShopTest, LockedAdvertItemFollowsVideoAvailabilityButAnOwnedOneDoesNot) {
    // With this mode there is never a video to offer, so the locked advert item has nothing to
    // start.
    ads = engine::AdsMode::Never;
    Start();
    ApplicationManager::datas().setUnlockedAccessories({1});
    Open();
    tabs[2]->InvokeOnClick();   // accessories: 0 advert (locked), 1 shop (owned)
    StepFrames(2);
    EXPECT_FALSE(Item(0).isInteractable()) << "no video to watch";
    // The setter replaces the whole list, so item 1 is repeated. The button does not follow the
    // data by itself; UpdateBtnStatus makes it read the ownership again.
    ApplicationManager::datas().setUnlockedAccessories({1, 0});
    Item(0).UpdateBtnStatus();
    EXPECT_TRUE(Item(0).isInteractable()) << "owned: wearable without an advert";
}

TEST_F(ShopTest, AnAccessoryIsStoredWhenWornAndNeverMarkedWhileLocked) {
    Start();
    Open();
    tabs[2]->InvokeOnClick();
    StepFrames(2);
    using Values = Tolvane::EditorValues<SkinBtn>;
    // The stored selection is 0 although no accessory is owned yet, so the selector needs both a
    // matching index and ownership.
    ASSERT_EQ(ApplicationManager::datas().selectedAccesory(), 0);
    EXPECT_FALSE(Values::m_selector(Item(0))->activeSelf()) << "the default selection is not owned";

    ApplicationManager::datas().setUnlockedAccessories({1});
    // The buttons were built while item 1 was locked and have to be refreshed before the tap. The
    // recorder comes after this, so the refresh is not part of what it hears.
    shop->UpdateAllBtn();
    Heard heard;
    Item(1).InvokeOnClick();
    // The choice must reach the stored data as well as the announcement, so selection, frame and
    // event are each checked.
    EXPECT_EQ(ApplicationManager::datas().selectedAccesory(), 1);
    EXPECT_TRUE(Values::m_selector(Item(1))->activeSelf());
    EXPECT_EQ(heard.equipped, (std::vector<std::pair<UnlockableContentType, int>>{{UnlockableContentType::Accessory, 1}}));
}

}  // namespace
}  // namespace shop_test
