// Tween life cycle on a real runtime: delays, start values, loops, callbacks and controls, update types,
// failures. Frames of 0.25 s keep the times exact.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;
using tweentest::CallbackLog;
using tweentest::LinearTo;
using tweentest::TweenTest;

using TweenLife = TweenTest;

// Each scenario builds a tween of `value` (0 → 1 over 1 s, Linear) and runs steps; after each step the log
// must read as given. A step is `seconds` of frames (0 = none) and an action run after it. The set-up runs
// after the log is attached, so it may replace a logged callback.
struct Step {
    double seconds;
    std::function<void(TweenHandle&)> action;
    std::string expected;
};
struct Scenario {
    const char* name;
    std::function<void(TweenHandle&)> setup;
    std::vector<Step> steps;
};

TEST_F(TweenLife, CallbackSequences) {
    auto none = [](TweenHandle&) {};
    const Scenario scenarios[] = {
        {"plays to the end and dies",
         none,
         {{0.25, {}, "Start Play Update"}, {0.5, {}, "Update Update"}, {0.25, {}, "Update Step Complete Kill"}, {0.25, {}, ""}}},
        {"delay passes its remainder on",
         [](TweenHandle& h) { h.SetDelay(0.3f); },
         {{0.25, {}, ""}, {0.25, {}, "Start Play Update"}, {0.75, {}, "Update Update Update"}, {0.25, {}, "Update Step Complete Kill"}}},
        {"kill stops without completing",
         none,
         {{0.25, {}, "Start Play Update"}, {0, [](TweenHandle& h) { h.Kill(); }, "Kill"}, {0.25, {}, ""}}},
        {"kill(true) completes first",
         none,
         {{0.25, {}, "Start Play Update"}, {0, [](TweenHandle& h) { h.Kill(true); }, "Update Complete Kill"}}},
        {"complete jumps to the end without step callbacks",
         [](TweenHandle& h) { h.SetLoops(3); },
         {{0.25, {}, "Start Play Update"}, {0, [](TweenHandle& h) { h.Complete(); }, "Update Complete Kill"}}},
        {"complete without auto-kill pauses",
         [](TweenHandle& h) { h.SetAutoKill(false); },
         {{0.25, {}, "Start Play Update"},
          {0, [](TweenHandle& h) { h.Complete(); }, "Update Complete Pause"},
          {0.25, {}, ""},
          {0, [](TweenHandle& h) { h.Restart(); }, "Rewind Play"},
          {0.25, {}, "Update"}}},
        {"complete before the first update starts it now",
         none,
         {{0, [](TweenHandle& h) { h.Complete(); }, "Update Complete Kill"}}},
        {"complete does nothing to an infinite loop; kill(true) only kills it",
         [](TweenHandle& h) { h.SetLoops(-1); },
         {{0.25, {}, "Start Play Update"},
          {0, [](TweenHandle& h) { h.Complete(); }, ""},
          {0.25, {}, "Update"},
          {0, [](TweenHandle& h) { h.Kill(true); }, "Kill"}}},
        {"one big step fires a step per crossed cycle",
         [](TweenHandle& h) { h.SetLoops(3).SetUpdate(UpdateType::Manual); },
         {{0, [](TweenHandle&) { Tweens::ManualUpdate(3.5f, 3.5f); }, "Start Play Update Step Step Step Complete Kill"}}},
        {"pause and play",
         none,
         {{0.25, {}, "Start Play Update"},
          {0, [](TweenHandle& h) { h.Pause(); }, "Pause"},
          {0.25, {}, ""},
          {0, [](TweenHandle& h) { h.Play(); }, "Play"},
          {0.25, {}, "Update"}}},
        {"play before the delay is over fires no OnPlay",
         [](TweenHandle& h) { h.SetDelay(1.0f); },
         {{0, [](TweenHandle& h) { h.Pause(); }, "Pause"}, {0, [](TweenHandle& h) { h.Play(); }, ""}}},
        {"a kill from its own callback stops the rest and fires OnKill at the end of the pass",
         [](TweenHandle& h) {
             TweenHandle self = h;
             h.OnStepComplete([self]() mutable { self.Kill(); });
         },
         {{0.25, {}, "Start Play Update"}, {0.75, {}, "Update Update Update Kill"}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        float value = 0.0f;
        CallbackLog log;
        TweenHandle h = LinearTo(value, 1.0f, 1.0f);
        log.Watch(h);
        s.setup(h);   // after Watch, so that a scenario may replace a logged callback
        int i = 0;
        for (const Step& step : s.steps) {
            // In frames of at most 0.25 s, below the runtime's cap on one frame's delta.
            for (double left = step.seconds; left > 1e-9; left -= 0.25) runtime.Frame(std::min(left, 0.25));
            if (step.action) step.action(h);
            EXPECT_EQ(log.Take(), step.expected) << "after step " << i;
            ++i;
        }
        Tweens::KillAll();
    }
}

TEST_F(TweenLife, DelayRemainderMovesTheValueInTheUpdateThatEndsTheDelay) {
    float value = 0.0f;
    LinearTo(value, 1.0f, 1.0f).SetDelay(0.3f);
    Quarter();
    EXPECT_EQ(value, 0.0f);
    Quarter();
    EXPECT_NEAR(value, 0.2f, 1e-6f);
}

TEST_F(TweenLife, StartValueIsReadOnTheFirstUpdateAfterTheDelay) {
    float value = 0.0f;
    TweenHandle h = LinearTo(value, 10.0f, 1.0f).SetDelay(0.5f).SetAutoKill(false);
    value = 4.0f;   // changed after creation and during the delay: the tween starts from here
    Quarter();
    value = 6.0f;
    Quarter();
    EXPECT_FLOAT_EQ(value, 6.0f);
    Quarter(2);
    EXPECT_FLOAT_EQ(value, 8.0f);   // half-way from 6 to 10
    Quarter(2);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // Restart rewinds to the captured start; it never reads the getter again.
    value = 100.0f;
    h.Restart(false);
    EXPECT_FLOAT_EQ(value, 6.0f);
}

TEST_F(TweenLife, RelativeEndAndFromAreResolvedAgainstTheLiveValue) {
    float a = 2.0f, b = 5.0f;
    LinearTo(a, 3.0f, 1.0f).SetRelative();
    a = 4.0f;   // relative to the value at start-up, not at creation
    LinearTo(b, 1.0f, 1.0f).From();
    EXPECT_FLOAT_EQ(b, 1.0f);   // From jumps at once
    Quarter(2);
    EXPECT_FLOAT_EQ(a, 5.5f);
    EXPECT_FLOAT_EQ(b, 3.0f);
    Quarter(2);
    EXPECT_FLOAT_EQ(a, 7.0f);
    EXPECT_FLOAT_EQ(b, 5.0f);
}

TEST_F(TweenLife, LoopTypesShapeEachCycle) {
    struct Row {
        const char* name;
        int loops;
        LoopType type;
        Ease ease;
        std::vector<std::pair<int, float>> atQuarter;   // (quarters elapsed, value)
    };
    const Row rows[] = {
        {"restart jumps back", 2, LoopType::Restart, Ease::Linear, {{2, 0.5f}, {6, 0.5f}, {8, 1.0f}}},
        // OutQuad at 0.25 s is 0.4375; on the way back the same value comes at 0.75 s of the cycle.
        {"yoyo mirrors in time", 2, LoopType::Yoyo, Ease::OutQuad, {{1, 0.4375f}, {4, 1.0f}, {7, 0.4375f}, {8, 0.0f}}},
        {"infinite yoyo keeps ping-ponging", -1, LoopType::Yoyo, Ease::Linear, {{5, 0.75f}, {9, 0.25f}, {13, 0.75f}}},
        {"incremental adds the change per cycle", 3, LoopType::Incremental, Ease::Linear, {{6, 1.5f}, {12, 3.0f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float value = 0.0f;
        LinearTo(value, 1.0f, 1.0f).SetEase(row.ease).SetLoops(row.loops, row.type);
        int done = 0;
        for (auto [quarters, expected] : row.atQuarter) {
            Quarter(quarters - done);
            done = quarters;
            EXPECT_NEAR(value, expected, 1e-5f) << "after " << quarters << " quarters";
        }
        Tweens::KillAll();
    }
}

TEST_F(TweenLife, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Quarter();
    EXPECT_FLOAT_EQ(value, 0.4375f);
}

// Shaped like AnimationCurve: sorted keys and Evaluate(time).
struct KeyedCurve {
    struct Key {
        float time;
    };
    std::vector<Key> keyList{{0.0f}, {2.0f}};
    const std::vector<Key>& keys() const { return keyList; }
    float Evaluate(float t) const { return t * t / 4.0f; }
};

TEST_F(TweenLife, CustomCurvesAreReadAcrossTheirKeyRange) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    // Read at u × last key time: at u = 0.5 the curve is asked for t = 1, not 0.5.
    LinearTo(a, 1.0f, 1.0f).SetEase(EaseCurve{[](float t) { return t * t / 4.0f; }, 2.0f});
    LinearTo(b, 1.0f, 1.0f).SetEase(KeyedCurve{});
    // The engine's own keyframed curve: an ease-in-out over two seconds is at its middle value at t = 1.
    LinearTo(c, 1.0f, 1.0f).SetEase(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f));
    Quarter(2);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_NEAR(c, 0.5f, 1e-5f);
    Quarter(2);
    EXPECT_FLOAT_EQ(a, 1.0f);
}

TEST_F(TweenLife, IntAndColourTweensRound) {
    int count = 0;
    Color colour = Color::Black();
    Tweens::To([&] { return count; }, [&](int v) { count = v; }, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color::White(), 1.0f).SetEase(Ease::Linear);
    Quarter();
    EXPECT_EQ(count, 2);   // 2.5 rounds half to even
    EXPECT_FLOAT_EQ(colour.g, 0.25f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
}

TEST_F(TweenLife, UpdateTypesFollowTheirClocks) {
    float normal = 0, unscaled = 0, fixed = 0, manual = 0;
    LinearTo(normal, 1.0f, 1.0f);
    LinearTo(unscaled, 1.0f, 1.0f).SetUpdate(true);
    LinearTo(fixed, 1.0f, 1.0f).SetUpdate(UpdateType::Fixed);
    LinearTo(manual, 1.0f, 1.0f).SetUpdate(UpdateType::Manual);
    runtime.time().timeScale = 0.0f;
    Quarter();
    EXPECT_EQ(normal, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.25f);   // unscaled tweens run while the game is paused
    EXPECT_EQ(fixed, 0.0f);             // no physics steps at time scale 0
    EXPECT_EQ(manual, 0.0f);
    runtime.time().timeScale = 0.5f;
    Quarter();
    EXPECT_FLOAT_EQ(normal, 0.125f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_NEAR(fixed, 0.12f, 1e-5f);   // six steps of 0.02 s in 0.125 s of game time
    Tweens::ManualUpdate(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(manual, 0.1f);
    Tweens::setTimeScale(2.0f);
    Quarter();
    EXPECT_FLOAT_EQ(normal, 0.375f);
}

TEST_F(TweenLife, DestroyedTargetKillsShortcutAndLinkedTweensButNotPlainOnes) {
    GameObject& go = runtime.CreateGameObject("mover");
    float plain = 0, linked = 0;
    CallbackLog log;
    TweenHandle move = Tweens::To([&] { return go.transform().position().x; },
                                  [&](float v) { go.transform().setPosition({v, 0, 0}); }, 1.0f, 1.0f)
                           .SetTarget(go.transform());
    TweenHandle link = LinearTo(linked, 1.0f, 1.0f).SetLink(go);
    TweenHandle loose = LinearTo(plain, 1.0f, 1.0f);
    log.Watch(move, "move.");
    log.Watch(link, "link.");
    Quarter();
    log.Take();
    runtime.Destroy(go);
    Quarter();   // the tweens still run this frame; the object goes at its end
    EXPECT_EQ(log.Take(), "move.Update link.Update move.Kill link.Kill");
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(link.IsActive());
    Quarter(2);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_FLOAT_EQ(plain, 1.0f);   // a getter/setter tween on plain memory runs on
    EXPECT_FLOAT_EQ(linked, 0.5f);
}

TEST_F(TweenLife, DestroyingOnlyTheTargetComponentKillsItsTweenWhileTheComponentStillExists) {
    struct Blinker : engine::Component {
        float alpha = 1.0f;
        int kills = 0;
    };
    GameObject& go = runtime.CreateGameObject("lamp");
    Blinker& blinker = go.AddComponent<Blinker>();
    bool killSawLiveComponent = false;
    TweenHandle fade = Tweens::To([&blinker] { return blinker.alpha; }, [&blinker](float v) { blinker.alpha = v; },
                                  0.0f, 1.0f)
                           .SetTarget(blinker)
                           .OnKill([&blinker, &killSawLiveComponent] {
                               ++blinker.kills;   // a use after free here is what the sanitizer build would catch
                               killSawLiveComponent = !blinker.isTornDown();
                           });
    Quarter();
    runtime.Destroy(blinker);
    Quarter(2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(killSawLiveComponent) << "the tween dies in the component's teardown, not after its memory went";
    EXPECT_NE(go.transform().gameObject().GetComponent<Blinker>(), &blinker);
}

TEST_F(TweenLife, ThrowingCallbacksAreLoggedAndThrowingSettersKill) {
    std::vector<std::string> errors;
    LogSink sink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    float value = 0.0f;
    CallbackLog log;
    TweenHandle noisy = LinearTo(value, 1.0f, 0.5f);
    log.Watch(noisy);
    noisy.OnUpdate([] { throw std::runtime_error("boom"); });
    int writes = 0;
    TweenHandle broken = Tweens::To([] { return 0.0f; }, [&](float) {
        if (++writes == 2) throw std::runtime_error("gone");
    }, 1.0f, 1.0f);
    TweenHandle badStart = Tweens::To([]() -> float { throw std::runtime_error("no start"); }, [](float) {}, 1.0f, 1.0f);
    CallbackLog badStartLog;
    badStartLog.Watch(badStart);
    Quarter(2);
    EXPECT_EQ(log.Take(), "Start Play Step Complete Kill");   // carried on to the end despite OnUpdate
    EXPECT_EQ(badStartLog.Take(), "Kill") << "a tween that never started calls back nothing but its end";
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_FALSE(badStart.IsActive());
    ASSERT_GE(errors.size(), 4u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(TweenLife, GroupOperationsMatchIdOrTarget) {
    GameObject& go = runtime.CreateGameObject("target");
    float a = 0, b = 0, c = 0;
    TweenHandle ha = LinearTo(a, 1.0f, 1.0f).SetId("fade");
    TweenHandle hb = LinearTo(b, 1.0f, 1.0f).SetId(7);
    TweenHandle hc = LinearTo(c, 1.0f, 1.0f).SetTarget(go);
    EXPECT_EQ(Tweens::TotalPlaying(), 3);
    EXPECT_EQ(Tweens::Complete("fade"), 1);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(Tweens::Kill(go), 1);
    EXPECT_EQ(Tweens::Kill("7"), 0);   // ids of different kinds never match
    EXPECT_EQ(Tweens::Pause(7), 1);
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    EXPECT_EQ(Tweens::TotalActive(), 1);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(hc.IsActive());
    EXPECT_TRUE(hb.IsActive());
}

TEST_F(TweenLife, LockedSettingsAreRefusedAfterTheFirstUpdate) {
    std::vector<std::string> warnings;
    LogSink sink([&](LogLevel, std::string_view m) { warnings.emplace_back(m); });
    float value = 0.0f;
    TweenHandle h = LinearTo(value, 1.0f, 1.0f).SetDelay(1.0f);
    Quarter();   // still in its delay, but settled
    h.SetLoops(3).SetDelay(0.0f).SetEase(Ease::InQuad);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_FLOAT_EQ(h.Duration(), 1.0f);
    Quarter(4);
    EXPECT_FLOAT_EQ(value, 0.0625f);   // the ease still changed: InQuad at 0.25
}

TEST(TweenHandles, StayInertAfterTheirTweenAndRuntimeAreGone) {
    TweenHandle h;
    {
        Runtime runtime;
        float value = 0.0f;
        h = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
        EXPECT_TRUE(h.IsActive());
        runtime.Frame(0.25);
    }
    EXPECT_FALSE(h.IsActive());
    h.Pause();
    h.Kill(true);
    h.SetEase(Ease::Linear).OnComplete([] { FAIL(); });
    EXPECT_EQ(h.Elapsed(), 0.0f);
    EXPECT_FALSE(TweenHandle().IsPlaying());
}

}  // namespace
