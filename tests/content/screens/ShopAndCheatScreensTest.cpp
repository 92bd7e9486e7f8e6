// The shipped shop and cheat panel in the real main scene: the shop is registered, opens on the finishers
// with a button per shipped item and its named controls, aims its camera at the level's character and
// gives the view back when it closes; F1 opens the cheat panel with a button per hand-made level, and its
// level and model buttons leave the home screen as the root.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputSystem.h"
#include "game/core/ApplicationManager.h"
#include "game/player/Player.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/cheat/CheatCanvas.h"
#include "game/ui/home/GamePanel.h"
#include "game/ui/home/MainPanel.h"
#include "game/ui/results/LeaveGamePopup.h"
#include "game/ui/shop/ShopPanel.h"
#include "game/ui/shop/SkinBtn.h"
#include "tests/content/HeadlessGame.h"

namespace {

using content_test::HeadlessGame;
using Tolvane::UI::ShopPanel;

TEST(ShopAndCheatScreens, TheShopOpensOnTheShippedFinishersAndGivesTheViewBack) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << content_test::Joined(game.problems);
    auto* ui = game.runtime->FindObjectOfType<Tolvane::UI::MainSceneUIManager>();
    ASSERT_NE(ui, nullptr);

    auto* brain = game.runtime->FindObjectOfType<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    engine::VirtualCamera* runCamera = brain->activeVirtualCamera();
    ASSERT_NE(runCamera, nullptr);
    ShopPanel& shop = ui->OpenPanel<ShopPanel>(true, false);
    game.Frames(30);
    const auto& finishers = Tolvane::ApplicationManager::assets().unlockableFinishers;
    ASSERT_EQ(shop.skinBtns().size(), finishers.size());
    for (const auto& button : shop.skinBtns()) ASSERT_TRUE(button);
    EXPECT_EQ(shop.skinBtns()[0]->gameObject().name(), "Shop_Finiser0Btn");
    for (const char* name : {"Shop_QuitBtn", "Shop_DanceTabBtn", "Shop_FinisherTabBtn", "Shop_AccessoryTabBtn",
                             "Shop_FreeMoneyRVBtn"})
        EXPECT_NE(game.runtime->Find(name), nullptr) << name;
    EXPECT_TRUE(shop.CanClick());

    auto* camera = game.runtime->Find("ShopCamera")->GetComponent<engine::VirtualCamera>();
    EXPECT_EQ(camera->priority(), 400);
    EXPECT_EQ(camera->lookAt(), &level->player()->transform());
    EXPECT_EQ(brain->activeVirtualCamera(), camera) << "the shop is seen through its own close-up";

    // An owned finisher equips and the list refreshes without complaint.
    shop.skinBtns()[0]->InvokeOnClick();
    game.Frames(10);

    // Hidden as the UI manager hides a panel it leaves (the shop may be the root here, which it will not close).
    shop.gameObject().SetActive(false);
    game.Frames(2);
    EXPECT_EQ(camera->priority(), 0);
    EXPECT_EQ(brain->activeVirtualCamera(), runCamera) << "the run's camera is live again";
    EXPECT_TRUE(shop.skinBtns().empty());
    EXPECT_TRUE(game.problems.empty()) << content_test::Joined(game.problems);
}

TEST(ShopAndCheatScreens, F1OpensTheCheatPanelWithEveryHandMadeLevel) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << content_test::Joined(game.problems);
    EXPECT_EQ(game.runtime->Find("CheatPanel"), nullptr) << "hidden at start";

    auto& input = game.runtime->GetOrAddSystem<engine::InputSystem>();
    input.InjectKeyDown(engine::KeyCode::F1);
    game.Frames(2);
    input.InjectKeyUp(engine::KeyCode::F1);
    game.Frames(2);
    engine::GameObject* panel = game.runtime->Find("CheatPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetComponent<Tolvane::UI::CheatCanvas>(), nullptr);

    const auto& assets = Tolvane::ApplicationManager::assets();
    engine::GameObject* levels = game.runtime->Find("Levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->transform().children().size(), assets.levelInfos.size() + assets.bossLevelInfos.size());
    EXPECT_NE(game.runtime->Find("Cheat_Level1Btn"), nullptr);
    EXPECT_NE(game.runtime->Find("Cheat_BossLevel1Btn"), nullptr);
    EXPECT_TRUE(game.problems.empty()) << content_test::Joined(game.problems);
}

// The cheat panel's level and model buttons bring back the home screen as the root, from the home screen
// or in the middle of a run: exactly one panel shows, and the next back key offers to leave the game.
TEST(ShopAndCheatScreens, TheCheatPanelsLevelAndModelButtonsLeaveTheHomeScreenAsTheRoot) {
    struct Case {
        const char* button;
        bool duringRun;
    };
    const Case cases[] = {{"Cheat_Level1Btn", false}, {"Cheat_Level1Btn", true}, {"Cheat_ModelSwapBtn", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.duringRun ? " during a run" : " on the home screen"));
        HeadlessGame game;
        ASSERT_NE(game.LevelReady(), nullptr) << content_test::Joined(game.problems);
        auto* ui = game.runtime->FindObjectOfType<Tolvane::UI::MainSceneUIManager>();
        ASSERT_NE(ui, nullptr);
        auto& home = ui->GetPanel<Tolvane::UI::MainPanel>();
        auto& run = ui->GetPanel<Tolvane::UI::GamePanel>();
        auto& shop = ui->GetPanel<ShopPanel>();
        const auto shownPanels = [&] {
            int shown = 0;
            for (const Tolvane::UI::AUIPanel* p : std::initializer_list<const Tolvane::UI::AUIPanel*>{&home, &run, &shop})
                shown += p->gameObject().activeSelf() ? 1 : 0;
            return shown;
        };
        if (c.duringRun) {
            home.OnStartButtonClick();
            game.Frames(5);
            ASSERT_EQ(ui->currentPanel(), &run);
        }
        auto& input = game.runtime->GetOrAddSystem<engine::InputSystem>();
        const auto press = [&](engine::KeyCode key) {
            input.InjectKeyDown(key);
            game.Frames(1);
            input.InjectKeyUp(key);
            game.Frames(1);
        };
        press(engine::KeyCode::F1);
        engine::GameObject* button = game.runtime->Find(c.button);
        ASSERT_NE(button, nullptr);
        button->GetComponent<Tolvane::UI::PushButton>()->InvokeOnClick();
        game.Frames(5);
        ASSERT_NE(game.LevelReady(), nullptr) << content_test::Joined(game.problems);
        press(engine::KeyCode::F1);
        EXPECT_EQ(ui->currentPanel(), &home);
        EXPECT_EQ(shownPanels(), 1);

        press(engine::KeyCode::Escape);
        EXPECT_TRUE(ui->GetPopup<Tolvane::UI::LeaveGamePopup>().isShown()) << "the home screen is the root";
        EXPECT_TRUE(home.gameObject().activeSelf());
        EXPECT_EQ(shownPanels(), 1);
    }
}

}  // namespace
