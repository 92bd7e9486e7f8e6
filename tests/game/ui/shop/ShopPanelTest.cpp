// The shop panel: prices and which buy button shows, the item buttons it builds, the random unlock, free
// coins, the list's scrolling and the tabs, camera and teardown.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/game/ui/shop/ShopFixture.h"

namespace shop_test {
namespace {

using Tolvane::ApplicationManager;

// With none or one of a kind owned the price is 100, with two it is 500. Whichever way an item was
// won it counts as owned, but only shop items can still be bought at random.
TEST_F(ShopTest, PriceAndBuyButtonsFollowOwnedItemsAndCoins) {
    struct Case {
        int tab;
        std::vector<int> owned;   // of the tab's kind
        uint64_t coins;
        int price;                // -1: neither button shows
        bool randomShown;
    };
    // Small catalogue: dances Shop, RV, Shop; finishers Shop, Boss, Shop, Boss; accessories RV, Shop.
    const Case cases[] = {
        {1, {0}, 100, 100, true},        // one item owned: the first price
        {1, {0}, 99, 100, false},        // short of it: free coins instead
        {1, {0, 1}, 500, 500, true},     // a boss item counts as owned
        {1, {0, 1}, 499, 500, false},
        {0, {0, 1}, 500, 500, true},     // so does an advert item
        {2, {}, 100, 100, true},         // none owned
        {0, {0, 2}, 1000, -1, false},    // every shop dance owned, the advert dance still locked
    };
    // One launch serves the whole table: each case replaces the saved lists and coins through the
    // setters and ends by closing the shop.
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << ", coins " << c.coins);
        auto& datas = ApplicationManager::datas();
        // Only the list of the tested tab comes from the case. The other kinds get a plain
        // starting state, so an earlier case leaves nothing behind.
        datas.setUnlockedDances(c.tab == 0 ? c.owned : std::vector<int>{0});
        datas.setUnlockedFinishers(c.tab == 1 ? c.owned : std::vector<int>{0});
        datas.setUnlockedAccessories(c.tab == 2 ? c.owned : std::vector<int>{});
        datas.setSoftCurrency(c.coins);
        Open();
        // Tab 1 needs no tap, because the shop opens on the finishers.
        if (c.tab == 0) tabs[0]->InvokeOnClick();
        if (c.tab == 2) tabs[2]->InvokeOnClick();
        StepFrames(2);
        // With nothing left to buy there is no price to compare, so only the absence of both
        // buttons is checked.
        if (c.price < 0) {
            EXPECT_FALSE(Shown(random));
            EXPECT_FALSE(Shown(freeMoney));
        } else {
            EXPECT_EQ(shop->currentPrice(), c.price);
            EXPECT_EQ(random->text(), std::to_string(c.price));
            EXPECT_EQ(Shown(random), c.randomShown);
            // While something is for sale exactly one of the two buttons shows: 100 coins against
            // a price of 100 give the random button, 99 give the free coins.
            EXPECT_EQ(Shown(freeMoney), !c.randomShown);
        }
        if (c.price >= 0) {
            const char* names[] = {"Shop_UnlockRndBtn - Dance", "Shop_UnlockRndBtn - Finisher", "Shop_UnlockRndBtn - Accessory"};
            // The one random button is renamed for the shown tab, so its object name tells which
            // kind it would unlock.
            EXPECT_EQ(random->gameObject().name(), names[c.tab]);
        }
        // Closing lets the next case open the panel afresh, on the finishers and with the new
        // data.
        shop->gameObject().SetActive(false);
    }
}

TEST_F(ShopTest, ItemButtonsAreNamedAndGroupedByClaimAndOwnership) {
    Start();
    // Finisher 3 is a boss item, so owning it shows that ownership outranks the claim type: it
    // belongs in the owned group, while the locked boss item 1 stays with the bosses.
    ApplicationManager::datas().setUnlockedFinishers({0, 3});
    // Open() is not used here because it steps frames, and the next check needs the moment before
    // the buttons are built.
    ui->OpenPanel<ShopPanel>(true, false);
    EXPECT_FALSE(shop->CanClick()) << "clicks wait for the buttons";
    StepFrames(2);
    EXPECT_TRUE(shop->CanClick());
    EXPECT_EQ(shop->currentPageIndex(), 1) << "the finishers open first";

    struct Expect {
        const char* name;
        int group;   // owned, for sale, adverts, bosses
        bool info, lock, trophy, selector;
    };
    // The names are matched letter for letter, odd spelling included. Item 0 alone has the
    // selector because it is the equipped one; item 3 is owned but not worn.
    const Expect expected[] = {
        {"Shop_Finiser0Btn", 0, true, false, false, true},
        {"Shop_Finiser1Btn_Boss", 3, false, false, true, false},
        {"Shop_Finiser2Btn", 1, false, true, false, false},
        {"Shop_Finiser3Btn_Boss", 0, true, false, false, false},
    };
    // An assertion, since the loop below would otherwise index items that are not there.
    ASSERT_EQ(shop->skinBtns().size(), std::size(expected));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        SkinBtn& item = Item(i);
        using Values = Tolvane::EditorValues<SkinBtn>;
        EXPECT_EQ(item.gameObject().name(), expected[i].name);
        EXPECT_EQ(item.transform().parent(), &groups[static_cast<size_t>(expected[i].group)]->transform());
        EXPECT_EQ(Shown(Values::m_infoContainer(item)), expected[i].info);
        EXPECT_EQ(Shown(Values::m_lockContainer(item)), expected[i].lock);
        EXPECT_EQ(Shown(Values::m_trophyCache(item)), expected[i].trophy);
        EXPECT_FALSE(Shown(Values::m_rvCache(item)));
        EXPECT_EQ(Shown(Values::m_selector(item)), expected[i].selector);
    }
    // Owned group first (two items), then the shop's: the third item starts where they end.
    EXPECT_FLOAT_EQ(Item(2).ScrollPosition(), 2 * kItemWidth + kItemWidth * 0.5f);
}

TEST_F(ShopTest, ATabChosenWhileTheListIsBuiltLeavesOnlyItsOwnButtons) {
    Start();
    ui->OpenPanel<ShopPanel>(true, false);
    tabs[0]->InvokeOnClick();   // in the same frame: the finishers' buttons are not built yet
    StepFrames(2);
    size_t buttons = 0;
    // Children are counted under the groups themselves, because a stray finisher button could hang
    // there without being in skinBtns(). If both builds ran, there would be seven: four finishers
    // and three dances.
    for (engine::GameObject* group : groups) buttons += group->transform().children().size();
    EXPECT_EQ(buttons, 3u) << "the three dances, and no finisher";
    EXPECT_EQ(shop->skinBtns().size(), 3u);
}

TEST_F(ShopTest, RandomUnlockTakesThePriceAndEquipsTheNewItem) {
    Start();
    // The first price is 100, so 150 coins pay for one unlock and leave 50. Finishers 1 and 3 are
    // boss items and 0 is owned, which leaves 2 as the only possible pick and makes the random
    // result predictable.
    ApplicationManager::datas().setSoftCurrency(150);
    std::vector<std::pair<UnlockableContentType, int>> equipped;
    std::vector<float> scrolls;
    auto onEquip = SkinBtn::onEquipUnlockableContentAction.Subscribe(
        [&](UnlockableContentType t, int i) { equipped.emplace_back(t, i); });
    // Subscribed before the shop opens, so scrolls.front() would also catch a scroll caused by
    // opening.
    auto onScroll = SkinBtn::ScrollToItemAction.Subscribe([&](float x) { scrolls.push_back(x); });
    Open();
    // Read before the purchase: the owned group holds one item of 200 units, so the first item for
    // sale has its centre at 300.
    const float target = Item(2).ScrollPosition();

    random->InvokeOnClick();
    // No frame has run since the tap: payment and ownership are settled within the click, while
    // equipping waits for the show.
    EXPECT_EQ(ApplicationManager::datas().softCurrency(), 50u);
    EXPECT_EQ(ApplicationManager::datas().unlockedFinishers(), (std::vector<int>{0, 2})) << "the one locked shop finisher";
    EXPECT_FALSE(Shown(random)) << "no locked shop finisher is left";
    EXPECT_FALSE(Shown(freeMoney));
    StepSeconds(0.2f);
    EXPECT_FALSE(shop->CanClick()) << "the unlock show blocks clicks";
    // Together with the 0.2 s above this makes 1.7 s, longer than the whole show.
    StepSeconds(1.5f);
    EXPECT_TRUE(shop->CanClick());
    EXPECT_EQ(ApplicationManager::datas().selectedFinisher(), 2);
    ASSERT_EQ(equipped.size(), 1u);
    EXPECT_EQ(equipped[0], std::make_pair(UnlockableContentType::Finisher, 2));
    ASSERT_FALSE(scrolls.empty());
    EXPECT_FLOAT_EQ(scrolls.front(), target);
}

TEST_F(ShopTest, LeavingTheShopDuringTheUnlockShowFinishesTheUnlock) {
    // The show: 0.7 s to the equip, 0.3 s, the 0.5 s punch, one frame.
    for (const float leaveAfter : {0.0f, 0.3f, 0.8f, 1.3f}) {
        SCOPED_TRACE("left " + std::to_string(leaveAfter) + " s into the show");
        Stop();
        Start();
        ApplicationManager::datas().setSoftCurrency(150);
        Open();
        random->InvokeOnClick();   // the one locked shop finisher, 2
        StepSeconds(leaveAfter);
        // No frame is stepped before the next two checks, so closing the panel must itself equip
        // the item and lift the blocker; nothing may be left to a later step of the show.
        shop->gameObject().SetActive(false);
        EXPECT_EQ(ApplicationManager::datas().selectedFinisher(), 2) << "the new item is equipped";
        EXPECT_FALSE(blocker->activeSelf()) << "the input blocker is off";
        // The save is given time to reach the file before it is read back.
        StepSeconds(1.1f);
        EXPECT_EQ(SavedJson()["selectedFinisher"], 2);
        EXPECT_EQ(SavedJson()["unlockedFinishers"], nlohmann::json::array({0, 2}));
        // Reopening shows that the interrupted show left neither blocked clicks nor its effect
        // behind.
        Open();
        EXPECT_TRUE(shop->CanClick());
        EXPECT_TRUE(Shown(Tolvane::EditorValues<SkinBtn>::m_selector(Item(2)))) << "marked as worn";
        EXPECT_FALSE(Shown(Tolvane::EditorValues<SkinBtn>::m_unlockFx(Item(2))));
    }
}

TEST_F(ShopTest, RandomUnlockRefusesWhenCoinsAreShort) {
    Start();
    // Just enough for the first price, so the random button shows when the shop opens.
    ApplicationManager::datas().setSoftCurrency(100);
    Open();
    // The panel is not told of the change, so the button is still up when tapped. The click has to
    // compare the price with the current coins and not rely on having been shown.
    ApplicationManager::datas().setSoftCurrency(40);   // spent elsewhere while the button showed
    random->InvokeOnClick();
    EXPECT_EQ(ApplicationManager::datas().softCurrency(), 40u);
    EXPECT_EQ(ApplicationManager::datas().unlockedFinishers(), (std::vector<int>{0}));
    // The refused tap also brings the buttons up to date: 40 coins are short of 100, so free coins
    // take over.
    EXPECT_FALSE(Shown(random));
    EXPECT_TRUE(Shown(freeMoney));
}

TEST_F(ShopTest, FreeCoinsComeOnlyWithAWatchedVideo) {
    for (const auto& [mode, coins] : {std::pair{engine::AdsMode::Always, 200u}, std::pair{engine::AdsMode::Fail, 0u}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Stop();
        // Set between Stop and Start so that the launch already runs with this advert mode.
        ads = mode;
        Start();
        Open();
        ASSERT_TRUE(Shown(freeMoney));
        freeMoney->InvokeOnClick();
        // Longer than the 2 s advert, so its result has arrived.
        StepSeconds(2.5f);
        EXPECT_EQ(ApplicationManager::datas().softCurrency(), coins);
        EXPECT_EQ(Shown(random), coins >= 100) << "enough for the first price";
    }
}

TEST_F(ShopTest, MoveScrollBarCentresTheItemWithinTheListEnds) {
    // The position is an item's centre inside the content. Centring it gives x = listWidth / 2 -
    // position, held between listWidth - 800 and 0: for 400 and 700 that is -500, limited to -400.
    struct Case {
        float listWidth, position, contentX;
    };
    // Four finishers of 200 units: 800 units of content.
    const Case cases[] = {
        {400.0f, 100.0f, 0.0f},      // near the start: the list stays at its start
        {400.0f, 400.0f, -200.0f},   // centred
        {400.0f, 700.0f, -400.0f},   // near the end: the last item at the right edge
        {1000.0f, 700.0f, 0.0f},     // a list wider than its content never moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.listWidth << " / " << c.position);
        Stop();
        Start(c.listWidth);
        Open();
        shop->MoveScrollBar(c.position);
        // Scrolling takes several frames, so the end position is read only after it has had time
        // to finish.
        StepSeconds(0.6f);
        EXPECT_NEAR(content->anchoredPosition().x, c.contentX, 0.01f);
    }
}

TEST_F(ShopTest, AShownTabAndAReopenedShopStartTheirListAtTheBeginning) {
    Start(400.0f);
    Open();
    shop->MoveScrollBar(700.0f);
    StepSeconds(0.6f);
    // If the list had not moved, the checks for a reset to 0 would pass without proving anything.
    ASSERT_NEAR(content->anchoredPosition().x, -400.0f, 0.01f) << "scrolled to the last finisher";

    // Three dances take 600 units in a 400-unit list, so this tab can scroll too and an offset
    // kept from the finishers would show.
    tabs[0]->InvokeOnClick();
    StepFrames(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f) << "the dances start at their first item";

    shop->MoveScrollBar(700.0f);
    StepFrames(5);   // closed in the middle of a scroll
    shop->gameObject().SetActive(false);
    StepFrames(1);
    shop->gameObject().SetActive(true);
    // The wait gives a scroll that outlived the closing time to move the content, which an
    // immediate check would miss.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f) << "a reopened shop, too";
}

TEST_F(ShopTest, TabsCameraAndButtonsFollowTheShownTab) {
    Start();
    Open();
    // Time for the tabs to slide: the shown one ends 80 units to the left and cannot be tapped
    // again, the others rest at 0.
    StepSeconds(0.5f);
    EXPECT_EQ(camera->priority(), 400);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(tabs[k]->isInteractable(), k != 1) << "tab " << k;
        EXPECT_FLOAT_EQ(tabs[k]->GetComponent<engine::RectTransform>()->anchoredPosition().x, k == 1 ? -80.0f : 0.0f);
    }

    tabs[2]->InvokeOnClick();
    StepSeconds(0.5f);
    EXPECT_EQ(shop->currentPageIndex(), 2);
    EXPECT_EQ(shop->skinBtns().size(), 2u) << "the accessories";
    EXPECT_EQ(Item(0).gameObject().name(), "Shop_Accesory0Btn_RV");
    EXPECT_FLOAT_EQ(tabs[2]->GetComponent<engine::RectTransform>()->anchoredPosition().x, -80.0f);
    EXPECT_FLOAT_EQ(tabs[1]->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0.0f);

    // The reference is copied before closing because skinBtns() is emptied. It turns false once
    // its object is destroyed, which a raw pointer could not tell.
    const engine::Ref<SkinBtn> kept = shop->skinBtns()[0];
    shop->gameObject().SetActive(false);
    StepFrames(1);
    EXPECT_EQ(camera->priority(), 0);
    EXPECT_TRUE(shop->skinBtns().empty());
    EXPECT_FALSE(kept) << "the buttons are destroyed";

    // Activated directly, without OpenPanel: becoming active is enough to rebuild the buttons, and
    // the accessories tab left open before is not remembered.
    shop->gameObject().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(shop->currentPageIndex(), 1) << "reopening starts on the finishers again";
}

}  // namespace
}  // namespace shop_test
