// An animation state machine as data: parameters with defaults, states (clip length, loop, speed, clip
// events), transitions from a state or from any state, and the default state. Built in code or loaded from
// JSON (AnimatorControllerJson.h); shared, read-only, by every Animator that plays it.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType : int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;   // triggers always start cleared
};

// A function call attached to a clip time (seconds from the clip's start). The optional arguments are
// handed to the receiver as they are; stateName is filled in when the event fires.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
    std::string stateName;

    AnimationEvent() = default;
    AnimationEvent(float t, std::string function) : time(t), functionName(std::move(function)) {}
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;   // clip length in seconds, > 0
    bool loop = false;
    float speed = 1.0f;    // multiplies the animator's speed, >= 0
    std::vector<AnimationEvent> events;

    AnimatorState() = default;
    AnimatorState(std::string n, float len, bool looping = false, std::vector<AnimationEvent> clipEvents = {},
                  float playbackSpeed = 1.0f)
        : name(std::move(n)), length(len), loop(looping), speed(playbackSpeed), events(std::move(clipEvents)) {}
};

// If/IfNot test bools and triggers; Greater/Less floats and ints; Equals/NotEqual ints.
enum class AnimatorConditionMode : int32_t { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;

    AnimatorCondition() = default;
    AnimatorCondition(AnimatorConditionMode m, std::string p, float t = 0.0f)
        : mode(m), parameter(std::move(p)), threshold(t) {}
};

struct AnimatorStateTransition {
    std::string from;            // ignored for any-state transitions
    std::string to;
    bool anyState = false;
    std::vector<AnimatorCondition> conditions;   // all must hold
    // Exit time in normalized time of the source state. Below 1 on a looping state it is checked each time
    // a loop passes it; from 1 on, once, when playback passes it; a one-shot state holding its end keeps
    // satisfying it.
    bool hasExitTime = false;
    float exitTime = 0.75f;
    float duration = 0.0f;       // seconds of cross-fade; 0 switches at once
    float offset = 0.0f;         // normalized time the destination starts at
    bool canTransitionToSelf = true;   // any-state transitions only

    AnimatorStateTransition() = default;
    AnimatorStateTransition(std::string source, std::string destination, std::vector<AnimatorCondition> when = {})
        : from(std::move(source)), to(std::move(destination)), conditions(std::move(when)) {}
    // A transition that any state can take.
    static AnimatorStateTransition FromAnyState(std::string destination, std::vector<AnimatorCondition> when) {
        AnimatorStateTransition t({}, std::move(destination), std::move(when));
        t.anyState = true;
        return t;
    }
};

// Thrown for a controller that cannot work; the message names the controller, the entry and the rule.
class AnimatorControllerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "AnimatorController") : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    // Each Add checks its entry against what is already there and throws AnimatorControllerError.
    AnimatorController& AddParameter(AnimatorControllerParameter parameter);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    // The first state added is the default state until setDefaultState names another.
    AnimatorController& AddState(AnimatorState state);
    AnimatorController& AddTransition(AnimatorStateTransition transition);
    void setDefaultState(std::string_view name);

    const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorState>& states() const { return m_states; }
    const std::vector<AnimatorStateTransition>& transitions() const { return m_transitions; }
    int defaultState() const { return m_defaultState; }   // -1 while there are no states

    int FindParameter(std::string_view name) const;   // -1 when absent
    int FindState(std::string_view name) const;

    // Transition indices, in the order they were added, for a state and for any state.
    const std::vector<int>& TransitionsFrom(int state) const { return m_fromState.at(static_cast<size_t>(state)); }
    const std::vector<int>& AnyStateTransitions() const { return m_fromAny; }
    // The destination state index of a transition.
    int Destination(int transition) const { return m_destinations.at(static_cast<size_t>(transition)); }
    // The parameter index each condition of a transition reads.
    const std::vector<int>& ConditionParameters(int transition) const {
        return m_conditionParameters.at(static_cast<size_t>(transition));
    }

private:
    [[noreturn]] void Fail(const std::string& entry, const std::string& rule) const;

    std::string m_name;
    std::vector<AnimatorControllerParameter> m_parameters;
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorStateTransition> m_transitions;
    std::vector<std::vector<int>> m_fromState;
    std::vector<int> m_fromAny;
    std::vector<int> m_destinations;
    std::vector<std::vector<int>> m_conditionParameters;
    int m_defaultState = -1;
};

}  // namespace engine
