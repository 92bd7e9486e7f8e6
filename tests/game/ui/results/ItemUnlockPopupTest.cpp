// The item unlock popup after a won bonus level: its buttons named for the boss claim, the lose-it button
// held back for the delay, a claim that unlocks (and equips a ticked finisher) only on a rewarded video,
// and a turn-down that unlocks nothing; both close through the closing animation and notify onClosed.
// Also the leave-game confirmation, which quits only on accept.

#include "game/ui/results/ItemUnlockPopup.h"

#include <gtest/gtest.h>

#include "game/ui/results/LeaveGamePopup.h"
#include "game/ui/results/ResultPopupFixture.h"

namespace results_test {
namespace {

using Tolvane::UI::ItemUnlockPopup;
using Tolvane::UI::LeaveGamePopup;

// The catalogue's boss finishers are 1 and 3 (SmallCatalogue).
class ItemUnlockPopupTest : public ResultPopupTest {
protected:
    // Runs before each test, and again by hand in the table test, which needs a new launch per
    // case. The delay is set before Start launches the core. The lambda builds the popup while the
    // scene template is made, so the references are in place before it is opened.
    void SetUp() override {
        config.game.loseItBtnDelay = 1.0f;
        Start([this](engine::GameObject& uiRoot) {
            popup = &AddPopup<ItemUnlockPopup>(uiRoot, "ItemUnlockPopup");
            engine::GameObject& root = popup->gameObject();
            using V = EditorValues<ItemUnlockPopup>;
            auto& animator = root.AddComponent<engine::Animator>();
            auto controller = std::make_shared<engine::AnimatorController>("ItemUnlock");
            // Close moves the popup from Open to Closing, and the event at 0.3 s, the end of that
            // clip, calls OnCloseAE. The tests rely on this to see the popup still shown during
            // the animation and hidden after it.
            controller->AddTrigger("Close");
            controller->AddState({"Open", 0.2f});
            controller->AddState({"Closing", 0.3f, false, {engine::AnimationEvent(0.3f, "OnCloseAE")}});
            controller->AddTransition({"Open", "Closing", {{engine::AnimatorConditionMode::If, "Close"}}});
            animator.setRuntimeAnimatorController(controller);
            V::m_animator(*popup) = animator;
            V::m_blockClickGO(*popup) = MakeChild(root, "BlockClick");
            equip = &MakeButton(root, "EquipBtn");
            V::m_tickAutoEquipGO(*popup) = MakeChild(equip->gameObject(), "Tick");
            V::m_icon(*popup) = MakeChild(root, "Icon").AddComponent<engine::Image>();
            V::m_autoEquipBtn(*popup) = *equip;
            // The third argument marks this as an advert button. It and its neighbours start with
            // plain names, so a test can tell whether Init renamed them.
            claim = &MakeButton(root, "ClaimBtn", true);
            V::m_claimRVBtn(*popup) = *claim;
            lose = &MakeButton(root, "LoseBtn");
            V::m_loseItBtn(*popup) = *lose;

            // The leave confirmation shares this scene, so its test needs no fixture of its own.
            leave = &AddPopup<LeaveGamePopup>(uiRoot, "LeaveGamePopup");
            EditorValues<UI::AConfirmPopup>::m_acceptButton(*leave) = MakeButton(leave->gameObject(), "LeaveGame_YesBtn");
            EditorValues<UI::AConfirmPopup>::m_declineButton(*leave) = MakeButton(leave->gameObject(), "LeaveGame_NoBtn");
        });
    }
    // Init follows the opening and tells the popup what it offers. The subscription belongs to the
    // popup of the current launch, so it is made again on each call.
    void OpenFor(int finisher) {
        ui().OpenPopup<ItemUnlockPopup>().Init(ClaimType::Boss, UnlockableContentType::Finisher, finisher);
        closings = popup->onClosed.Subscribe([this] { ++closed; });
    }
    // Asks the game data and not the popup, so it proves the unlock itself and not just what is
    // displayed.
    bool Owns(int finisher) { return datas().IsContentUnlocked(UnlockableContentType::Finisher, finisher); }
    bool Shown() const { return popup->gameObject().activeSelf(); }

    // SetUp fills these with objects the scene owns. After a relaunch they point at the new
    // scene's objects.
    ItemUnlockPopup* popup = nullptr;
    LeaveGamePopup* leave = nullptr;
    PushButton *equip = nullptr, *claim = nullptr, *lose = nullptr;
    int closed = 0;
    engine::Subscription closings;
};

TEST_F(ItemUnlockPopupTest, InitNamesTheButtonsShowsTheItemAndHoldsBackTheLoseItButton) {
    OpenFor(3);
    EXPECT_EQ(claim->gameObject().name(), "WinPopUp_Tournament_RV_ClaimBtn");
    EXPECT_EQ(lose->gameObject().name(), "WinPopUp_Tournament_NoThanksBtn");
    EXPECT_EQ(equip->gameObject().name(), "WinPopUp_Tournament_autoEquipBtn");
    EXPECT_EQ(EditorValues<ItemUnlockPopup>::m_icon(*popup)->sprite(), "f3");
    EXPECT_TRUE(popup->AutoEquip());
    EXPECT_TRUE(popup->CanClick());
    // Two samples either side of the 1 s delay: 54 frames reach 0.9 s with the button hidden, 12
    // more reach 1.1 s with it shown.
    StepSeconds(0.9f);
    EXPECT_FALSE(lose->gameObject().activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(lose->gameObject().activeSelf());
}

TEST_F(ItemUnlockPopupTest, AClaimUnlocksOnlyOnARewardedVideoAndEquipsOnlyWhenTicked) {
    struct Case {
        bool rewarded;
        bool ticked;
        bool owned;
        int selected;
    };
    // Finisher 1 is claimed each time. Rewarded and ticked, it is owned and selected; rewarded but
    // unticked, it is owned while finisher 0 stays selected; unrewarded, the tick alone changes
    // nothing.
    for (const Case c : {Case{true, true, true, 1}, Case{true, false, true, 0}, Case{false, true, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.rewarded) + std::to_string(c.ticked));
        // The framework has already run SetUp once, so that launch is ended first. StopAndForget
        // does not touch this class's own counter, hence the reset beside it.
        StopAndForget();
        closed = 0;
        SetUp();
        OpenFor(1);
        // The tick starts on, so a single click turns it off.
        if (!c.ticked) equip->InvokeOnClick();
        EXPECT_EQ(popup->AutoEquip(), c.ticked);
        StepSeconds(1.2f);   // whatever the launch asked to write is written
        claim->InvokeOnClick();
        EXPECT_FALSE(popup->CanClick());
        ASSERT_TRUE(adverts().HasPending());
        adverts().FinishPending(c.rewarded);
        StepSeconds(0.1f);
        // Checked 0.1 s after the advert ends, well before the popup closes: the unlock does not
        // wait for the closing.
        EXPECT_EQ(Owns(1), c.owned);
        EXPECT_EQ(datas().selectedFinisher(), c.selected);
        // The wait and the 0.3 s clip take 1.8 s; with the 0.1 s above, 2.1 s have passed, so a
        // rewarded claim must have closed by now.
        StepSeconds(2.0f);   // 1.5 s, then the closing animation
        EXPECT_EQ(Shown(), !c.rewarded);
        EXPECT_EQ(closed, c.rewarded ? 1 : 0);
        if (c.rewarded) {
            // The advert paid for it and nothing else asks for a write: the claim is kept at once.
            ASSERT_TRUE(std::filesystem::exists(SavePath()));
            // Finisher 0 is in the list without being claimed here; the claim adds 1 to it.
            EXPECT_EQ(SavedJson()["unlockedFinishers"], nlohmann::json::array({0, 1}));
            EXPECT_EQ(SavedJson()["selectedFinisher"], c.selected);
        }
        // Without a reward the popup stays open and takes clicks again, so the player can retry or
        // turn the item down.
        if (!c.rewarded) {
            EXPECT_TRUE(popup->CanClick());
        }
    }
}

TEST_F(ItemUnlockPopupTest, TurningDownClosesWithoutUnlockingAndAnUnavailableVideoBlocksNothing) {
    OpenFor(1);
    // The connection is cut only after the popup has opened. No advert starts, so no later result
    // could release the buttons, and they must stay usable.
    platform->network.SetReachable(false);
    claim->InvokeOnClick();
    EXPECT_TRUE(popup->CanClick());
    EXPECT_FALSE(adverts().HasPending());
    // Passes the 1 s delay, so the button is on screen when it is clicked.
    StepSeconds(1.1f);
    lose->InvokeOnClick();
    EXPECT_FALSE(popup->CanClick());
    EXPECT_TRUE(Shown()) << "the closing animation plays first";
    // Half a second is enough here: turning down plays the 0.3 s clip without the 1.5 s wait of a
    // rewarded claim.
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Owns(1));
}

TEST_F(ItemUnlockPopupTest, AVideoThatFailsBeforeTheRequestReturnsLeavesTheClaimUsable) {
    OpenFor(1);
    // Another advert already on screen: the kit refuses the claim's video at once, inside the request.
    adverts().ShowRewardedVideo("elsewhere", [](engine::AdvertResult) {});
    // The failure arrives before the request returns. If the popup blocked clicks only after that,
    // it would undo the release and stay blocked for good.
    claim->InvokeOnClick();
    EXPECT_TRUE(popup->CanClick());
    EXPECT_FALSE(Owns(1));
}

TEST_F(ItemUnlockPopupTest, AClaimTypeWithoutButtonNamesKeepsTheNamesAndSaysSo) {
    // Init is called directly because OpenFor always passes the boss claim. The button must keep
    // the name SetUp gave it.
    ui().OpenPopup<ItemUnlockPopup>().Init(ClaimType::Shop, UnlockableContentType::Finisher, 1);
    EXPECT_EQ(claim->gameObject().name(), "ClaimBtn");
    EXPECT_TRUE(LogContains("ItemUnlockPopup - no button names for claim type 0"));
}

TEST_F(ItemUnlockPopupTest, LeavingTheGameQuitsOnlyOnAccept) {
    ui().OpenPopup<LeaveGamePopup>();
    leave->declineButton()->InvokeOnClick();
    // The fake platform only records the request, so the test can check it after accepting and
    // carry on.
    EXPECT_FALSE(platform->quitRequested);
    EXPECT_TRUE(leave->gameObject().activeSelf()) << "declining does not close it";
    leave->confirmButton()->InvokeOnClick();
    EXPECT_TRUE(platform->quitRequested);
}

}  // namespace
}  // namespace results_test
