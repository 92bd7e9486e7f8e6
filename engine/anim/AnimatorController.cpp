// Building and checking animation state machines.
#include "engine/anim/AnimatorController.h"

#include <cmath>

namespace engine {

namespace {
// Builds an animation state machine one entry at a time, checking each against what is already
// stored and throwing through Fail at the first broken rule. The checks run before the entry is
// stored, so a rejected one leaves the controller as it was. Transitions name states and
// parameters, and those names are turned into indices on adding, so both must be added first. The
// vectors form parallel tables: m_fromState follows m_states, while m_destinations and
// m_conditionParameters follow m_transitions.
const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    return "?";
}

// Decides which tests a parameter type allows: Equals on a Float is refused, Equals on an Int
// passes. The last return is reached only by a mode value outside the enum.
bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorControllerParameterType;
    switch (mode) {
        case M::If:
        case M::IfNot: return type == T::Bool || type == T::Trigger;
        case M::Greater:
        case M::Less: return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEqual: return type == T::Int;
    }
    return false;
}

const char* ModeName(AnimatorConditionMode mode) {
    // The mode's numeric value is the index, so the order here must follow AnimatorConditionMode:
    // Less is 3 and picks the fourth name.
    static const char* const names[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
    return names[static_cast<int>(mode)];
}
}  // namespace

void AnimatorController::Fail(const std::string& entry, const std::string& rule) const {
    throw AnimatorControllerError("AnimatorController '" + m_name + "' - " + entry + ": " + rule);
}

AnimatorController& AnimatorController::AddParameter(AnimatorControllerParameter p) {
    const std::string entry = "parameter '" + p.name + "'";
    // With no name to show, the message gives the index the parameter would have had: a nameless
    // third one is reported as #2.
    if (p.name.empty()) Fail("parameter #" + std::to_string(m_parameters.size()), "a parameter needs a name");
    if (FindParameter(p.name) >= 0) Fail(entry, "the name is already used by another parameter");
    // A true set by the caller is dropped here without an error.
    if (p.type == AnimatorControllerParameterType::Trigger) p.defaultBool = false;
    m_parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter({std::move(name), AnimatorControllerParameterType::Trigger});
}
AnimatorController& AnimatorController::AddBool(std::string name, bool value) {
    AnimatorControllerParameter p{std::move(name), AnimatorControllerParameterType::Bool};
    p.defaultBool = value;
    return AddParameter(std::move(p));
}
AnimatorController& AnimatorController::AddFloat(std::string name, float value) {
    AnimatorControllerParameter p{std::move(name), AnimatorControllerParameterType::Float};
    p.defaultFloat = value;
    return AddParameter(std::move(p));
}
AnimatorController& AnimatorController::AddInt(std::string name, int value) {
    AnimatorControllerParameter p{std::move(name), AnimatorControllerParameterType::Int};
    p.defaultInt = value;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddState(AnimatorState s) {
    const std::string entry = "state '" + s.name + "'";
    if (s.name.empty()) Fail("state #" + std::to_string(m_states.size()), "a state needs a name");
    if (FindState(s.name) >= 0) Fail(entry, "the name is already used by another state");
    // A clip of no length would loop, and fire its events, without end.
    if (!(s.length > 0.0f) || !std::isfinite(s.length)) Fail(entry, "the clip length must be a positive number of seconds");
    // The negated comparison also catches NaN, for which every ordered comparison is false;
    // isfinite then rules out infinity. Zero passes.
    if (!(s.speed >= 0.0f) || !std::isfinite(s.speed)) Fail(entry, "the speed must be zero or more");
    for (size_t i = 0; i < s.events.size(); ++i) {
        const AnimationEvent& e = s.events[i];
        const std::string ev = entry + " event #" + std::to_string(i);
        if (e.functionName.empty()) Fail(ev, "an event needs a function name");
        // Both ends are allowed: in a clip of 2 seconds an event at 2.0 passes and one at 2.1
        // fails. NaN fails the first test.
        if (!(e.time >= 0.0f) || e.time > s.length) Fail(ev, "the event time must lie within the clip (0 to its length)");
    }
    m_states.push_back(std::move(s));
    // Every state gets its own list, even an empty one, because AddTransition indexes m_fromState
    // by state index without a bounds check.
    m_fromState.emplace_back();
    if (m_defaultState < 0) m_defaultState = 0;
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorStateTransition t) {
    const std::string entry = "transition #" + std::to_string(m_transitions.size()) + " (" +
                              (t.anyState ? std::string("any state") : "'" + t.from + "'") + " -> '" + t.to + "')";
    // Here -1 can mean either any state or a name not found. The next line throws for the second
    // case, so further down a negative value means any state.
    const int from = t.anyState ? -1 : FindState(t.from);
    if (!t.anyState && from < 0) Fail(entry, "no state is named '" + t.from + "'");
    const int to = FindState(t.to);
    if (to < 0) Fail(entry, "no state is named '" + t.to + "'");
    if (t.anyState && t.hasExitTime) Fail(entry, "an any-state transition cannot have an exit time");
    if (!t.hasExitTime && t.conditions.empty()) Fail(entry, "a transition needs conditions or an exit time");
    // The exit time is checked only when it is in use, and it has no upper limit, since values
    // past 1 count further loops.
    if (t.hasExitTime && !(t.exitTime >= 0.0f)) Fail(entry, "the exit time must be zero or more");
    if (!(t.duration >= 0.0f)) Fail(entry, "the duration must be zero or more");
    if (!(t.offset >= 0.0f && t.offset <= 1.0f)) Fail(entry, "the offset must lie in 0..1");
    // Holds one index per condition in the same order, repeats included, so that entry k belongs
    // to condition k.
    std::vector<int> params;
    for (const AnimatorCondition& c : t.conditions) {
        const int p = FindParameter(c.parameter);
        if (p < 0) Fail(entry, "no parameter is named '" + c.parameter + "'");
        const auto type = m_parameters[static_cast<size_t>(p)].type;
        if (!ModeFits(c.mode, type))
            Fail(entry, std::string("condition ") + ModeName(c.mode) + " cannot test the " + TypeName(type) +
                            " parameter '" + c.parameter + "'");
        params.push_back(p);
    }
    // Taken before the push, so the old size is the index of the new transition. The indices found
    // above stay valid after t is moved from.
    const int index = static_cast<int>(m_transitions.size());
    m_transitions.push_back(std::move(t));
    m_destinations.push_back(to);
    m_conditionParameters.push_back(std::move(params));
    if (from < 0)
        m_fromAny.push_back(index);
    else
        m_fromState[static_cast<size_t>(from)].push_back(index);
    return *this;
}

// The state must have been added already; an unknown name throws and keeps the previous default.
void AnimatorController::setDefaultState(std::string_view name) {
    const int s = FindState(name);
    if (s < 0) Fail("default state", "no state is named '" + std::string(name) + "'");
    m_defaultState = s;
}

// A linear, case-sensitive search. Names are unique and entries are only ever appended, so an
// index once returned keeps its meaning.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
