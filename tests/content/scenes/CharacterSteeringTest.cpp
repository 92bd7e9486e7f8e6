// How the shipped game steers: a drag moves the character by the same distance at any frame rate, the body
// turns a few degrees with a slide rather than side-on, and the arrow keys cross the road in about half a
// second without taking the finger's slides away. The reference canvas is 1080 units wide and the headless
// screen 1080 pixels, so a pixel of drag is a canvas unit.
#include <gtest/gtest.h>

#include <cmath>

#include "content/HeadlessGame.h"
#include "content/templates/ContentEditorValues.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/player/Player.h"

namespace {

using content_test::HeadlessGame;
using Tolvane::Player;

// The shipped drag: road units per canvas unit.
constexpr float kRoadUnitsPerCanvasUnit = 0.0085f;

// The saved level's road built, a finger down past the drag threshold, and the run started by it: the finger
// is still down (at `finger`) and the character stands on the centre line, free to move either way.
struct RunningGame {
    HeadlessGame game;
    Player* player = nullptr;
    engine::Vector2 finger{540.0f, 708.0f};

    RunningGame() {
        Tolvane::Level* level = game.LevelReady();
        if (!level || !level->player()) return;
        engine::EventSystem& events = engine::EventSystem::current();
        events.BeginPointer(0, finger - engine::Vector2(0.0f, 8.0f));
        game.Frames(1);
        events.MovePointer(0, finger);   // straight up: the drag begins without a sideways slide
        if (game.FramesUntil([&] { return level->player()->currentSpeed() > 0.0f; }, 30)) player = level->player();
        game.Frames(10);
    }
    void Frames(int n, double fps) {
        for (int i = 0; i < n; ++i) game.runtime->Frame(1.0 / fps);
    }
    // `canvasUnits` sideways over `seconds`, one even step a frame at `fps`; the finger then stays still.
    void Drag(float canvasUnits, double seconds, double fps) {
        const int frames = static_cast<int>(std::lround(seconds * fps));
        const engine::Vector2 from = finger;
        for (int i = 1; i <= frames; ++i) {
            finger = from + engine::Vector2(canvasUnits * static_cast<float>(i) / static_cast<float>(frames), 0.0f);
            engine::EventSystem::current().MovePointer(0, finger);
            Frames(1, fps);
        }
    }
    // The body's yaw in degrees, −180 .. 180, positive turning right.
    float BodyYaw() const {
        const engine::GameObject* body = Tolvane::EditorValues<Player>::m_body(*player).get();
        float yaw = body->transform().localEulerAngles().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }
};

TEST(CharacterSteering, ADragMovesTheSameDistanceAtAnyFrameRate) {
    // 100 canvas units over half a second, whatever the front end's frame rate: the physics steps run at
    // their own fixed rate, so a fast display has frames without a step and a slow one frames with several.
    for (const double fps : {20.0, 30.0, 52.0, 60.0, 120.0, 144.0}) {
        RunningGame run;
        ASSERT_NE(run.player, nullptr) << "the run never started";
        const float before = run.player->posX();
        run.Drag(100.0f, 0.5, fps);
        run.Frames(static_cast<int>(std::lround(0.2 * fps)), fps);   // the finger held still: no more travel
        const float travel = run.player->posX() - before;
        EXPECT_NEAR(travel, 100.0f * kRoadUnitsPerCanvasUnit, 0.02f * 0.85f) << fps << " fps";
        ASSERT_FALSE(run.player->isDead()) << fps << " fps";
    }
}

TEST(CharacterSteering, TheBodyTurnsAFewDegreesTowardsTheSlide) {
    // A steady slide for half a second at 60 fps. The turn aims at atan2(slide × 3.5, run) with the slide and
    // the run per frame in road units (base speed 22), and the smoothing of 0.2 s has covered 96 % of it.
    struct Row {
        float canvasUnitsPerSecond;
        float aimDegrees;
    };
    for (const Row row : {Row{40.0f, 3.096f}, Row{100.0f, 7.701f}, Row{200.0f, 15.13f}}) {
        RunningGame run;
        ASSERT_NE(run.player, nullptr) << "the run never started";
        run.Drag(row.canvasUnitsPerSecond * 0.5f, 0.5, 60.0);
        const float yaw = run.BodyYaw();
        EXPECT_GT(yaw, row.aimDegrees * 0.9f) << row.canvasUnitsPerSecond << " canvas units a second";
        EXPECT_LT(yaw, row.aimDegrees * 1.01f) << row.canvasUnitsPerSecond << " canvas units a second";
    }
}

TEST(CharacterSteering, ArrowKeysCrossTheRoadInHalfASecondAlongsideTheFinger) {
    // 0.2 s of the right arrow from the centre: 6 units a half second make 2.4. A finger dragging 100 canvas
    // units back at the same time still counts (0.85 units to the left), and keeps the sum off the lane's edge.
    for (const double fps : {20.0, 60.0, 144.0}) {
        RunningGame run;
        ASSERT_NE(run.player, nullptr) << "the run never started";
        auto& input = run.game.runtime->GetOrAddSystem<engine::InputSystem>();
        const float before = run.player->posX();
        input.InjectKeyDown(engine::KeyCode::RightArrow);
        run.Frames(1, fps);   // the key is down from this frame on
        run.Drag(-100.0f, 0.2, fps);
        input.InjectKeyUp(engine::KeyCode::RightArrow);
        run.Frames(static_cast<int>(std::lround(0.2 * fps)), fps);
        const float keyTravel = 2.4f * (1.0f + 1.0f / static_cast<float>(std::lround(0.2 * fps)));
        EXPECT_NEAR(run.player->posX() - before, keyTravel - 100.0f * kRoadUnitsPerCanvasUnit, 0.05f * keyTravel)
            << fps << " fps";
    }
}

}  // namespace
