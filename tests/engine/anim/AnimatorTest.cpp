// The animation state machine: trigger consumption, exit times on looping and one-shot states, clip events
// per pass, speed, update modes and the reset on disable.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "../core/RuntimeFixture.h"

using namespace engine;

namespace {

// Records every clip event it receives as "function@state".
class EventLog : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> calls;
    std::function<void(const AnimationEvent&)> hook;
    bool OnAnimationEvent(const AnimationEvent& e) override {
        calls.push_back(e.functionName + "@" + e.stateName);
        if (hook) hook(e);
        return true;
    }
};

// Idle (loop) -Attack-> Punch (one-shot, "Hit" at 0.25 s) -exit 1-> Idle;  Idle -Speed>0.1-> Run (loop,
// "Step" at 0.5 s) -Speed<0.1-> Idle;  any state -KO-> KO.
std::shared_ptr<AnimatorController> RunnerController() {
    auto c = std::make_shared<AnimatorController>("runner");
    c->AddTrigger("Attack").AddTrigger("KO").AddFloat("Speed").AddBool("Go").AddInt("Variant", 2);
    c->AddState({"Idle", 1.0f, true});
    c->AddState({"Punch", 0.5f, false, {{0.25f, "Hit"}}});
    c->AddState({"Run", 1.0f, true, {{0.5f, "Step"}}});
    c->AddState({"KO", 1.0f, false});
    using M = AnimatorConditionMode;
    AnimatorStateTransition t;
    t = {"Idle", "Punch"};
    t.conditions = {{M::If, "Attack"}};
    c->AddTransition(t);
    t = {"Punch", "Idle"};
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    c->AddTransition(t);
    t = {"Idle", "Run"};
    t.conditions = {{M::Greater, "Speed", 0.1f}};
    c->AddTransition(t);
    t = {"Run", "Idle"};
    t.conditions = {{M::Less, "Speed", 0.1f}};
    c->AddTransition(t);
    t = AnimatorStateTransition::FromAnyState("KO", {{M::If, "KO"}});
    t.canTransitionToSelf = false;
    c->AddTransition(t);
    return c;
}

struct AnimatorFixture : ::testing::Test, enginetest::RuntimeFixture {
    GameObject& object = runtime.CreateGameObject("Hero");
    Animator& animator = object.AddComponent<Animator>();
    EventLog& events = object.AddComponent<EventLog>();
    AnimatorFixture() { animator.setRuntimeAnimatorController(RunnerController()); }
    std::string State() const { return animator.GetCurrentAnimatorStateInfo().name; }
};

TEST_F(AnimatorFixture, ATriggerIsConsumedByTheTransitionItFires) {
    animator.SetTrigger("Attack");
    EXPECT_TRUE(animator.GetBool("Attack"));
    animator.Advance(0.01f);
    EXPECT_EQ(State(), "Punch");
    EXPECT_FALSE(animator.GetBool("Attack"));
    // Consumed means one punch: the state plays out and returns to Idle without punching again.
    for (int i = 0; i < 40; ++i) animator.Advance(0.05f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, AnUnconsumedTriggerStaysArmedUntilAStateCanUseItOrItIsReset) {
    animator.SetFloat("Speed", 1.0f);
    animator.Advance(0.01f);
    ASSERT_EQ(State(), "Run");
    animator.SetTrigger("Attack");   // Run has no way to Punch
    for (int i = 0; i < 30; ++i) animator.Advance(0.05f);
    EXPECT_EQ(State(), "Run");
    EXPECT_TRUE(animator.GetBool("Attack"));

    animator.SetFloat("Speed", 0.0f);
    animator.Advance(0.01f);
    EXPECT_EQ(State(), "Idle");
    animator.Advance(0.01f);   // the stale trigger fires as soon as Idle can take it
    EXPECT_EQ(State(), "Punch");

    for (int i = 0; i < 20; ++i) animator.Advance(0.05f);
    ASSERT_EQ(State(), "Idle");
    animator.SetFloat("Speed", 1.0f);
    animator.Advance(0.01f);
    animator.SetTrigger("Attack");
    animator.ResetTrigger("Attack");
    animator.SetFloat("Speed", 0.0f);
    animator.Advance(0.01f);
    animator.Advance(0.01f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, AnyStateTransitionsWinAndRespectTransitionToSelf) {
    animator.SetFloat("Speed", 1.0f);
    animator.Advance(0.01f);
    animator.SetTrigger("KO");
    animator.Advance(0.01f);
    EXPECT_EQ(State(), "KO");
    animator.SetTrigger("KO");   // KO may not restart itself, so the trigger waits
    animator.Advance(0.3f);
    EXPECT_EQ(State(), "KO");
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.2f);
    EXPECT_TRUE(animator.GetBool("KO"));
}

// Exit times: rows give the source state's looping flag and exit time, then steps of (condition, seconds)
// and whether the machine has left the state after each step. The condition is a bool "Go".
struct ExitRow {
    const char* name;
    bool loop;
    float exitTime;
    std::vector<std::tuple<bool, float, bool>> steps;
};

class ExitTime : public ::testing::TestWithParam<ExitRow> {};

TEST_P(ExitTime, IsCheckedAsTheStateKindRequires) {
    enginetest::RuntimeFixture f;
    auto& animator = f.runtime.CreateGameObject("A").AddComponent<Animator>();
    auto c = std::make_shared<AnimatorController>("exit");
    c->AddBool("Go").AddState({"From", 1.0f, GetParam().loop}).AddState({"To", 1.0f, true});
    AnimatorStateTransition t{"From", "To"};
    t.hasExitTime = true;
    t.exitTime = GetParam().exitTime;
    t.conditions = {{AnimatorConditionMode::If, "Go"}};
    c->AddTransition(t);
    animator.setRuntimeAnimatorController(c);
    int step = 0;
    for (auto [go, seconds, left] : GetParam().steps) {
        animator.SetBool("Go", go);
        animator.Advance(seconds);
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, left ? "To" : "From") << "step " << step;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Animator, ExitTime,
    ::testing::Values(
        // Below 1 on a loop: missed at 0.5, not taken mid-loop, taken when the next loop passes 0.5.
        ExitRow{"LoopBelowOneIsCheckedEveryLoop", true, 0.5f, {{false, 0.6f, false}, {true, 0.3f, false}, {true, 0.7f, true}}},
        ExitRow{"LoopBelowOneTakenOnTheFirstPass", true, 0.5f, {{true, 0.4f, false}, {true, 0.2f, true}}},
        // Past 1 on a loop: checked once, after that many loops; missed means never.
        ExitRow{"LoopAboveOneWaitsForTheLoops", true, 2.5f, {{true, 1.0f, false}, {true, 1.4f, false}, {true, 0.2f, true}}},
        ExitRow{"LoopAboveOneMissedIsGone", true, 2.5f, {{false, 2.6f, false}, {true, 1.0f, false}, {true, 3.0f, false}}},
        // A one-shot holds its end, so a passed exit time keeps the door open.
        ExitRow{"OneShotHeldEndStillExits", false, 0.8f, {{false, 0.9f, false}, {false, 2.0f, false}, {true, 0.0f, true}}},
        ExitRow{"OneShotNotBeforeItsTime", false, 0.8f, {{true, 0.7f, false}, {true, 0.1f, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorFixture, EventsFireOncePerPassAndAgainEveryLoop) {
    animator.SetFloat("Speed", 1.0f);
    animator.Advance(0.0f);   // Idle -> Run, Run starts at 0
    for (int i = 0; i < 25; ++i) animator.Advance(0.1f);   // 2.5 s of Run: Step at 0.5, 1.5, 2.5
    EXPECT_EQ(events.calls, (std::vector<std::string>{"Step@Run", "Step@Run", "Step@Run"}));
    events.calls.clear();
    animator.Advance(2.0f);   // one long step passes two loops: both fire
    EXPECT_EQ(events.calls.size(), 2u);

    events.calls.clear();
    animator.SetFloat("Speed", 0.0f);
    animator.SetTrigger("Attack");
    animator.Advance(0.0f);   // -> Idle
    animator.Advance(0.0f);   // -> Punch
    ASSERT_EQ(State(), "Punch");
    animator.setSpeed(0.0f);   // frozen: nothing is passed, no exit time is reached
    for (int i = 0; i < 10; ++i) animator.Advance(0.1f);
    EXPECT_EQ(State(), "Punch");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_TRUE(events.calls.empty());
    animator.setSpeed(1.0f);
    animator.Advance(0.2f);   // one-shot: Hit at 0.25 s fires once, then Punch exits to Idle at its end
    animator.Advance(0.2f);
    animator.Advance(0.2f);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"Hit@Punch"}));
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, AReceiverThatDeactivatesTheObjectEndsThePass) {
    // Two loops in one step would fire Step twice; the first call switches the object off.
    animator.SetFloat("Speed", 1.0f);
    animator.Advance(0.0f);
    events.hook = [this](const AnimationEvent&) { object.SetActive(false); };
    animator.Advance(2.0f);
    EXPECT_EQ(events.calls.size(), 1u);
    EXPECT_EQ(State(), "Idle");   // and the disable reset the machine
}

TEST(AnimatorEvents, AnEventNobodyTakesIsReportedOnce) {
    enginetest::RuntimeFixture f;
    std::vector<std::string> warnings;
    LogSink sink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    auto& a = f.runtime.CreateGameObject("Lonely").AddComponent<Animator>();
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState({"Loop", 1.0f, true, {{0.5f, "Footstep"}}});
    a.setRuntimeAnimatorController(c);
    a.Advance(3.0f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Footstep'"), std::string::npos);
    a.SetFloat("Missing", 1.0f);
    a.SetFloat("Missing", 2.0f);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("'Missing' does not exist"), std::string::npos);
}

TEST_F(AnimatorFixture, CrossFadesExposeBothStatesAndTheWeight) {
    auto c = std::make_shared<AnimatorController>("fade");
    c->AddBool("Go").AddState({"A", 1.0f, true}).AddState({"B", 2.0f, true});
    AnimatorStateTransition t{"A", "B"};
    t.conditions = {{AnimatorConditionMode::If, "Go"}};
    t.duration = 0.5f;
    c->AddTransition(t);
    animator.setRuntimeAnimatorController(c);
    animator.SetBool("Go", true);
    animator.Advance(0.1f);
    ASSERT_TRUE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(animator.transitionWeight(), 0.0f);
    animator.Advance(0.25f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "A");
    EXPECT_EQ(animator.GetNextAnimatorStateInfo().name, "B");
    EXPECT_NEAR(animator.transitionWeight(), 0.5f, 1e-5f);
    EXPECT_NEAR(animator.GetNextAnimatorStateInfo().normalizedTime, 0.125f, 1e-5f);
    animator.Advance(0.25f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "B");
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);
}

TEST_F(AnimatorFixture, UpdateModesPickTheirClock) {
    auto& unscaled = runtime.CreateGameObject("U").AddComponent<Animator>();
    auto& physics = runtime.CreateGameObject("P").AddComponent<Animator>();
    auto c = std::make_shared<AnimatorController>("clock");
    c->AddState({"Loop", 100.0f, true});
    for (Animator* a : {&animator, &unscaled, &physics}) a->setRuntimeAnimatorController(c);
    unscaled.setUpdateMode(AnimatorUpdateMode::UnscaledTime);
    physics.setUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    auto seconds = [](Animator& a) { return a.GetCurrentAnimatorStateInfo().normalizedTime * 100.0f; };

    StepFrames(60);
    EXPECT_NEAR(seconds(animator), 1.0f, 1e-3f);
    EXPECT_NEAR(seconds(unscaled), 1.0f, 1e-3f);
    EXPECT_NEAR(seconds(physics), 1.0f, 0.021f);   // whole physics steps only

    Time::setTimeScale(0.0f);
    StepFrames(30);
    EXPECT_NEAR(seconds(animator), 1.0f, 1e-3f);
    EXPECT_NEAR(seconds(unscaled), 1.5f, 1e-3f);
    EXPECT_NEAR(seconds(physics), 1.0f, 0.021f);
}

TEST_F(AnimatorFixture, DisablingTheObjectOrRebindingStartsAgainFromDefaults) {
    animator.SetFloat("Speed", 1.0f);
    animator.SetInteger("Variant", 7);
    StepFrames(10);
    ASSERT_EQ(State(), "Run");
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator.GetInteger("Variant"), 2);
    StepFrames(10);
    EXPECT_EQ(State(), "Idle");

    animator.Play("Run", 0.5f);
    animator.SetBool("Go", true);
    EXPECT_EQ(State(), "Run");
    animator.Rebind();
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(animator.GetBool("Go"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

TEST(AnimatorControllerBuild, RefusesMachinesThatCannotWork) {
    AnimatorController c("hero");
    c.AddTrigger("Attack").AddFloat("Speed").AddState({"Idle", 1.0f, true});
    auto message = [&](AnimatorStateTransition t) {
        try {
            c.AddTransition(std::move(t));
        } catch (const AnimatorControllerError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    using M = AnimatorConditionMode;
    EXPECT_EQ(message({"Idle", "Nowhere", {{M::If, "Attack"}}}),
              "AnimatorController 'hero' - transition #0 ('Idle' -> 'Nowhere'): no state is named 'Nowhere'");
    EXPECT_NE(message({"Idle", "Idle", {{M::Equals, "Speed", 1.0f}}}).find("cannot test the Float parameter 'Speed'"),
              std::string::npos);
    EXPECT_NE(message({"Idle", "Idle"}).find("needs conditions or an exit time"), std::string::npos);
    EXPECT_THROW(c.AddState({"Zero", 0.0f, true}), AnimatorControllerError);
    EXPECT_THROW(c.AddState({"Idle", 1.0f, true}), AnimatorControllerError);
    EXPECT_TRUE(c.transitions().empty());
}

}  // namespace
