// The animation state machine component: plays an AnimatorController, holds its parameter values, evaluates
// transitions and fires clip events. AnimatorSystem advances it in the frame slot its update mode asks for;
// gameplay drives it with named parameters, and content reads state, normalized time and blend weight to
// pose transforms procedurally.
//
// Clip events reach the components of the animator's own object that implement AnimationEventReceiver
// (disabled ones included, as the host sends them); an event no receiver takes is reported once per name.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode : int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

// Implemented by components that want clip events: return true when the event was handled.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const AnimationEvent& animationEvent) = 0;
};

struct AnimatorStateInfo {
    std::string name;            // empty when there is no such state (no controller, not in a transition)
    float normalizedTime = 0.0f; // 0..1 over one pass; counts on past 1 (loops, or a one-shot holding its end)
    float length = 0.0f;         // seconds of one pass
    bool loop = false;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public Component {
public:
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return m_controller; }
    // Starts the new controller from its default state with default parameters.
    void setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    // Playback speed multiplier (1 normal, 0 frozen). Negative speeds are read as 0.
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    AnimatorUpdateMode updateMode() const { return m_updateMode; }
    void setUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }

    // Parameters. An unknown name or a parameter of another type is reported once per name and ignored;
    // getters then return false / 0.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;   // also reads a trigger's armed state
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    // Jumps to a state at once, cancelling any transition; an unknown state is reported and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Back to the default state with the default parameter values.
    void Rebind();

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return m_next >= 0; }
    // Weight of the next state during a transition (0 at its start, 1 at its end); 0 otherwise.
    float transitionWeight() const;

    // One evaluation step of `deltaSeconds` (before speed): advance, fire events, then take at most one
    // transition. AnimatorSystem calls it; tools and tests may too.
    void Advance(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playhead {
        int state = -1;
        double time = 0.0;    // normalized, counting loops
        bool entered = true;  // no step taken yet: crossings include the starting time
    };

    int Parameter(std::string_view name, AnimatorControllerParameterType type, bool acceptTrigger = false) const;
    void Warn(std::string_view key, const std::string& message) const;
    void Reset();
    void Enter(int state, float normalizedTime);
    // Advances a playhead and fires the events it passes; false when a receiver changed the machine.
    bool Step(Playhead& head, double normalizedStep, double& from, double& to);
    bool FireEvents(const AnimatorState& state, double from, double to, bool inclusive);
    bool Dispatch(const AnimationEvent& event);
    bool ConditionsHold(int transition) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, double from, double to,
                         bool inclusive) const;
    void Take(int transition);
    AnimatorStateInfo Info(const Playhead& head) const;
    bool Stopped(uint64_t generation) const;
    std::string ObjectName() const { return gameObject().name(); }

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<Value> m_values;
    float m_speed = 1.0f;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    Playhead m_current;
    Playhead m_nextHead;
    int m_next = -1;
    float m_transitionElapsed = 0.0f;
    float m_transitionDuration = 0.0f;
    uint64_t m_generation = 0;   // bumped whenever the machine is reset or jumps
    mutable std::set<std::string, std::less<>> m_warned;
};

}  // namespace engine
