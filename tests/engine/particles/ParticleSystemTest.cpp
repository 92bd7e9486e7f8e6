// Particle effects: emission counts over time and bursts, stop-emitting against clear, lifetimes, colour and
// size over lifetime, simulation spaces, unscaled time and the stop action.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemManager.h"
#include "../core/RuntimeFixture.h"

using namespace engine;

namespace {

// Steps a runtime at 60 frames a second and reads back particle counts, per-particle values and
// play state. Make gives an effect a 100 second lifetime, so its particle count equals what has
// been emitted until a test shortens the lifetime, caps the count or clears it. Tests adjust the
// returned component before the first frame or manual emit, because a particle takes its start
// values when it is born. The parameterised count test builds its own runtime instead of deriving
// from this fixture, but sets up its effect in the same way.
struct Particles : ::testing::Test, enginetest::RuntimeFixture {
    // An effect whose particles outlive the test unless it says otherwise, emitting `rate` a second.
    ParticleSystem& Make(GameObject& go, float rate, std::vector<ParticleBurst> bursts = {}, float duration = 1.0f,
                         bool loop = true) {
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.main().duration = duration;
        ps.main().loop = loop;
        ps.main().startLifetime = 100.0f;
        ps.emission().rateOverTime = rate;
        ps.emission().bursts = std::move(bursts);
        // A fixed seed makes drawn lifetimes and colour blends repeat from run to run, so the
        // checks on how widely they spread cannot pass or fail by chance.
        ps.setRandomSeed(7);
        return ps;
    }
};

struct CountRow {
    const char* name;
    float rate;
    std::vector<ParticleBurst> bursts;
    bool loop;
    // The frame numbers must ascend, because the test steps by the difference from the previous
    // entry.
    std::vector<std::pair<int, int>> framesToCount;   // cumulative frames at 60 per second -> particles
};

class EmissionCounts : public ::testing::TestWithParam<CountRow> {};

TEST_P(EmissionCounts, FollowRateAndBurstsOverTheCycle) {
    enginetest::RuntimeFixture f;
    auto& ps = f.runtime.CreateGameObject("Fx").AddComponent<ParticleSystem>();
    ps.main().duration = 1.0f;
    ps.main().loop = GetParam().loop;
    ps.main().startLifetime = 100.0f;
    ps.emission().rateOverTime = GetParam().rate;
    ps.emission().bursts = GetParam().bursts;
    int done = 0;
    for (auto [frames, count] : GetParam().framesToCount) {
        // Entries are totals, so {1, 6, 30} runs 1, then 5, then 24 frames on the same effect.
        f.StepFrames(frames - done);
        done = frames;
        EXPECT_EQ(ps.particleCount(), count) << "after " << frames << " frames";
    }
}

// At rate 10 a frame adds 1/6 of a particle, so the first whole one appears in frame 6. A burst
// fires in the frame whose span contains its time: 0.51 s lies between frame 30 (0.5 s) and frame
// 31 (0.517 s), and 0.25 s is where frame 16 starts, giving 16 + 10 = 26. Looping repeats the
// bursts, so two full cycles of 8 plus the next opening burst make 21. The one-shot stops at 6 + 2
// = 8.
INSTANTIATE_TEST_SUITE_P(
    Particles, EmissionCounts,
    ::testing::Values(
        CountRow{"RateAddsUpToWholeParticles", 10.0f, {}, true, {{1, 0}, {6, 1}, {30, 5}, {60, 10}, {120, 20}}},
        CountRow{"BurstsFireOncePerCycle", 0.0f, {{0.0f, 5}, {0.51f, 3}}, true, {{1, 5}, {30, 5}, {31, 8}, {59, 8}, {61, 13}, {121, 21}}},
        CountRow{"OneShotEmitsOneCycleOnly", 6.0f, {{0.0f, 2}}, false, {{1, 2}, {60, 8}, {180, 8}}},
        CountRow{"RateAndBurstAdd", 60.0f, {{0.25f, 10}}, true, {{15, 15}, {16, 26}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, StopEmittingLetsParticlesLiveOnClearRemovesThemWithTheChildren) {
    auto& parent = runtime.CreateGameObject("Trail");
    auto& child = runtime.CreateGameObject("Sparks", &parent.transform());
    auto& ps = Make(parent, 30.0f);
    auto& sub = Make(child, 30.0f);
    // Only the parent is shortened. The child keeps 100 seconds, which later separates an effect's
    // own liveness from that of its children.
    ps.main().startLifetime = 0.5f;
    // At 30 a second this emits about 10 particles, and 20 frames is less than the parent's
    // 30-frame lifetime, so none has died when the count is taken.
    StepFrames(20);
    const int before = ps.particleCount();
    ASSERT_GT(before, 0);
    ASSERT_GT(sub.particleCount(), 0);

    ps.Stop();   // with children, stop emitting
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(sub.isEmitting());
    EXPECT_EQ(ps.particleCount(), before);
    StepFrames(5);
    EXPECT_LE(ps.particleCount(), before);
    EXPECT_TRUE(ps.isAlive());
    StepFrames(40);   // the parent's half-second particles are gone; the child's live on
    EXPECT_EQ(ps.particleCount(), 0);
    // Passing false asks about this effect alone; passing true also counts the child, whose
    // particles are still living.
    EXPECT_FALSE(ps.isAlive(false));
    EXPECT_TRUE(ps.isAlive(true));

    ps.Play();
    StepFrames(10);
    ASSERT_GT(ps.particleCount(), 0);
    // The child's particles would last far longer than this test, so a zero count for it can only
    // come from the clear reaching children.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(sub.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
    auto& ps = Make(runtime.CreateGameObject("Fx"), 0.0f, {{0.0f, 3}});
    ps.main().startLifetime = 0.5f;
    StepFrames(30);   // emitted in frame 1, aged 29 frames
    EXPECT_EQ(ps.particleCount(), 3);
    // The frame that emits a burst does not age it, so after 30 frames 1/60 s remains. The next
    // frame brings that to zero, and a particle at zero is removed.
    EXPECT_NEAR(ps.particles()[0].remainingLifetime, 0.5f - 29.0f / 60.0f, 1e-4f);
    StepFrames(1);
    EXPECT_EQ(ps.particleCount(), 0);

    // Looping is off because a second cycle would burst again in frame 61, just when the last
    // check expects an empty effect.
    auto& spread = Make(runtime.CreateGameObject("Spread"), 0.0f, {{0.0f, 50}}, 1.0f, false);
    spread.main().startLifetime = MinMaxCurve(0.5f, 1.0f);
    StepFrames(1);
    for (const Particle& p : spread.particles()) {
        EXPECT_GE(p.startLifetime, 0.5f);
        EXPECT_LE(p.startLifetime, 1.0f);
    }
    // The particles are now 45 frames old, or 0.75 s, the middle of the 0.5 to 1.0 range, so some
    // have died and some have not.
    StepFrames(45);
    EXPECT_GT(spread.particleCount(), 0);
    EXPECT_LT(spread.particleCount(), 50);
    // This brings the age to 60 frames, the longest lifetime that can be drawn.
    StepFrames(15);
    EXPECT_EQ(spread.particleCount(), 0);
}

TEST_F(Particles, ColourAndSizeOverLifetimeScaleTheStartValues) {
    auto& ps = Make(runtime.CreateGameObject("Fx"), 0.0f);
    ps.main().startLifetime = 1.0f;
    ps.main().startSize = 2.0f;
    ps.main().startColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
    ps.colorOverLifetime().enabled = true;
    // The colour keys run from red to blue and the separate alpha keys from 1 to 0, so colour and
    // transparency can be checked independently.
    ps.colorOverLifetime().color = Gradient({{Color::Red(), 0.0f}, {Color::Blue(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    ps.sizeOverLifetime().enabled = true;
    ps.sizeOverLifetime().size = MinMaxCurve(1.0f, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    ps.Emit(1);
    // The colour is already evaluated on emission, before a frame has run: half-transparent white
    // times opaque red.
    EXPECT_EQ(ps.particles()[0].color, Color(1.0f, 0.0f, 0.0f, 0.5f));
    // Half of the one-second life has passed. The gradient gives 0.5 red, 0.5 blue and 0.5 alpha,
    // so alpha becomes 0.5 * 0.5 = 0.25 and size becomes 2 * 0.5 = 1.
    StepFrames(30);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.25f, 1e-3f);
    EXPECT_NEAR(p.size, 1.0f, 1e-3f);

    // A range between two colours: every particle keeps its own blend for its whole life.
    auto& tint = Make(runtime.CreateGameObject("Tint"), 0.0f);
    tint.colorOverLifetime().enabled = true;
    // White and green share a full green channel, and red and blue fall together between them, so
    // the red value alone identifies a particle's blend.
    tint.colorOverLifetime().color = MinMaxGradient(Color::White(), Color::Green());
    tint.Emit(20);
    StepFrames(1);
    std::vector<float> reds;
    for (const Particle& q : tint.particles()) {
        EXPECT_FLOAT_EQ(q.color.g, 1.0f);
        EXPECT_NEAR(q.color.r, q.color.b, 1e-6f);
        reds.push_back(q.color.r);
    }
    StepFrames(20);
    // Comparing by index works because nothing is emitted or dies in these frames, so the
    // particles keep their places.
    for (size_t i = 0; i < reds.size(); ++i) EXPECT_FLOAT_EQ(tint.particles()[i].color.r, reds[i]);
    EXPECT_GT(*std::max_element(reds.begin(), reds.end()) - *std::min_element(reds.begin(), reds.end()), 0.1f);
}

TEST_F(Particles, LocalParticlesMoveWithTheEffectWorldOnesStayAndGravityPulls) {
    auto& localGo = runtime.CreateGameObject("Local");
    auto& worldGo = runtime.CreateGameObject("World");
    for (auto* go : {&localGo, &worldGo}) {
        auto& ps = Make(*go, 0.0f);
        // Without start speed or an emission shape, gravity is the one thing left to move the
        // particles, and it leaves x untouched.
        ps.main().startSpeed = 0.0f;
        ps.main().gravityModifier = 1.0f;
        ps.shape().enabled = false;
    }
    auto& local = *localGo.GetComponent<ParticleSystem>();
    auto& world = *worldGo.GetComponent<ParticleSystem>();
    world.main().simulationSpace = ParticleSystemSimulationSpace::World;
    // Both particles must be born before the objects move; otherwise the world-space one would
    // also start at x = 5.
    local.Emit(1);
    world.Emit(1);
    localGo.transform().setPosition({5.0f, 0.0f, 0.0f});
    worldGo.transform().setPosition({5.0f, 0.0f, 0.0f});
    StepFrames(60);
    EXPECT_NEAR(local.WorldPosition(local.particles()[0]).x, 5.0f, 1e-4f);
    EXPECT_NEAR(world.WorldPosition(world.particles()[0]).x, 0.0f, 1e-4f);
    EXPECT_NEAR(world.particles()[0].velocity.y, -9.81f, 1e-3f);
}

TEST_F(Particles, UnscaledEffectsRunWhileTimeIsStopped) {
    auto& scaled = Make(runtime.CreateGameObject("Scaled"), 60.0f);
    auto& unscaled = Make(runtime.CreateGameObject("Unscaled"), 60.0f);
    unscaled.main().useUnscaledTime = true;
    // The two effects differ in one flag, so the 30 particles against none come from the choice of
    // clock: 60 a second over 30 frames.
    Time::setTimeScale(0.0f);
    StepFrames(30);
    EXPECT_EQ(scaled.particleCount(), 0);
    EXPECT_EQ(unscaled.particleCount(), 30);
}

TEST_F(Particles, MaxParticlesCapsEveryWayOfEmitting) {
    // Uncapped, this would reach 50 + 10 * 10 = 150 particles in ten frames, and the burst alone
    // exceeds the cap.
    auto& ps = Make(runtime.CreateGameObject("Fx"), 600.0f, {{0.0f, 50}});
    ps.main().maxParticles = 40;
    StepFrames(10);
    EXPECT_EQ(ps.particleCount(), 40);
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 40);
}

TEST_F(Particles, DeactivationClearsAndReactivationPlaysAgain) {
    auto& go = runtime.CreateGameObject("Fx");
    auto& ps = Make(go, 60.0f);
    StepFrames(10);
    go.SetActive(false);
    // No frame runs in between: deactivation clears and stops the effect at once.
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    StepFrames(10);
    // Ten frames at 60 a second give exactly 10, so nothing is left over from before the
    // deactivation.
    EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(Particles, AOneShotWithTheDestroyActionRemovesItsObjectOnceItsLastParticleDies) {
    auto& go = runtime.CreateGameObject("Confetti");
    auto& ps = Make(go, 0.0f, {{0.0f, 4}}, 0.5f, false);
    ps.main().startLifetime = 1.0f;
    ps.main().stopAction = ParticleSystemStopAction::Destroy;
    // The reference tests false once its object is destroyed. The plain references to the object
    // and its effect must not be used after that.
    Ref<GameObject> ref(go);
    StepFrames(40);   // the cycle is over, the particles are not
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    ASSERT_TRUE(ref);
    // The burst of frame 1 reaches its one-second lifetime in frame 61, well inside the 70 frames
    // run by now.
    StepFrames(30);
    EXPECT_FALSE(ref);
}

}  // namespace
