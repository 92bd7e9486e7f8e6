// The character's animator controller: running (with footstep events), the wall kick, the duel's four
// punches with their hit events, knock-out and revive, one finisher per finisher look with its contact
// event, and the victory dances.
#include <string>

#include "content/templates/Families.h"

namespace Tolvane::Content {

namespace {

using engine::AnimationEvent;
using engine::AnimatorCondition;
using engine::AnimatorStateTransition;
using Mode = engine::AnimatorConditionMode;

AnimationEvent Event(float time, std::string function, int parameter = 0) {
    AnimationEvent e(time, std::move(function));
    e.intParameter = parameter;
    return e;
}

// A float parameter naming an index matches within half a step.
std::vector<AnimatorCondition> IndexIs(const char* parameter, int index) {
    return {AnimatorCondition(Mode::Greater, parameter, static_cast<float>(index) - 0.5f),
            AnimatorCondition(Mode::Less, parameter, static_cast<float>(index) + 0.5f)};
}

AnimatorStateTransition AfterClip(std::string from, std::string to, float blend = 0.1f) {
    AnimatorStateTransition t(std::move(from), std::move(to));
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    t.duration = blend;
    return t;
}

AnimatorStateTransition Blend(AnimatorStateTransition t, float duration) {
    t.duration = duration;
    return t;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> CharacterController() {
    auto c = std::make_shared<engine::AnimatorController>("Character");
    c->AddFloat("Speed");
    c->AddTrigger("WallKick");
    c->AddTrigger("Attack");
    c->AddInt("AttackAnim");
    c->AddTrigger("KO");
    c->AddTrigger("Revive");
    c->AddBool("BossReady");
    c->AddBool("Invincible");
    c->AddBool("Finisher");
    c->AddFloat("FinisherIndex");
    c->AddTrigger("ResetFinisher");
    c->AddBool("Dance");
    c->AddFloat("DanceIndex");

    c->AddState({"Idle", 1.2f, true});
    // Event times are seconds into the clip.
    c->AddState({"Run", 0.6f, true, {Event(0.15f, "LeftStep"), Event(0.45f, "RightStep")}});
    c->AddState({"WallKick", 0.5f});
    c->AddState({"Fight", 0.8f, true});
    // A punch and its blends take about a third of a second, so a fast finger (six taps a second, a
    // punch every second tap) is not held back by the clip: a tap asked for while a punch plays waits.
    for (int i = 0; i < kPunchCount; ++i)
        c->AddState({"Punch" + std::to_string(i), 0.24f, false, {Event(0.12f, "PlayerPunch", i)}});
    c->AddState({"KO", 1.2f});
    c->AddState({"Revive", 0.8f});
    for (int i = 0; i < kFinisherLooks; ++i) {
        // The wind-up, the blow (contact), and on some a flourish that plays an extra effect on the boss.
        // Contact at 60 % of the clip, where ClipPose lands the blow.
        std::vector<AnimationEvent> events = {Event(0.84f, "PlayerFinisherContact", 0)};
        if (i % 2 == 1) events.insert(events.begin(), Event(0.42f, "PlayerEffectMisc", 0));
        c->AddState({"Finisher" + std::to_string(i), 1.4f, false, std::move(events)});
    }
    for (int i = 0; i < kDanceCount; ++i) c->AddState({"Dance" + std::to_string(i), 1.0f + 0.2f * i, true});
    c->setDefaultState("Idle");

    c->AddTransition(Blend({"Idle", "Run", {AnimatorCondition(Mode::Greater, "Speed", 0.01f)}}, 0.15f));
    c->AddTransition(Blend({"Run", "Idle", {AnimatorCondition(Mode::Less, "Speed", 0.01f),
                                            AnimatorCondition(Mode::IfNot, "BossReady")}}, 0.15f));
    c->AddTransition(Blend(AnimatorStateTransition::FromAnyState("WallKick", {AnimatorCondition(Mode::If, "WallKick")}), 0.05f));
    c->AddTransition(AfterClip("WallKick", "Run"));
    c->AddTransition(Blend({"Run", "Fight", {AnimatorCondition(Mode::If, "BossReady")}}, 0.2f));
    c->AddTransition(Blend({"Idle", "Fight", {AnimatorCondition(Mode::If, "BossReady")}}, 0.2f));
    for (int i = 0; i < kPunchCount; ++i) {
        const std::string punch = "Punch" + std::to_string(i);
        c->AddTransition(Blend({"Fight", punch, {AnimatorCondition(Mode::If, "Attack"),
                                                 AnimatorCondition(Mode::Equals, "AttackAnim", static_cast<float>(i))}}, 0.05f));
        c->AddTransition(AfterClip(punch, "Fight", 0.05f));
    }
    c->AddTransition(Blend(AnimatorStateTransition::FromAnyState("KO", {AnimatorCondition(Mode::If, "KO")}), 0.1f));
    c->AddTransition(Blend({"KO", "Revive", {AnimatorCondition(Mode::If, "Revive")}}, 0.1f));
    c->AddTransition(AfterClip("Revive", "Run"));
    for (int i = 0; i < kFinisherLooks; ++i) {
        std::vector<AnimatorCondition> when = IndexIs("FinisherIndex", i);
        when.emplace_back(Mode::If, "Finisher");
        c->AddTransition(Blend({"Fight", "Finisher" + std::to_string(i), when}, 0.1f));
        c->AddTransition(Blend({"Finisher" + std::to_string(i), "Fight", {AnimatorCondition(Mode::If, "ResetFinisher")}}, 0.1f));
    }
    for (int i = 0; i < kDanceCount; ++i) {
        std::vector<AnimatorCondition> when = IndexIs("DanceIndex", i);
        when.emplace_back(Mode::If, "Dance");
        auto t = AnimatorStateTransition::FromAnyState("Dance" + std::to_string(i), when);
        t.canTransitionToSelf = false;
        c->AddTransition(Blend(t, 0.25f));
        // A dance ends when it is switched off: the shop's preview is taken off, and the character stands
        // again rather than dancing on into the next run (where it would never reach its fighting stance).
        c->AddTransition(Blend({"Dance" + std::to_string(i), "Idle", {AnimatorCondition(Mode::IfNot, "Dance")}}, 0.25f));
    }
    return c;
}

}  // namespace Tolvane::Content
