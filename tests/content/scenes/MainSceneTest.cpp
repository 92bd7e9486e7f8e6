// The game as it starts headless: "InitScene" opens "MainScene", whose home screen loads the saved level;
// nothing runs until the first slide, which starts the run and brings up the game panel; twenty seconds of play then log no error or warning while
// the character makes its way along the road.
#include <gtest/gtest.h>

#include "content/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ApplicationManager.h"
#include "game/core/CheatCanvas.h"
#include "game/levels/LevelInfo.h"
#include "game/player/Player.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/home/GamePanel.h"
#include "game/ui/home/MainPanel.h"
#include "game/levels/ObstacleManager.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;

// A finger drags sideways across the middle of the screen, one step a frame, and lifts.
void Slide(HeadlessGame& game, float pixels) {
    engine::EventSystem& events = engine::EventSystem::current();
    const engine::Vector2 centre(540.0f, 700.0f);
    events.BeginPointer(0, centre);
    game.Frames(1);
    for (int step = 1; step <= 4; ++step) {
        events.MovePointer(0, centre + engine::Vector2(pixels * static_cast<float>(step) / 4.0f, 0.0f));
        game.Frames(1);
    }
    events.EndPointer(0, centre + engine::Vector2(pixels, 0.0f));
    game.Frames(1);
}

// Both model sets: the base one, and the alternative the remote "SwapModel" switch selects.
class MainScene : public ::testing::TestWithParam<bool> {};

TEST_P(MainScene, LoadsTheSavedLevelAndASlideStartsARunThatPlaysTwentySecondsCleanly) {
    const bool swapped = GetParam();
    HeadlessGame game(swapped ? std::map<std::string, std::string>{{"SwapModel", "1"}} : std::map<std::string, std::string>{});
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << "MainScene never built the saved level's road\n" << Joined(game.problems);
    EXPECT_EQ(game.runtime->activeScene().name(), "MainScene");
    ASSERT_TRUE(level->currentLevelInfo());
    EXPECT_EQ(level->currentLevelInfo()->name, Tolvane::ApplicationManager::assets().levelInfos.at(0)->name)
        << "a fresh save plays the first hand-made level";
    Tolvane::Player* player = level->player();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->splineDist(), 20.0f);
    ASSERT_EQ(Tolvane::CheatCanvas::modelSwapActive(), swapped);
    const engine::Transform* model = player->transform().Find("Body/Model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Find("AltModel")->gameObject().activeSelf(), swapped);
    EXPECT_EQ(model->Find("BaseModel")->gameObject().activeSelf(), !swapped);

    // Without a slide the character waits at the start.
    game.Frames(120);
    EXPECT_FLOAT_EQ(player->splineDist(), 20.0f);

    auto* scene = dynamic_cast<Tolvane::UI::MainSceneManager*>(Tolvane::ApplicationManager::currentSceneManager.get());
    ASSERT_NE(scene, nullptr);
    Tolvane::UI::MainSceneUIManager* ui = scene->UI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->currentPanel(), &ui->GetPanel<Tolvane::UI::MainPanel>()) << "the home screen waits for the slide";

    Slide(game, 120.0f);
    EXPECT_EQ(ui->currentPanel(), &ui->GetPanel<Tolvane::UI::GamePanel>()) << "the slide started the run";
    EXPECT_FALSE(ui->GetPanel<Tolvane::UI::MainPanel>().gameObject().activeSelf());

    // Twenty seconds, sampled each second: the character advances until it dies or reaches the arena at the
    // road's end (the first level is short enough to get there), and the duel runs on from there.
    float previous = player->splineDist();
    for (int second = 0; second < 20; ++second) {
        game.Frames(60);
        ASSERT_EQ(Tolvane::GameManager::level(), level) << "the level was replaced at second " << second;
        if (player->isDead() || player->bossReached()) break;
        EXPECT_GT(player->splineDist(), previous) << "stalled at second " << second << " with health " << player->Health();
        previous = player->splineDist();
    }
    EXPECT_GT(player->splineDist(), 60.0f) << "the run covers ground";
    if (player->bossReached()) {
        const auto* road = level->gameObject().GetComponentInChildren<Tolvane::ObstacleManager>();
        ASSERT_NE(road, nullptr);
        EXPECT_GE(player->splineDist(), road->splineLenght() - 0.01f);
        game.Frames(60 * 5);   // the approach and the first exchanges of the duel
    }

    // Warnings count too: an unknown animator parameter or an unheard clip event is a content fault.
    EXPECT_TRUE(game.problems.empty()) << Joined(game.problems);
}

INSTANTIATE_TEST_SUITE_P(ModelSets, MainScene, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Alternative" : "Base"; });

}  // namespace
