// The life of one tween, shared by value tweens and sequences: delay, start-up, loops, callbacks and the
// control operations. Owned by the TweenManager (or by the sequence it was put in) and reached by game
// code only through TweenHandle, which holds it weakly.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class GameObject;
class TweenManager;

namespace detail {

using SharedCallback = std::shared_ptr<const TweenCallback>;

// An object whose teardown kills the tween; the life token is also checked at every update.
struct TweenBinding {
    const GameObject* object = nullptr;   // registered with the manager while set
    std::weak_ptr<const void> life;
    bool bound = false;
    bool Dead() const { return bound && life.expired(); }
};

class TweenCore {
public:
    TweenCore(TweenManager& manager, bool isSequence) : m_manager(&manager), m_isSequence(isSequence) {}
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // --- settings -----------------------------------------------------------------------------------
    TweenManager* m_manager;   // the owner of this tween (directly or through its sequence)
    bool m_isSequence;
    float m_duration = 0.0f;   // one cycle, seconds
    float m_delay = 0.0f;      // once, before the first cycle
    int m_loops = 1;           // -1 = infinite
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = Ease::OutQuad;
    float m_overshoot = kDefaultOvershoot;
    float m_period = 0.0f;
    std::shared_ptr<const EaseCurve> m_curve;   // replaces m_ease when set
    bool m_autoKill = true;
    bool m_relative = false;
    UpdateType m_updateType = UpdateType::Normal;
    bool m_independent = false;   // unscaled time
    float m_timeScale = 1.0f;
    TweenKey m_id;
    const void* m_targetKey = nullptr;
    TweenBinding m_target;   // the object a shortcut or SetTarget acts on
    TweenBinding m_link;     // SetLink
    SharedCallback m_onStart, m_onPlay, m_onUpdate, m_onStepComplete, m_onComplete, m_onKill, m_onPause, m_onRewind;

    // --- state --------------------------------------------------------------------------------------
    bool m_locked = false;          // updated once: loops, delay, auto-kill, relative, From and building are fixed
    bool m_started = false;         // start values read
    bool m_onStartFired = false;
    bool m_delayComplete = false;
    float m_elapsedDelay = 0.0f;
    int m_completedLoops = 0;
    float m_position = 0.0f;        // within the current cycle
    bool m_playing = true;
    bool m_complete = false;
    bool m_killed = false;          // marked; removed (and OnKill fired) when the manager flushes
    bool m_nested = false;          // inside a sequence, which drives it and owns it
    bool m_failed = false;          // nested, and its target died or its getter/setter threw: skipped from now on
    size_t m_slot = 0;              // index in the manager's list while top-level

    // --- driving ------------------------------------------------------------------------------------
    // One manager pass with dt > 0 seconds of this tween's time.
    void Update(float dt);
    // Sends the tween to `time` seconds (loops included). Nested tweens fire OnStart and step completions
    // as their sequence drives them; Goto does not.
    void GotoFull(float time, bool asNested);
    // Back to the start of the first cycle, start values applied, no callbacks.
    void Rewind();
    // Moves a finished nested tween on by its whole change, for an Incremental sequence's next cycle.
    virtual void NextIncrementalCycle() { ResetProgress(); }
    virtual void ForEachNested(const std::function<void(TweenCore&)>&) {}
    // From(): the target jumps to the given value now and the tween returns to the current one.
    virtual bool ApplyFrom(bool relative);

    // --- controls (run inside a TweenManager::Guard) -------------------------------------------------
    void Kill(bool complete);
    bool Complete();
    void Pause();
    void Play();
    void Restart(bool includeDelay);
    void Goto(float time, bool andPlay);
    void MarkKilled();

    // --- queries ------------------------------------------------------------------------------------
    int EffectiveLoops() const { return m_loops < 0 ? 1 : m_loops; }
    float FullDuration() const;   // infinity for infinite loops
    float Elapsed(bool includeLoops) const;
    bool TargetDead() const { return m_target.Dead() || m_link.Dead(); }
    bool IsActive() const { return !m_killed; }

    // The eased fraction at `position` seconds of a cycle.
    float EaseAt(float position) const;
    // The current position, time-reversed on the odd cycles of a Yoyo, and its eased fraction.
    float CyclePosition() const;
    float CycleFraction() const { return EaseAt(CyclePosition()); }
    // Whole changes already added by an Incremental loop.
    int IncrementalCycles() const;

    // Calls a callback, logging (not propagating) what it throws.
    void Fire(const SharedCallback& callback, std::string_view name);
    // A getter or setter threw: logged; the tween is killed (or, nested, skipped by its sequence).
    void Failed(std::string_view what, const std::exception* error);

protected:
    virtual bool DoStartup() = 0;                            // reads start values; false = cannot run
    virtual void ApplyValue(int previousLoops, float previousPosition) = 0;   // for the current position
    virtual void RewindValue() = 0;                          // applies the start values
    // Runs a getter or setter; what it throws is logged and fails the tween (returns false).
    template <typename Fn>
    bool Guarded(std::string_view what, Fn&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            Failed(what, &e);
        } catch (...) {
            Failed(what, nullptr);
        }
        return false;
    }
    void ResetProgress() {
        m_completedLoops = 0;
        m_position = 0.0f;
        m_complete = false;
    }

private:
    bool Startup();
    void Advance(float dt);
    void MoveTo(int loops, float position, bool stepCallbacks);
    bool IsEnd(int loops) const { return m_loops >= 0 ? loops >= m_loops : !(m_duration > 0.0f); }
};

}  // namespace detail
}  // namespace engine
