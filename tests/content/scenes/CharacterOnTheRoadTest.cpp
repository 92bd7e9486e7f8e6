// The shipped level and character templates put the running character where the game's rules say it is:
// its root follows the level's road, and its contact volume goes with the body wherever the slide takes it,
// so what it touches is what lies under it (the start gate first of all).
#include <gtest/gtest.h>

#include <cmath>

#include "content/HeadlessGame.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventSystem.h"
#include "game/levels/LevelInfo.h"
#include "game/player/Player.h"
#include "game/track/BezierSpline.h"

namespace {

using content_test::HeadlessGame;

TEST(CharacterOnTheRoad, RunsAlongTheRoadAndTouchesWithItsBodyWhereTheSlideTookIt) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr);
    Tolvane::Player* player = level->player();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->splineToFollow(), nullptr) << "the character is given the level's road";

    // A slide to the right starts the run and carries the character to the lane's edge: a third of the
    // reference canvas's width is well over the 2.5 units to the edge at the shipped sensitivity.
    engine::EventSystem& events = engine::EventSystem::current();
    const engine::Vector2 at(540.0f, 700.0f);
    events.BeginPointer(0, at);
    game.Frames(1);
    events.MovePointer(0, at + engine::Vector2(0.0f, 8.0f));   // past the drag threshold, straight up
    game.Frames(1);
    events.MovePointer(0, at + engine::Vector2(360.0f, 8.0f));
    game.Frames(1);
    events.EndPointer(0, at + engine::Vector2(360.0f, 8.0f));
    game.Frames(150);
    ASSERT_FALSE(player->isDead());
    ASSERT_GT(player->splineDist(), 35.0f) << "past the start gate";
    ASSERT_GT(player->posX(), 1.0f);

    const BezierSpline::RoadFrame frame = player->splineToFollow()->GetRoadFrameFromDist(player->splineDist());
    const engine::Vector3 root = player->transform().position();
    EXPECT_NEAR(glm::length(root - frame.point), 0.0f, 0.05f) << "the root stands on the road at its distance";

    const engine::Vector3 contact = player->contactVolume()->worldShape().center;
    const float lateral = -glm::dot(contact - frame.point, frame.side);
    EXPECT_NEAR(lateral, player->posX(), 0.05f) << "the contact volume is where the body is, not on the centre line";

    EXPECT_EQ(player->CurrentColorIndex(), level->currentLevelInfo()->startColorIndex) << "the start gate was touched";
}

}  // namespace
