// Controllers authored as JSON: a full machine loads and plays; malformed text is refused with the path and rule.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "../core/RuntimeFixture.h"

using namespace engine;

namespace {

// Walk to Attack1 needs both of its conditions at once, Attack1 returns by exit time with a 0.1 s
// blend, and Fly can cut in from any state. Clip and event times are in seconds, so the punch at
// 0.2 lies inside the 0.5 s clip. The exit time counts clip lengths instead, so 1 means the clip's
// end.
constexpr const char* kBoss = R"({
  "parameters": [ { "name": "Attack", "type": "Trigger" }, { "name": "Speed", "type": "Float", "default": 1 },
                  { "name": "Flying", "type": "Bool" }, { "name": "AttackAnim", "type": "Int", "default": 0 } ],
  "states": [ { "name": "Walk", "length": 1, "loop": true },
              { "name": "Attack1", "length": 0.5,
                "events": [ { "time": 0.2, "function": "BossPunch", "int": 1, "float": 2.5, "string": "left" } ] },
              { "name": "Fly", "length": 2, "loop": true } ],
  "defaultState": "Walk",
  "transitions": [
    { "from": "Walk", "to": "Attack1",
      "conditions": [ { "mode": "If", "parameter": "Attack" }, { "mode": "Equals", "parameter": "AttackAnim", "threshold": 1 } ] },
    { "from": "Attack1", "to": "Walk", "hasExitTime": true, "exitTime": 1, "duration": 0.1 },
    { "anyState": true, "to": "Fly", "conditions": [ { "mode": "If", "parameter": "Flying" } ], "canTransitionToSelf": false } ]
})";

// Keeps a copy of each event, so its payload can still be compared after the Advance that
// delivered it. Returning true tells the animator that the event was taken.
class Listener : public Component, public AnimationEventReceiver {
public:
    std::vector<AnimationEvent> got;
    bool OnAnimationEvent(const AnimationEvent& e) override {
        got.push_back(e);
        return true;
    }
};

TEST(AnimatorControllerJson, LoadsAMachineThatPlays) {
    auto controller = LoadAnimatorController("boss", kBoss);
    EXPECT_EQ(controller->name(), "boss");
    enginetest::RuntimeFixture f;
    auto& go = f.runtime.CreateGameObject("Boss");
    auto& animator = go.AddComponent<Animator>();
    auto& listener = go.AddComponent<Listener>();
    animator.setRuntimeAnimatorController(controller);
    EXPECT_EQ(animator.GetFloat("Speed"), 1.0f);

    animator.SetTrigger("Attack");   // AttackAnim is 0: the trigger waits
    animator.Advance(0.1f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Walk");
    // The trigger set earlier is still armed, because a transition that fails one of its
    // conditions does not consume it. Changing the integer is enough to let it fire.
    animator.SetInteger("AttackAnim", 1);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Attack1");
    // 0.3 s passes the event at 0.2 s but stays short of the clip's end at 0.5 s, so exactly one
    // event is due.
    animator.Advance(0.3f);
    ASSERT_EQ(listener.got.size(), 1u);
    EXPECT_EQ(listener.got[0].functionName, "BossPunch");
    EXPECT_EQ(listener.got[0].intParameter, 1);
    EXPECT_EQ(listener.got[0].floatParameter, 2.5f);
    EXPECT_EQ(listener.got[0].stringParameter, "left");
    EXPECT_EQ(listener.got[0].stateName, "Attack1");
    // 0.3 + 0.25 = 0.55 s is past the 0.5 s clip, so the exit time is reached and the blend to
    // Walk begins. The machine has to be mid-blend here, or the next step would not show a blend
    // being cut off.
    animator.Advance(0.25f);
    EXPECT_TRUE(animator.IsInTransition());
    animator.SetBool("Flying", true);
    // A step of zero seconds still tests the conditions. The transition to Fly has no duration, so
    // Fly becomes current at once and the unfinished blend is dropped.
    animator.Advance(0.0f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Fly");   // an any-state transition cuts in
    EXPECT_FALSE(animator.IsInTransition());
}

// The message is only a fragment that the error text must contain, so a row can leave out the
// controller's name and prefix.
struct BadCase {
    const char* json;
    const char* message;
};

TEST(AnimatorControllerJson, NamesTheEntryAndTheRuleOfBadInput) {
    // Each row should break one rule only, or another error could be reported first. The
    // transition to the unknown state B has an exit time for this reason: without one it would
    // also lack a reason to fire.
    const BadCase cases[] = {
        {"{", "AnimatorController 'x' - text: not valid JSON"},
        {"[]", "root: must be an object"},
        {R"({"states": []})", "states: a controller needs at least one state"},
        {R"({"states": [{"length": 1}]})", "states[0]: \"name\" is required"},
        {R"({"states": [{"name": "A", "length": -1}]})", "state 'A': the clip length must be a positive number of seconds"},
        {R"({"parameters": [{"name": "P", "type": "Colour"}], "states": [{"name": "A"}]})", "parameters[0]: unknown type 'Colour'"},
        {R"({"parameters": [{"name": "T", "type": "Trigger", "default": true}], "states": [{"name": "A"}]})",
         "parameters[0]: a trigger has no default value"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
         "transition #0 ('A' -> 'B'): no state is named 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"mode": "Above", "parameter": "p"}]}]})",
         "transitions[0].conditions[0]: unknown mode 'Above'"},
        {R"({"states": [{"name": "A", "events": [{"time": 2, "function": "F"}]}]})",
         "state 'A' event #0: the event time must lie within the clip"},
        {R"({"states": [{"name": "A", "loop": "yes"}]})", "states[0]: \"loop\" must be true or false"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "default state: no state is named 'B'"},
    };
    for (const BadCase& c : cases) {
        try {
            LoadAnimatorController("x", c.json);
            // Reached only when the loader did not throw. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const AnimatorControllerError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
