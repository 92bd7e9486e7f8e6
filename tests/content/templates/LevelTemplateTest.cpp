// The authored level template in the running main scene: its character follows the level's own road, and the
// first view (before the first slide) looks up that road from behind the character, as every run camera does.
#include <gtest/gtest.h>

#include "content/HeadlessGame.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/QuaternionMath.h"
#include "engine/ui/EventSystem.h"
#include "game/levels/Level.h"
#include "game/player/Player.h"
#include "game/track/BezierSpline.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;
using engine::Vector3;

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

TEST(LevelTemplate, TheCharacterRunsAlongTheLevelsRoadSeenFromBehindFromTheFirstView) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << Joined(game.problems);
    Tolvane::Player* player = level->player();
    ASSERT_NE(player, nullptr);
    const BezierSpline* road = player->splineToFollow();
    ASSERT_NE(road, nullptr) << "the character has no road to follow";
    EXPECT_EQ(road->transform().parent(), &level->transform()) << "it follows this level's own road";

    // Waiting at distance 20, on the road.
    game.Frames(60);
    const BezierSpline::RoadFrame start = road->GetRoadFrameFromDist(20.0f);
    const Vector3 waiting = player->transform().position();
    EXPECT_NEAR(waiting.x, start.point.x, 1e-3f);
    EXPECT_NEAR(waiting.z, start.point.z, 1e-3f);

    // The first view: from behind and above the character, looking along the road and down at it.
    const auto* brain = game.runtime->FindObjectOfType<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    const engine::CameraState& view = brain->outputState();
    const Vector3 fromCharacter = view.finalPosition() - waiting;
    EXPECT_LT(Dot(fromCharacter, start.forward), -3.0f) << "the start camera stands behind the character";
    EXPECT_GT(fromCharacter.y, 2.0f);
    const Vector3 looking = view.finalOrientation() * Vector3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(Dot(looking, start.forward), 0.9f) << "the road runs up the screen";
    EXPECT_LT(looking.y, 0.0f);

    // A slide starts the run: the character's own transform moves down the road.
    engine::EventSystem& events = engine::EventSystem::current();
    const engine::Vector2 finger(540.0f, 700.0f);
    events.BeginPointer(0, finger);
    game.Frames(1);
    for (float dx : {20.0f, 40.0f}) {
        events.MovePointer(0, finger + engine::Vector2(dx, 0.0f));
        game.Frames(1);
    }
    events.EndPointer(0, finger + engine::Vector2(40.0f, 0.0f));
    game.Frames(120);
    EXPECT_GT(player->splineDist(), 30.0f);
    const Vector3 running = player->transform().position();
    const Vector3 expected = road->GetRoadFrameFromDist(player->splineDist()).point;
    EXPECT_NEAR(running.z, expected.z, 1e-2f);
    EXPECT_GT(Dot(running - waiting, start.forward), 10.0f);
}

}  // namespace
