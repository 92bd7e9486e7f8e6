// The main scene's user interface as the game boots it: the managers wired to each other and to the
// application manager, the framework's own popups registered and hidden, the cheat button hidden on the
// first frame, the rating window handed to the package, and a rewarded video played behind the processing
// popup in the running game.
#include <gtest/gtest.h>

#include "content/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FakeAdvertKit.h"
#include "engine/ui/Button.h"
#include "game/core/ApplicationManager.h"
#include "game/ui/InformationPopup.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/ProcessingPopup.h"
#include "game/ui/RatingPopup.h"
#include "game/ui/results/LeaveGamePopup.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;
using namespace Tolvane::UI;

MainSceneManager* SceneManager() {
    return dynamic_cast<MainSceneManager*>(Tolvane::ApplicationManager::currentSceneManager.get());
}

TEST(MainSceneUI, TheManagersAreWiredAndTheFrameworkPopupsWaitHidden) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
    MainSceneManager* scene = SceneManager();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->gameManager.get(), nullptr);
    MainSceneUIManager* ui = scene->UI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->sceneManager(), scene);
    EXPECT_NE(ui->canvas(), nullptr);

    auto& rating = ui->GetPopup<RatingPopup>();
    auto& info = ui->GetPopup<InformationPopup>();
    EXPECT_FALSE(rating.isShown());
    EXPECT_FALSE(info.isShown());
    ASSERT_NE(ui->processingPopup(), nullptr);
    EXPECT_FALSE(ui->isProcessingPopupShown());
    ASSERT_NE(ui->cheatButton(), nullptr);
    EXPECT_FALSE(ui->cheatButton()->gameObject().activeSelf());
    EXPECT_EQ(game.runtime->platform().ratingPrompt.alertWindow(), rating.GetComponent<RatingAlertWindow>());

    ASSERT_TRUE(game.runtime->platform().ratingPrompt.ShowNow());
    EXPECT_TRUE(rating.isShown());
    EXPECT_EQ(ui->activePopup(), &rating);
    EXPECT_TRUE(game.problems.empty()) << Joined(game.problems);
}

// The rating window and the UI manager both hear the back key: on the home screen (the root) one press
// answers the window and offers nothing more; only the next one offers to leave the game.
TEST(MainSceneUI, OneBackPressOnTheRatingWindowOnlyAnswersIt) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
    MainSceneUIManager* ui = SceneManager()->UI();
    auto& rating = ui->GetPopup<RatingPopup>();
    auto& leave = ui->GetPopup<LeaveGamePopup>();
    ASSERT_TRUE(game.runtime->platform().ratingPrompt.ShowNow());
    ASSERT_TRUE(rating.isShown());
    auto& input = game.runtime->GetOrAddSystem<engine::InputSystem>();
    const auto pressBack = [&] {
        input.InjectKeyDown(engine::KeyCode::Escape);
        game.Frames(1);
        input.InjectKeyUp(engine::KeyCode::Escape);
        game.Frames(1);
    };
    pressBack();
    EXPECT_EQ(rating.GetComponent<RatingAlertWindow>()->lastAnswer(), RatingAlertWindow::Answer::Negative);
    EXPECT_FALSE(rating.isShown());
    EXPECT_FALSE(leave.isShown()) << "the press that answered the window also opened the leave-game popup";
    pressBack();
    EXPECT_TRUE(leave.isShown());
}

TEST(MainSceneUI, ARewardedVideoInTheRunningGameRewardsAfterItsCountdown) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
    game.Frames(70);   // the availability poll has seen the advert kit
    MainSceneManager* scene = SceneManager();
    ASSERT_NE(scene, nullptr);
    std::vector<RewardedVideoEvent> heard;
    ASSERT_TRUE(scene->ShowRewardedVideo([&](RewardedVideoEvent e) { heard.push_back(e); }, "test"));
    EXPECT_TRUE(scene->UI()->isProcessingPopupShown());
    EXPECT_TRUE(game.FramesUntil([&] { return !heard.empty(); }, 600));
    EXPECT_EQ(heard, std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded});
    EXPECT_FALSE(scene->UI()->isProcessingPopupShown());
}

}  // namespace
