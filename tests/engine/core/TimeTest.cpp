// Clocks of the frame: scaled and unscaled time, the frame-time cap and the physics steps they drive.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/Time.h"

using namespace enginetest;

namespace {
class StepCounter : public engine::Component {
public:
    int steps = 0;
    float deltaInStep = 0.0f;
    float deltaInUpdate = 0.0f;

protected:
    void FixedUpdate() override {
        ++steps;
        deltaInStep = engine::Time::deltaTime();
    }
    void Update() override { deltaInUpdate = engine::Time::deltaTime(); }
};
}  // namespace

TEST(Time, PhysicsStepsFollowScaledTime) {
    struct Row {
        float timeScale;
        double frameSeconds;
        int frames;
        int expectedSteps;
    };
    // 0.02 s steps: 60 frames of 1/60 s make 50 steps; half speed makes 25; a frozen clock none; a 1 s hitch
    // is capped at a third of a second, so 16 steps.
    const Row rows[] = {{1.0f, 1.0 / 60, 60, 50}, {0.5f, 1.0 / 60, 60, 25}, {0.0f, 1.0 / 60, 60, 0}, {1.0f, 1.0, 1, 16}};
    for (const Row& row : rows) {
        RuntimeFixture f;
        auto& counter = f.runtime.CreateGameObject("C").AddComponent<StepCounter>();
        f.runtime.time().timeScale = row.timeScale;
        for (int i = 0; i < row.frames; ++i) f.runtime.Frame(row.frameSeconds);
        EXPECT_EQ(counter.steps, row.expectedSteps) << "timeScale " << row.timeScale << " frame " << row.frameSeconds;
    }
}

TEST(Time, DeltaTimeReadsTheStepInsidePhysicsAndIsScaledAndCapped) {
    RuntimeFixture f;
    auto& counter = f.runtime.CreateGameObject("C").AddComponent<StepCounter>();
    f.runtime.time().timeScale = 0.5f;
    f.StepFrames(3);
    EXPECT_FLOAT_EQ(counter.deltaInStep, 0.02f);
    EXPECT_FLOAT_EQ(counter.deltaInUpdate, 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(engine::Time::frameCount(), 3);
    f.runtime.time().timeScale = 1.0f;
    f.runtime.Frame(2.0);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 2.0f);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 2.0 + 3.0 / 60.0, 1e-5);
    EXPECT_NEAR(engine::Time::time(), 1.5 / 60.0 + 1.0 / 3.0, 1e-5);
}

TEST(Time, NegativeTimeScaleIsRefused) {
    RuntimeFixture f;
    engine::Time::setTimeScale(0.25f);
    engine::Time::setTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
}

// The time a paused application spends away is real time: real time since start-up counts it and the
// systems hear it, but no game, unscaled or physics time passes, so the first frame back is an ordinary one.
TEST(Time, TimeAwayDuringAPauseMovesRealTimeAloneAndSystemsHearIt) {
    struct Listener : engine::RuntimeSystem {
        std::vector<double> heard;
        void TimeAway(engine::Runtime&, double seconds) override { heard.push_back(seconds); }
    };
    RuntimeFixture f;
    auto& counter = f.runtime.CreateGameObject("C").AddComponent<StepCounter>();
    auto& listener = f.runtime.AddSystem<Listener>();
    f.StepFrames(60);
    const engine::TimeState before = f.runtime.time();
    const int stepsBefore = counter.steps;

    f.runtime.SetApplicationPaused(true);
    f.runtime.PassTimeAway(3600.0);
    f.runtime.PassTimeAway(-5.0);
    f.runtime.SetApplicationPaused(false);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), before.realtimeSinceStartup + 3600.0, 1e-3);
    EXPECT_EQ(listener.heard, std::vector<double>{3600.0}) << "a negative time away is ignored";

    f.StepFrames(1);
    EXPECT_NEAR(f.runtime.time().time, before.time + 1.0 / 60.0, 1e-9);
    EXPECT_NEAR(f.runtime.time().unscaledTime, before.unscaledTime + 1.0 / 60.0, 1e-9);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_LE(counter.steps - stepsBefore, 1);
}
