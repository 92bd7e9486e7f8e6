// The result screens as the main scene builds them: the four popups with their analytics-named buttons,
// and their authored animations really driving them: the win popup reaches its buttons and pays, the lose
// popup offers its buttons and plays the level again, the item unlock popup closes through its animation.
#include "content/screens/ResultScreens.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/boss/Boss.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/objects/Gem.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/results/ItemUnlockPopup.h"
#include "game/ui/results/LeaveGamePopup.h"
#include "game/ui/results/LosePopup.h"
#include "game/ui/results/WinPopup.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;
using namespace Tolvane;

// Covers the result popups in two ways. The first test runs the screen builder on a bare runtime
// under an inactive root, so it can inspect the hierarchy without waking a popup. The fixture
// tests use the whole headless game: they open a popup through MainSceneUIManager, step frames
// until its animation reaches the wanted state, then press buttons and watch money, level loads
// and events. ButtonNames supports the first kind: it walks the tree with an explicit stack,
// ignores whether objects are active, and returns a set, so sibling order does not matter.
std::set<std::string> ButtonNames(const engine::GameObject& root) {
    std::set<std::string> names;
    std::vector<const engine::Transform*> open{&root.transform()};
    while (!open.empty()) {
        const engine::Transform* t = open.back();
        open.pop_back();
        if (t->gameObject().GetComponent<UI::PushButton>()) names.insert(t->gameObject().name());
        for (const engine::Transform* child : t->children()) open.push_back(child);
    }
    return names;
}

TEST(ResultScreens, BuildTheFourPopupsWithTheirNamedButtons) {
    engine::Runtime runtime;
    std::vector<engine::Ref<UI::AUIPopup>> popups;
    size_t panels = 0, topCanvases = 0;
    // Kept asleep: the popups wake only in a scene with the application core.
    engine::Template screens{"UIRoot", [&](engine::GameObject& root) {
                                 root.SetActive(false);
                                 Screens::ScreenBuild build{runtime, root, {}, {}, {}};
                                 Screens::BuildResultScreens(build);
                                 // The build record is a local of this builder, so its results are
                                 // copied out to be checked once the instantiation is done.
                                 popups = build.popups;
                                 panels = build.panels.size();
                                 topCanvases = build.topCanvases.size();
                             }};
    runtime.Instantiate(screens);
    // Stops the test on a wrong count, because the loop below uses the same index for popups and
    // for the four rows of expected.
    ASSERT_EQ(popups.size(), 4u);
    EXPECT_EQ(panels, 0u);
    EXPECT_EQ(topCanvases, 0u);
    struct Expected {
        const char* object;
        std::set<std::string> buttons;
    };
    // Rows stand in the order in which the popups are built; the type checks after the loop rely
    // on the same positions.
    const Expected expected[] = {
        {"WinPopup", {"WinPopup_CollectX3Btn", "WinPopup_CollectBtn"}},
        {"LosePopup", {"LosePopup_ReviveBtn", "LosePopup_GiveUpBtn"}},
        {"ItemUnlockPopup",
         {"WinPopUp_Tournament_autoEquipBtn", "WinPopUp_Tournament_RV_ClaimBtn", "WinPopUp_Tournament_NoThanksBtn"}},
        {"LeaveGamePopup", {"LeaveGamePopup_NoBtn", "LeaveGamePopup_YesBtn"}},
    };
    for (size_t i = 0; i < popups.size(); ++i) {
        SCOPED_TRACE(expected[i].object);
        ASSERT_TRUE(popups[i]);
        EXPECT_EQ(popups[i]->gameObject().name(), expected[i].object);
        EXPECT_EQ(ButtonNames(popups[i]->gameObject()), expected[i].buttons);
    }
    EXPECT_NE(dynamic_cast<UI::WinPopup*>(popups[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<UI::LosePopup*>(popups[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<UI::ItemUnlockPopup*>(popups[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<UI::LeaveGamePopup*>(popups[3].get()), nullptr);
}

// Starts each test with a level ready and counts the loads that follow. The subscription is
// declared last, so it is destroyed before the counter its callback writes to and before the game.
class ResultScreensInGame : public ::testing::Test {
protected:
    void SetUp() override {
        level = game.LevelReady();
        ASSERT_NE(level, nullptr) << Joined(game.problems);
        ui = game.runtime->FindObjectOfType<UI::MainSceneUIManager>();
        ASSERT_NE(ui, nullptr);
        // Subscribed only after LevelReady has returned, so the first level is not counted and
        // levelsLoaded == 1 means that the popup led to another load.
        loads = GameManager::onLevelLoaded.Subscribe([this] { ++levelsLoaded; });
    }
    // Turns seconds into a frame budget at 60 frames a second, dropping any fraction: 5.0 allows
    // 300 frames. It gives false when the condition is still unmet by then.
    bool Until(const std::function<bool()>& done, float seconds) {
        return game.FramesUntil(done, static_cast<int>(seconds * 60.0f));
    }

    HeadlessGame game;
    Level* level = nullptr;
    UI::MainSceneUIManager* ui = nullptr;
    int levelsLoaded = 0;
    engine::Subscription loads;
};

TEST_F(ResultScreensInGame, TheWinPopupsAnimationLeadsToItsButtonsAndTheCollectPays) {
    const int gems = 30;
    // The event carries the amount divided by baseGemValue, so 30 gems at a base value of 10 would
    // be sent as 3. The pay expected below is worked out from the count the level reports, not
    // from this 30.
    Gem::onGemCollected.Invoke(static_cast<float>(gems) / static_cast<float>(ApplicationManager::config().game.baseGemValue));
    // The 2.0 is the multiplier that the expected pay of 2 * base rests on.
    Boss::onClimaxReached.Invoke(2.0f, engine::Color(1, 1, 1, 1), 0.0f);
    const uint64_t base = static_cast<uint64_t>(level->gemCollectedCount());
    // Read before the popup opens, so that the difference taken later holds only what the popup
    // paid. Both amounts are unsigned: a balance that fell would wrap to a huge number and fail
    // the comparison.
    const uint64_t before = ApplicationManager::datas().softCurrency();

    auto& popup = ui->OpenPopup<UI::WinPopup>();
    EXPECT_FALSE(popup.CanClick());
    ASSERT_TRUE(Until([&] { return popup.CanClick(); }, 5.0f)) << "the appearance never reached the buttons";
    UI::PushButton* collect = popup.closeButton();
    ASSERT_NE(collect, nullptr);
    // Accepting clicks and showing this button are separate moments of the animation, so the
    // button gets its own wait.
    ASSERT_TRUE(Until([&] { return collect->gameObject().activeInHierarchy(); }, 3.0f));
    collect->InvokeOnClick();
    // No frame runs between the click and this check, so the pay must be credited within the click
    // itself. A base of 30 has to add 60.
    EXPECT_EQ(ApplicationManager::datas().softCurrency() - before, 2 * base);
    ASSERT_TRUE(Until([&] { return levelsLoaded == 1; }, 4.0f)) << "no next level after the fade";
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_TRUE(game.problems.empty()) << Joined(game.problems);
}

TEST_F(ResultScreensInGame, TheLosePopupsAnimationOffersTheButtonsThenGivingUpPlaysTheLevelAgain) {
    auto& popup = ui->OpenPopup<UI::LosePopup>();
    // Taken from the game's configuration, so the wait for the give-up button follows the tuned
    // delay, with 1.5 seconds to spare.
    const float delay = ApplicationManager::config().game.loseItBtnDelay;
    UI::PushButton* giveUp = popup.closeButton();
    ASSERT_NE(giveUp, nullptr);
    // Half a second in, the popup already takes clicks while giving up is still hidden. This needs
    // a configured delay that has not run out by then.
    game.Frames(30);
    EXPECT_TRUE(popup.CanClick());
    EXPECT_FALSE(giveUp->gameObject().activeSelf());
    ASSERT_TRUE(Until([&] { return giveUp->gameObject().activeSelf(); }, delay + 1.5f));
    giveUp->InvokeOnClick();
    ASSERT_TRUE(Until([&] { return levelsLoaded == 1; }, 4.0f));
    // A level was loaded, yet the saved index is still 0: losing repeats the level and does not
    // advance it.
    EXPECT_EQ(ApplicationManager::datas().level(), 0);
    EXPECT_TRUE(game.problems.empty()) << Joined(game.problems);
}

TEST_F(ResultScreensInGame, TheItemUnlockPopupClosesThroughItsAnimation) {
    auto& popup = ui->OpenPopup<UI::ItemUnlockPopup>();
    popup.Init(ClaimType::Boss, UnlockableContentType::Finisher, 0);
    int closed = 0;
    engine::Subscription closing = popup.onClosed.Subscribe([&] { ++closed; });
    // Calls the handler directly instead of pressing a button; the closing must then come from the
    // animation within 120 frames.
    popup.OnClickLoseBtn();
    ASSERT_TRUE(Until([&] { return closed == 1; }, 2.0f)) << "the closing animation never called OnCloseAE";
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_TRUE(game.problems.empty()) << Joined(game.problems);
}

TEST_F(ResultScreensInGame, StayingClosesTheLeaveGamePopupWithoutQuitting) {
    auto& popup = ui->OpenPopup<UI::LeaveGamePopup>();
    int declined = 0;
    engine::Subscription declines = popup.onDecline.Subscribe([&] { ++declined; });
    ASSERT_NE(popup.closeButton(), nullptr);
    // On this popup the close button is the answer to stay, so it must raise onDecline once and
    // leave the quit request unset.
    popup.closeButton()->InvokeOnClick();
    game.Frames(2);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(declined, 1);
    EXPECT_FALSE(game.runtime->quitRequested());
}

}  // namespace
