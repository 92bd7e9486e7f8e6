// The duel's tapping reaches the game the way a person's taps do: each is a new touch that the character's
// tap counter sees as touch 0 beginning, about six a second, none lost to presses and releases in one frame.
#include <gtest/gtest.h>

#include "engine/core/RuntimeFixture.h"
#include "engine/input/InputSystem.h"
#include "game/autoplay/AutoplayFinger.h"
#include "game/autoplay/DuelTapper.h"
#include "game/player/InputManager.h"

namespace {

TEST(DuelTapper, TapsAboutSixTimesASecondAsNewTouches) {
    enginetest::RuntimeFixture fixture;
    fixture.runtime.GetOrAddSystem<engine::InputSystem>();
    Tolvane::Autoplay::AutoplayFinger finger(fixture.runtime);
    Tolvane::Autoplay::DuelTapper tapper;
    int began = 0, framesDown = 0;
    const int frames = 5 * 60;
    for (int frame = 0; frame < frames; ++frame) {
        tapper.Step(finger, fixture.runtime.time().unscaledTime, engine::Vector2(540.0f, 600.0f));
        fixture.StepFrames(1);
        if (Tolvane::InputControllers::InputManager::touchDown()) ++began;
        if (Tolvane::InputControllers::InputManager::touchDown() || Tolvane::InputControllers::InputManager::isTouching())
            ++framesDown;
    }
    EXPECT_NEAR(began, 30, 1) << "six taps a second for five seconds";
    EXPECT_LT(framesDown, frames / 2) << "short presses, with the finger up between them";
}

}  // namespace
