// Input state per frame: the mouse as a finger (touch phases and slide deltas), presses that must not be
// lost within one frame, key edges, and the smoothing of the keyboard axes.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// The runtime is declared before input because members are initialised in that order and the
// reference comes from the runtime. Each test gets a new fixture, so no keys or touches carry
// over.
struct InputFixture : ::testing::Test {
    Runtime runtime;
    InputSystem& input = runtime.GetOrAddSystem<InputSystem>();
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Frame(1.0 / 60.0);
    }
};

}  // namespace

TEST_F(InputFixture, MousePressDragReleaseIsOneTouchThroughItsPhases) {
    // Injected events become visible through Input only after the next frame, so each block
    // injects first, then steps, then reads.
    input.InjectMouseButtonDown(0, {100, 200});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    input.InjectMouseMove({110, 200});
    input.InjectMouseMove({130, 195});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -5)) << "moves within a frame add up";
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    // No events arrive for this frame, so the held touch turns Stationary and its delta returns to
    // zero instead of repeating the last move.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    // The release also moves the pointer, from 130 to 140 in x. The Ended touch must report that
    // last delta, and it stays readable for this one frame before it disappears.
    input.InjectMouseButtonUp(0, {140, 195});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputFixture, AClickWithinOneFrameIsNotLost) {
    input.InjectMouseButtonDown(0, {50, 50});
    input.InjectMouseMove({60, 50});
    // The release is held back until the following frame. Applied at once, it would leave no frame
    // in which the button is seen as pressed.
    input.InjectMouseButtonUp(0, {60, 50});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The end position is that of the release, so the move made within the first frame is kept.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(60, 50));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, KeysHaveOneFrameEdgesAndNamesAndFocusLossReleasesThem) {
    input.InjectKeyDown(KeyCode::Escape);
    input.InjectKeyDown(KeyCode::Escape);  // auto-repeat changes nothing
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // The key is still held: GetKeyDown marks only the frame of the press, while GetKey stays true
    // until the release.
    EXPECT_TRUE(Input::GetKey("escape"));

    input.InjectMouseButtonDown(0, {1, 1});
    Step();
    // Releasing everything gives the key its ordinary up edge, but the touch ends as Canceled, so
    // callers can tell it from a finger that was really lifted.
    input.ReleaseAll();
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

    std::vector<std::string> errors;
    LogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    // An unknown key name and an unknown axis each return a neutral value and log one error, which
    // makes the two counted below. The sink ignores other levels.
    EXPECT_FALSE(Input::GetKey("no such key"));
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(InputFixture, AxesMoveAtSensitivityFallAtGravityAndSnapOnReversal) {
    input.InjectKeyDown(KeyCode::RightArrow);
    Step(10);  // 1/6 s at 3 units per second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Twenty more frames would add another 1.0 and reach 1.5 without the clamp.
    Step(20);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "clamped at the target";

    input.InjectKeyUp(KeyCode::RightArrow);
    Step(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f) << "falls back at gravity 3";

    input.InjectKeyDown(KeyCode::LeftArrow);
    // One frame moves the axis by 3 / 60 = 0.05. Without the snap it would only have fallen from
    // 0.5 to 0.45.
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f) << "snap: jumps to 0 before heading the other way";

    // The left arrow is still down, so the raw contributions +1 and -1 add up to 0.
    input.InjectKeyDown(KeyCode::RightArrow);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "both keys cancel";
    input.InjectKeyDown(KeyCode::UpArrow);
    // Five frames at 3 units per second give 0.25, independent of what the horizontal axis is
    // doing.
    Step(5);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.25f, 1e-4f);
}
