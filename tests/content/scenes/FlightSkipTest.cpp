// From the second won level on, a tap during the boss's flight skips to its landing: the level is won
// seconds sooner with the same multiplier and the same coins from the wall's gems. On the first win the tap
// does nothing and the whole flight plays.
#include <gtest/gtest.h>

#include <string>

#include "content/HeadlessGame.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/boss/Boss.h"
#include "game/boss/BossZone.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/Player.h"

namespace {

struct Ending {
    float multiplier = -1.0f;
    int gems = -1;
    int wonAfterFrames = -1;   // counted from the finishing blow
};

// The first level's duel won at once; `tap` taps once, a few frames into the flight.
Ending PlayEnding(int wonBefore, bool tap) {
    content_test::HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    EXPECT_NE(level, nullptr) << content_test::Joined(game.problems);
    if (!level) return {};
    Tolvane::ApplicationManager::datas().setLevel(wonBefore);
    game.DragToStartTheRun();
    Tolvane::Level::onBossReached.Invoke(level->bossZone()->transform().position(), 0.0f);
    game.Frames(150);

    Ending ending;
    int contactFrame = -1;
    auto contact = Tolvane::Player::onPlayerFinisherContact.Subscribe(
        [&](float) { contactFrame = static_cast<int>(engine::Time::frameCount()); });
    auto climax = Tolvane::Boss::onClimaxReached.Subscribe([&](float m, engine::Color, float) { ending.multiplier = m; });
    auto won = Tolvane::GameManager::OnLevelEnd.Subscribe([&](bool win) {
        if (!win) return;
        ending.gems = level->gemCollectedCount();
        ending.wonAfterFrames = static_cast<int>(engine::Time::frameCount()) - contactFrame;
    });
    level->bossZone()->setBossHealth(0.0f);
    EXPECT_TRUE(game.FramesUntil([&] { return contactFrame >= 0; }, 600)) << "the finishing blow never landed";
    game.Frames(20);
    if (tap) {
        auto& input = game.runtime->GetOrAddSystem<engine::InputSystem>();
        input.InjectPointerDown(0, {540.0f, 900.0f});
        game.Frames(1);
        input.InjectPointerUp(0, {540.0f, 900.0f});
    }
    EXPECT_TRUE(game.FramesUntil([&] { return ending.wonAfterFrames >= 0; }, 1200)) << "the level was never won";
    return ending;
}

TEST(FlightSkip, ATapFromTheSecondWinOnSkipsToTheLandingWithTheSameReward) {
    const Ending whole = PlayEnding(1, false);
    const Ending skipped = PlayEnding(1, true);
    ASSERT_GT(whole.multiplier, 1.0f);
    EXPECT_FLOAT_EQ(skipped.multiplier, whole.multiplier);
    EXPECT_EQ(skipped.gems, whole.gems);
    EXPECT_LT(skipped.wonAfterFrames, whole.wonAfterFrames - 4 * 60)
        << "the skip saved less than four seconds: " << whole.wonAfterFrames << " frames whole, " << skipped.wonAfterFrames << " skipped";
}

TEST(FlightSkip, OnTheFirstWinATapLeavesTheFlightAlone) {
    const Ending whole = PlayEnding(0, false);
    const Ending tapped = PlayEnding(0, true);
    EXPECT_EQ(tapped.wonAfterFrames, whole.wonAfterFrames);
    EXPECT_FLOAT_EQ(tapped.multiplier, whole.multiplier);
}

}  // namespace
