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
