// Parameter access, state evaluation and clip events of the Animator.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// A pathological speed could pass thousands of loops in one step; later passes of the same event are
// dropped rather than flooding the receivers.
constexpr int kMaxLoopsPerStep = 100;
// Float steps that add up to a clip time (0.7 + 0.1 = 0.8) must count as reaching it.
constexpr double kTimeEpsilon = 1e-6;

// Whether playback from `from` to `to` passes normalized time e; `inclusive` counts the starting time too.
bool Passes(double from, double to, double e, bool inclusive) {
    // The starting time normally does not count, because the previous step ended there and already
    // fired it. Going from 0.5 to 0.8, an event at 0.5 passes only when inclusive, and one at 0.8
    // passes either way.
    return (inclusive ? from - kTimeEpsilon <= e : from + kTimeEpsilon < e) && e <= to + kTimeEpsilon;
}
// The first loop k whose point k + e lies after `from` (at it too when inclusive).
double FirstLoop(double from, double e, bool inclusive) {
    // From 2.3 with e = 0.5 both forms give loop 2, the point 2.5. From exactly 2.5 the inclusive
    // form still gives 2, the exclusive one 3.
    return inclusive ? std::ceil(from - e - kTimeEpsilon) : std::floor(from - e + kTimeEpsilon) + 1.0;
}
}  // namespace

void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    // Problems already reported are forgotten, so the new controller gets its own warnings.
    m_warned.clear();
    // Needed because m_values is indexed by the controller's parameter order and the playheads by
    // its state indices.
    Reset();
}

void Animator::OnEnable() { runtime().GetOrAddSystem<AnimatorSystem>().Register(*this); }

void Animator::OnDisable() {
    // Looks the system up without creating it, unlike OnEnable, so a disable never adds one.
    if (auto* system = runtime().GetSystem<AnimatorSystem>()) system->Unregister(*this);
    // The state is not kept across a disable: the machine starts again from its default state.
    Reset();
}

void Animator::Warn(std::string_view key, const std::string& message) const {
    // One warning per key. Parameter names are used bare, states and events carry a prefix, and
    // the empty key stands for a missing controller.
    if (m_warned.count(key)) return;
    m_warned.emplace(key);
    Debug::LogWarning(message);
}

// Turns a name into an index into m_values, or warns and returns -1, which each accessor checks
// before indexing. With acceptTrigger a trigger also matches the requested type; GetBool uses this
// to read triggers, while SetBool does not.
int Animator::Parameter(std::string_view name, AnimatorControllerParameterType type, bool acceptTrigger) const {
    const std::string who = "Animator - '" + ObjectName() + "': ";
    if (!m_controller) {
        Warn("", who + "no controller is assigned");
        return -1;
    }
    const int p = m_controller->FindParameter(name);
    if (p < 0) {
        Warn(name, who + "parameter '" + std::string(name) + "' does not exist");
        return -1;
    }
    const auto actual = m_controller->parameters()[static_cast<size_t>(p)].type;
    if (actual != type && !(acceptTrigger && actual == AnimatorControllerParameterType::Trigger)) {
        Warn(name, who + "parameter '" + std::string(name) + "' has another type");
        return -1;
    }
    return p;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays armed until a transition that tests it is taken, ResetTrigger is called or the machine
    // resets.
    if (int p = Parameter(name, AnimatorControllerParameterType::Trigger); p >= 0) m_values[static_cast<size_t>(p)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int p = Parameter(name, AnimatorControllerParameterType::Trigger); p >= 0) m_values[static_cast<size_t>(p)].b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int p = Parameter(name, AnimatorControllerParameterType::Bool); p >= 0) m_values[static_cast<size_t>(p)].b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int p = Parameter(name, AnimatorControllerParameterType::Float); p >= 0) m_values[static_cast<size_t>(p)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int p = Parameter(name, AnimatorControllerParameterType::Int); p >= 0) m_values[static_cast<size_t>(p)].i = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int p = Parameter(name, AnimatorControllerParameterType::Bool, true);
    return p >= 0 && m_values[static_cast<size_t>(p)].b;
}
float Animator::GetFloat(std::string_view name) const {
    const int p = Parameter(name, AnimatorControllerParameterType::Float);
    return p >= 0 ? m_values[static_cast<size_t>(p)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const int p = Parameter(name, AnimatorControllerParameterType::Int);
    return p >= 0 ? m_values[static_cast<size_t>(p)].i : 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int s = m_controller ? m_controller->FindState(stateName) : -1;
    if (s < 0) {
        Warn(std::string("state:") + std::string(stateName),
             "Animator - '" + ObjectName() + "': state '" + std::string(stateName) + "' does not exist");
        return;
    }
    // A negative start is raised to 0, but values above 1 are kept: 2.25 starts a quarter into the
    // third loop. Any running transition is dropped.
    Enter(s, std::max(0.0f, normalizedTime));
}

void Animator::Rebind() { Reset(); }

void Animator::Reset() {
    // Values are rebuilt in the controller's parameter order, so index p means the same in both
    // lists.
    m_values.clear();
    if (m_controller)
        for (const auto& p : m_controller->parameters()) m_values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    if (m_controller && m_controller->defaultState() >= 0) {
        Enter(m_controller->defaultState(), 0.0f);
    } else {
        m_current = {};
        m_next = -1;
        // Enter does this on the other path. Here too, a dispatch in progress must notice the
        // reset.
        ++m_generation;
    }
}

void Animator::Enter(int state, float normalizedTime) {
    // The final true marks the state as just entered, so its first step also fires events lying
    // exactly at the start time.
    m_current = {state, normalizedTime, true};
    m_next = -1;
    m_nextHead = {};
    m_transitionElapsed = 0.0f;
    m_transitionDuration = 0.0f;
    // Tells a FireEvents or Dispatch still running further up the stack that its state is gone;
    // see Stopped.
    ++m_generation;
}

AnimatorStateInfo Animator::Info(const Playhead& head) const {
    if (!m_controller || head.state < 0) return {};
    const AnimatorState& s = m_controller->states()[static_cast<size_t>(head.state)];
    // The time is not wrapped: a looping state reports 2.25 during its third loop.
    return {s.name, static_cast<float>(head.time), s.length, s.loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const { return Info(m_current); }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const { return m_next >= 0 ? Info(m_nextHead) : AnimatorStateInfo{}; }

float Animator::transitionWeight() const {
    if (m_next < 0) return 0.0f;
    // 0.1 seconds into a 0.25 second transition gives 0.4. A duration of 0 counts as fully blended
    // rather than dividing by zero.
    return m_transitionDuration > 0.0f ? std::clamp(m_transitionElapsed / m_transitionDuration, 0.0f, 1.0f) : 1.0f;
}

bool Animator::Stopped(uint64_t generation) const {
    // Callers save the generation before running receivers. A mismatch means a receiver entered a
    // state, took a reset or swapped the controller; it may also have destroyed or disabled this
    // animator.
    return generation != m_generation || isTornDown() || !isActiveAndEnabled();
}

void Animator::Advance(float deltaSeconds) {
    const auto controller = m_controller;   // a receiver may swap the controller; keep this one alive
    if (!controller || m_current.state < 0) return;
    // Negative time or animator speed counts as 0. Even a zero step goes on to fire events at a
    // fresh start time and to check transitions.
    const double step = static_cast<double>(std::max(0.0f, deltaSeconds)) * std::max(0.0f, m_speed);
    const auto& states = controller->states();
    auto normalized = [&](const Playhead& h) {
        const AnimatorState& s = states[static_cast<size_t>(h.state)];
        // Converts seconds to clip lengths: a step of 0.1 at state speed 2 in a clip of length 0.5
        // advances 0.4.
        return step * s.speed / s.length;
    };

    // Read before Step clears the flag, since the exit time checks below need it.
    bool inclusive = m_current.entered;
    double from = 0.0, to = 0.0;
    // False means a receiver changed or stopped the machine, so the rest of this step no longer
    // applies.
    if (!Step(m_current, normalized(m_current), from, to)) return;
    // During a transition both states advance and fire their events, the source first.
    if (m_next >= 0) {
        const bool nextInclusive = m_nextHead.entered;
        double nextFrom = 0.0, nextTo = 0.0;
        if (!Step(m_nextHead, normalized(m_nextHead), nextFrom, nextTo)) return;
        // The transition clock follows the animator's speed but not the speed of either state.
        m_transitionElapsed += static_cast<float>(step);
        if (m_transitionElapsed >= m_transitionDuration) {
            // The destination becomes current, and its interval replaces the source's, so exit
            // times below are tested against what the new state just played.
            m_current = m_nextHead;
            m_next = -1;
            m_nextHead = {};
            inclusive = nextInclusive;
            from = nextFrom;
            to = nextTo;
        }
    }

    // Any-state transitions are checked first, and also while a transition runs; a state's own transitions
    // wait until its transition has finished.
    for (int t : controller->AnyStateTransitions()) {
        const AnimatorStateTransition& tr = controller->transitions()[static_cast<size_t>(t)];
        const int dest = controller->Destination(t);
        // The state being headed for. Without this, an any-state transition whose conditions stay
        // true would restart itself on every step of its own blend.
        const int target = m_next >= 0 ? m_next : m_current.state;
        if (!tr.canTransitionToSelf && dest == target) continue;
        if (ConditionsHold(t)) {
            // The first match in list order wins, and at most one transition is taken per step.
            Take(t);
            return;
        }
    }
    if (m_next >= 0) return;
    const AnimatorState& current = states[static_cast<size_t>(m_current.state)];
    for (int t : controller->TransitionsFrom(m_current.state)) {
        const AnimatorStateTransition& tr = controller->transitions()[static_cast<size_t>(t)];
        // Exit time and conditions must both be met. With no conditions, reaching the exit time is
        // enough.
        if (tr.hasExitTime && !ExitTimeReached(tr, current, from, to, inclusive)) continue;
        if (ConditionsHold(t)) {
            Take(t);
            return;
        }
    }
}

bool Animator::Step(Playhead& head, double normalizedStep, double& from, double& to) {
    const bool inclusive = head.entered;
    // Cleared before events fire: a receiver may call Play, which sets the flag on this same
    // playhead, and clearing it afterwards would lose that.
    head.entered = false;
    from = head.time;
    // Moved before the events too, so a receiver that asks for the state info sees the time after
    // the step.
    head.time += normalizedStep;
    to = head.time;
    const AnimatorState& s = m_controller->states()[static_cast<size_t>(head.state)];
    return FireEvents(s, from, to, inclusive);
}

bool Animator::FireEvents(const AnimatorState& state, double from, double to, bool inclusive) {
    if (state.events.empty()) return true;
    struct Crossing {
        double at;
        size_t event;
    };
    std::vector<Crossing> crossings;
    for (size_t i = 0; i < state.events.size(); ++i) {
        // Event times are in the clip's own units: 0.8 in a clip of length 2 becomes 0.4.
        const double e = state.events[i].time / state.length;
        if (!state.loop) {
            if (Passes(from, to, e, inclusive)) crossings.push_back({e, i});
            continue;
        }
        double k = FirstLoop(from, e, inclusive);
        // Keeps the latest passes and skips the earliest. Going from 0 to 500.5 with e = 0.5, k
        // jumps from 0 to 400, leaving loops 400 to 500.
        if (to - (k + e) > kMaxLoopsPerStep) k = std::floor(to - e) - kMaxLoopsPerStep;
        for (; k + e <= to + kTimeEpsilon; k += 1.0) crossings.push_back({k + e, i});
    }
    // Crossings were gathered event by event: from 0 to 2, events at 0.2 and 0.7 give 0.2, 1.2,
    // 0.7, 1.7. Sorting restores playback order, and stability keeps the listed order for equal
    // times.
    std::stable_sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.at < b.at; });
    const uint64_t generation = m_generation;
    for (const Crossing& c : crossings) {
        // A copy, because the controller's states are const and the state name has to be filled
        // in.
        AnimationEvent fired = state.events[c.event];
        fired.stateName = state.name;
        Dispatch(fired);
        if (Stopped(generation)) return false;
    }
    return true;
}

bool Animator::Dispatch(const AnimationEvent& event) {
    // Gathered first: a receiver may add or destroy components while it runs.
    std::vector<std::pair<Ref<Component>, AnimationEventReceiver*>> receivers;
    for (const auto& c : gameObject().components())
        if (!c->isTornDown())
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get(), r);
    const uint64_t generation = m_generation;
    bool handled = false;
    for (auto& [ref, receiver] : receivers) {
        // The reference is tested before the raw receiver pointer is used, as an earlier receiver
        // may have destroyed this component.
        if (!ref) continue;
        // The call stands left of the ||, so later receivers still run after one has handled the
        // event.
        handled = receiver->OnAnimationEvent(event) || handled;
        if (Stopped(generation)) return handled;
    }
    if (!handled)
        Warn("event:" + event.functionName, "Animator - '" + ObjectName() + "': AnimationEvent '" +
                                                event.functionName + "' of state '" + event.stateName +
                                                "' has no receiver");
    return handled;
}

bool Animator::ConditionsHold(int transition) const {
    const AnimatorStateTransition& t = m_controller->transitions()[static_cast<size_t>(transition)];
    const auto& params = m_controller->ConditionParameters(transition);
    for (size_t i = 0; i < t.conditions.size(); ++i) {
        const AnimatorCondition& c = t.conditions[i];
        // The parameter indices run parallel to the conditions, so entry i belongs to condition i.
        const Value& v = m_values[static_cast<size_t>(params[i])];
        const bool isFloat =
            m_controller->parameters()[static_cast<size_t>(params[i])].type == AnimatorControllerParameterType::Float;
        // Integers are converted so the four numeric modes share one comparison; If and IfNot read
        // only the bool.
        const float number = isFloat ? v.f : static_cast<float>(v.i);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.b; break;
            case AnimatorConditionMode::IfNot: holds = !v.b; break;
            case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
            case AnimatorConditionMode::Less: holds = number < c.threshold; break;
            case AnimatorConditionMode::Equals: holds = number == c.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = number != c.threshold; break;
        }
        // All conditions must hold, so an empty list counts as true.
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, double from, double to,
                               bool inclusive) const {
    const double e = t.exitTime;
    if (!s.loop) return to + kTimeEpsilon >= e;   // a one-shot holds its end: a passed exit time stays passed
    // From 1 upwards the exit time is a single point on the unwrapped clock: 2.5 is met only by
    // the step that crosses it.
    if (e >= 1.0) return Passes(from, to, e, inclusive);
    // Below 1 it recurs in each loop. With e = 0.75, going from 1.7 to 1.8 reaches 1.75, while
    // going from 1.8 to 2.1 does not reach 2.75.
    return FirstLoop(from, e, inclusive) + e <= to + kTimeEpsilon;
}

void Animator::Take(int transition) {
    const AnimatorStateTransition& t = m_controller->transitions()[static_cast<size_t>(transition)];
    const auto& params = m_controller->ConditionParameters(transition);
    // Only the transition that fires consumes its triggers; any other armed trigger stays armed.
    for (int p : params)
        if (m_controller->parameters()[static_cast<size_t>(p)].type == AnimatorControllerParameterType::Trigger)
            m_values[static_cast<size_t>(p)].b = false;
    const int dest = m_controller->Destination(transition);
    // Without a duration there is nothing to blend, so the destination is entered at once and
    // replaces any running transition.
    if (t.duration <= 0.0f) {
        Enter(dest, t.offset);
        return;
    }
    // An interrupted transition hands over its destination as the new source.
    if (m_next >= 0) m_current = m_nextHead;
    m_next = dest;
    // Marked as entered, so events exactly at the offset fire on the destination's first step, in
    // the next Advance.
    m_nextHead = {dest, t.offset, true};
    m_transitionElapsed = 0.0f;
    m_transitionDuration = t.duration;
    ++m_generation;
}

}  // namespace engine
