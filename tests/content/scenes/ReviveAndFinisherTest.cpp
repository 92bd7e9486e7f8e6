// The shipped character on the shipped first level: a revive on the road, after which the run's money
// display comes back.
#include <gtest/gtest.h>

#include "content/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ApplicationManager.h"
#include "game/objects/Gem.h"
#include "game/objects/Trap.h"
#include "game/player/Player.h"
#include "game/ui/home/LevelMoneyCanvas.h"
#include "game/ui/results/LosePopup.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;

// A finger drags across the middle of the screen: the run starts.
void StartRun(HeadlessGame& game) {
    engine::EventSystem& events = engine::EventSystem::current();
    const engine::Vector2 centre(540.0f, 700.0f);
    events.BeginPointer(0, centre);
    game.Frames(1);
    events.MovePointer(0, centre + engine::Vector2(30.0f, 0.0f));
    game.Frames(1);
    events.EndPointer(0, centre + engine::Vector2(30.0f, 0.0f));
    game.Frames(1);
}

TEST(ReviveAndFinisher, ARunRevivedOnTheRoadShowsItsMoneyAgain) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << Joined(game.problems);
    StartRun(game);
    auto* money = game.runtime->FindObjectOfType<Tolvane::UI::LevelMoneyCanvas>();
    ASSERT_NE(money, nullptr);
    Tolvane::Gem::onGemCollected.Invoke(1.0f);
    game.Frames(30);
    ASSERT_TRUE(money->Visible()) << "the first gem shows the run's money";

    Tolvane::Trap::onCollide.Invoke();   // dead on the road
    ASSERT_TRUE(level->player()->isDead());
    EXPECT_FALSE(money->Visible());
    game.Frames(60);
    Tolvane::UI::LosePopup::onRetry.Invoke();   // what the lose popup raises once the revive is paid
    game.Frames(30);
    EXPECT_TRUE(money->Visible()) << "the revived run still holds its gems";
    EXPECT_EQ(level->gemCollectedCount(), static_cast<int>(Tolvane::ApplicationManager::config().game.baseGemValue));
}

}  // namespace
