// Procedural poses per animator state, and the character's clip-event relay.
#include "content/templates/CharacterRig.h"

#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "game/player/Player.h"

namespace Tolvane::Content {

namespace {

// Each frame ClipPose reads the animator's current state and turns its name and normalized time
// into angles for the torso, arms and legs. Nothing is carried over from the previous frame: the
// angles start at zero, so a limb that a branch leaves alone, or a state name with no branch, goes
// back to rest. CharacterClipRelay works apart from the posing and passes clip events to Player by
// function name. Both depend on the state and event names used by the animator controller, so a
// rename there has to be repeated here.
constexpr float kPi = 3.14159265f;

// Replaces the limb's whole local rotation, and skips a limb that is not set.
void Pose(const engine::Ref<engine::GameObject>& limb, float swing, float raise = 0.0f) {
    if (limb) limb->transform().setLocalRotation(engine::Quat::Euler(swing, 0.0f, raise));
}

bool Starts(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

}  // namespace

void ClipPose::LateUpdate() {
    const engine::Animator* a = animator.get();
    if (!a) return;
    const engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo();
    const std::string_view name = state.name;
    // Looping clips cycle; one-shots hold their last pose.
    const float t = state.loop ? state.normalizedTime - std::floor(state.normalizedTime) : std::fmin(state.normalizedTime, 1.0f);
    // One full swing per clip: 1 at t = 0.25 and -1 at t = 0.75. In the 0.6 s Run clip those are
    // 0.15 s and 0.45 s, the times of its two step events.
    const float wave = std::sin(t * 2.0f * kPi);
    float lean = 0.0f, twist = 0.0f;
    float lArm = 0.0f, rArm = 0.0f, lArmUp = 0.0f, rArmUp = 0.0f, lLeg = 0.0f, rLeg = 0.0f;

    if (name == "Run") {
        lLeg = 40.0f * wave;
        rLeg = -40.0f * wave;
        lArm = -35.0f * wave;
        rArm = 35.0f * wave;
        lean = 10.0f;
    } else if (name == "WallKick") {
        // Half a sine wave, so the kick starts and ends at rest and peaks mid-clip.
        rLeg = -85.0f * std::sin(t * kPi);
        lArm = rArm = 30.0f;
        lean = -15.0f * std::sin(t * kPi);
    } else if (name == "Fight" || name == "Idle") {
        lArm = rArm = name == "Fight" ? -70.0f : 0.0f;
        lArmUp = -10.0f - 3.0f * wave;
        rArmUp = 10.0f + 3.0f * wave;
        lean = name == "Fight" ? 5.0f + 2.0f * wave : 1.5f * wave;
    } else if (Starts(name, "Punch")) {
        // The last digit picks the arm: Punch0 and Punch2 use the right, Punch1 and Punch3 the
        // left.
        const bool right = (name.back() - '0') % 2 == 0;
        const float strike = std::sin(t * kPi);
        (right ? rArm : lArm) = -70.0f - 30.0f * strike;
        (right ? lArm : rArm) = -70.0f;
        twist = (right ? -25.0f : 25.0f) * strike;
    } else if (Starts(name, "Hit")) {
        lean = -25.0f * std::sin(t * kPi);
        lArmUp = -30.0f * std::sin(t * kPi);
        rArmUp = 30.0f * std::sin(t * kPi);
    } else if (name == "Flying") {
        lean = -30.0f;
        lArmUp = -150.0f;
        rArmUp = 150.0f;
        lLeg = 20.0f * wave;
        rLeg = -20.0f * wave;
    } else if (name == "FallFlat") {
        lean = -90.0f * t;
        lArmUp = -90.0f;
        rArmUp = 90.0f;
    } else if (name == "KO") {
        lean = -80.0f * t;
        lArmUp = -60.0f * t;
        rArmUp = 60.0f * t;
    } else if (name == "Revive") {
        // Starts at the -80 degrees where KO ends, then rises to upright.
        lean = -80.0f * (1.0f - t);
    } else if (Starts(name, "Finisher")) {
        // Wind up over the first 40 %, strike until 60 %, hold the follow-through.
        const float windUp = std::fmin(t / 0.4f, 1.0f);
        const float strike = std::fmin(std::fmax((t - 0.4f) / 0.2f, 0.0f), 1.0f);
        // The arm goes to 60 at t = 0.4, passes -25 at t = 0.5 and reaches -110 at t = 0.6, where
        // it stays.
        rArm = 60.0f * windUp - 170.0f * strike;
        lArm = -40.0f;
        twist = 35.0f * windUp - 70.0f * strike;
        lean = -10.0f * windUp + 20.0f * strike;
    } else if (Starts(name, "Dance")) {
        const int style = name.back() - '0';
        lArmUp = -120.0f - 30.0f * wave;
        rArmUp = style % 2 == 0 ? 120.0f + 30.0f * wave : 30.0f;
        twist = 20.0f * wave * static_cast<float>(style + 1) * 0.5f;
        lLeg = 15.0f * wave;
        rLeg = -15.0f * wave;
    }

    if (torso) torso->transform().setLocalRotation(engine::Quat::Euler(lean, twist, 0.0f));
    Pose(leftArm, lArm, lArmUp);
    Pose(rightArm, rArm, rArmUp);
    Pose(leftLeg, lLeg);
    Pose(rightLeg, rLeg);
}

// Returns false without a player or for a name not listed, such as the step events, so the caller
// can tell that nothing was handled.
bool CharacterClipRelay::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
    Player* p = player.get();
    if (!p) return false;
    const std::string& f = animationEvent.functionName;
    if (f == "PlayerPunch") p->PlayerPunch(animationEvent.intParameter);
    else if (f == "PlayerFinisherContact") p->PlayerFinisherContact(animationEvent.intParameter);
    else if (f == "PlayerEffectMisc") p->PlayerEffectMisc(animationEvent.intParameter);
    else return false;
    return true;
}

}  // namespace Tolvane::Content
