// The duel's tapping reaches the game the way a person's taps do: each is a new touch that the character's
// tap counter sees as touch 0 beginning, about six a second, none lost to presses and releases in one frame;
// a skill taps slower the less practised it is, with a rhythm that its seed repeats.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/RuntimeFixture.h"
#include "engine/input/InputSystem.h"
#include "game/autoplay/AutoplayFinger.h"
#include "game/autoplay/DuelTapper.h"
#include "game/player/InputManager.h"

#include <vector>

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

// The times of the taps the game sees in 20 s of duel.
std::vector<int> TapFrames(Tolvane::Autoplay::Skill skill, uint64_t seed) {
    enginetest::RuntimeFixture fixture;
    fixture.runtime.GetOrAddSystem<engine::InputSystem>();
    Tolvane::Autoplay::AutoplayFinger finger(fixture.runtime);
    Tolvane::Autoplay::DuelTapper tapper(Tolvane::Autoplay::ProfileOf(skill), seed);
    tapper.Reset();
    std::vector<int> taps;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        tapper.Step(finger, fixture.runtime.time().unscaledTime, engine::Vector2(540.0f, 600.0f));
        fixture.StepFrames(1);
        if (Tolvane::InputControllers::InputManager::touchDown()) taps.push_back(frame);
    }
    return taps;
}

TEST(DuelTapper, ASkillTapsAtItsPaceSlowerTheLessPractisedTheSameWayForTheSameSeed) {
    using Tolvane::Autoplay::Skill;
    // Taps a second over 20 s: the rate less fatigue, pauses and the first reaction.
    const struct {
        Skill skill;
        double low, high;
    } cases[] = {{Skill::Perfect, 5.9, 6.1}, {Skill::Good, 5.0, 5.9}, {Skill::Casual, 3.4, 4.3}, {Skill::Novice, 2.3, 3.2}};
    size_t slower = 100000;
    for (const auto& c : cases) {
        SCOPED_TRACE(Tolvane::Autoplay::SkillName(c.skill));
        engine::Random::InitState(42);
        const auto before = engine::Random::State().words;
        const std::vector<int> taps = TapFrames(c.skill, 3);
        EXPECT_EQ(engine::Random::State().words, before) << "the rhythm's noise is the skill's own";
        const double rate = static_cast<double>(taps.size()) / 20.0;
        EXPECT_GE(rate, c.low);
        EXPECT_LE(rate, c.high);
        EXPECT_LT(taps.size(), slower) << "each skill down the table taps less";
        slower = taps.size();
        EXPECT_EQ(taps, TapFrames(c.skill, 3));
        if (c.skill != Skill::Perfect) {
            EXPECT_NE(taps, TapFrames(c.skill, 4));
        }
    }
}

}  // namespace
