// Time advance, loops, callbacks and controls of a tween. Callbacks fire in the host's order:
// OnStart, OnPlay, (value), OnUpdate, OnRewind, OnStepComplete per crossed cycle, OnComplete, OnPause;
// OnKill when the manager removes the tween.
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::detail {

// Turns elapsed time into a loop count and cycle position, applies the value and fires callbacks.
// Update uses up the delay, runs start-up once and hands the remaining time to Advance, while
// GotoFull and Complete work out a position directly; all of them end in MoveTo, which stores the
// progress before calling ApplyValue. Callbacks and setters may kill the tween, hence the repeated
// m_killed tests. Killing only marks the tween and queues it with the manager; a nested tween is
// flagged as failed instead, since its sequence owns it.
void TweenCore::Update(float dt) {
    m_locked = true;
    if (!m_delayComplete) {
        // With a delay of 1, 0.9 already elapsed and dt 0.3, the tween starts with 0.2 seconds.
        m_elapsedDelay += dt;
        if (m_elapsedDelay < m_delay) return;
        // The update that ends the delay passes on what is left of its time.
        dt = m_elapsedDelay - m_delay;
        m_elapsedDelay = m_delay;
        m_delayComplete = true;
    }
    if (!m_started && !Startup()) return;
    // Kept apart from m_started because Goto can start a tween without firing OnStart; the next
    // Update then still fires it.
    if (!m_onStartFired) {
        m_onStartFired = true;
        Fire(m_onStart, "OnStart");
        if (m_killed) return;
        Fire(m_onPlay, "OnPlay");
        if (m_killed) return;
    }
    Advance(dt);
}

bool TweenCore::Startup() {
    // Set before DoStartup so a failed start is not tried again.
    m_started = true;
    if (DoStartup()) return true;
    if (m_nested)
        m_failed = true;
    else
        MarkKilled();
    return false;
}

void TweenCore::Advance(float dt) {
    // Written as a negation so NaN is caught along with zero; all loops finish at once and the
    // division below is avoided.
    if (!(m_duration > 0.0f)) {
        MoveTo(EffectiveLoops(), 0.0f, true);
        return;
    }
    int loops = m_completedLoops;
    double position = static_cast<double>(m_position) + dt;
    const double duration = m_duration;
    if (position >= duration) {
        // From loop 0 with duration 2, position 1.5 and dt 3, the 4.5 seconds make 2 full cycles
        // and leave 0.5. If m_loops is 2, the tween ends at position 2 instead.
        double cycles = std::floor(position / duration);
        if (m_loops >= 0) cycles = std::min(cycles, static_cast<double>(m_loops - loops));
        loops += static_cast<int>(cycles);
        position -= cycles * duration;
        if (m_loops >= 0 && loops >= m_loops) {
            // A finished tween rests at the end of its last cycle, not at zero; CyclePosition and
            // IncrementalCycles depend on this.
            position = duration;
        } else if (position >= duration) {   // rounding left a whole cycle
            ++loops;
            position = m_loops >= 0 && loops >= m_loops ? duration : 0.0;
        }
        if (position < 0.0) position = 0.0;
    }
    MoveTo(loops, static_cast<float>(position), true);
}

void TweenCore::MoveTo(int loops, float position, bool stepCallbacks) {
    const int previousLoops = m_completedLoops;
    const float previousPosition = m_position;
    const bool wasComplete = m_complete;
    m_completedLoops = loops;
    m_position = position;
    // Must be set before ApplyValue, since a sequence reads it there to pick its last cycle.
    m_complete = IsEnd(loops);
    ApplyValue(previousLoops, previousPosition);
    if (m_killed || m_failed) return;
    Fire(m_onUpdate, "OnUpdate");
    if (m_killed) return;
    if (loops == 0 && position == 0.0f && (previousLoops > 0 || previousPosition > 0.0f)) {
        Fire(m_onRewind, "OnRewind");
        if (m_killed) return;
    }
    if (stepCallbacks)
        for (int i = previousLoops; i < loops && !m_killed; ++i) Fire(m_onStepComplete, "OnStepComplete");
    if (m_killed || !m_complete || wasComplete) return;
    Fire(m_onComplete, "OnComplete");
    if (m_killed || m_nested) return;
    // Read after OnComplete, whose callback may already have paused the tween and fired OnPause.
    const bool wasPlaying = m_playing;
    m_playing = false;
    if (m_autoKill)
        MarkKilled();
    else if (wasPlaying)
        Fire(m_onPause, "OnPause");
}

void TweenCore::GotoFull(float time, bool asNested) {
    m_locked = true;
    m_delayComplete = true;
    if (!m_started && !Startup()) return;
    if (asNested && !m_onStartFired) {
        m_onStartFired = true;
        Fire(m_onStart, "OnStart");
        Fire(m_onPlay, "OnPlay");
    }
    int loops = 0;
    float position = 0.0f;
    if (!(m_duration > 0.0f)) {
        loops = EffectiveLoops();
    } else if (time <= 0.0f) {
        loops = 0;
    } else if (m_loops >= 0 && time >= m_duration * static_cast<float>(m_loops)) {
        loops = m_loops;
        position = m_duration;
    } else {
        // Duration 2 with 3 loops: time 5 gives loop 2 at position 1, and time 4 lands on the
        // start of loop 2, not the end of loop 1.
        loops = static_cast<int>(std::floor(time / m_duration));
        position = time - static_cast<float>(loops) * m_duration;
        if (position >= m_duration) {
            ++loops;
            position = 0.0f;
        }
        if (position < 0.0f) position = 0.0f;
    }
    MoveTo(loops, position, asNested);
}

void TweenCore::Rewind() {
    ResetProgress();
    if (m_started) RewindValue();
}

bool TweenCore::ApplyFrom(bool) {
    Debug::LogError("Tween - From() only applies to value tweens");
    return false;
}

void TweenCore::Kill(bool complete) {
    if (m_killed || m_nested) return;
    // Has no effect on an endless tween, which is then killed where it stands. With auto-kill the
    // tween may already be marked here, and MarkKilled ignores the second call.
    if (complete) Complete();
    MarkKilled();
}

bool TweenCore::Complete() {
    if (m_killed || m_nested || m_loops < 0 || m_complete) return false;
    m_locked = true;
    m_delayComplete = true;
    if (!m_started && !Startup()) return false;
    MoveTo(m_loops, m_duration > 0.0f ? m_duration : 0.0f, false);
    return true;
}

void TweenCore::Pause() {
    if (m_killed || m_nested || !m_playing) return;
    m_playing = false;
    Fire(m_onPause, "OnPause");
}

void TweenCore::Play() {
    if (m_killed || m_nested || m_playing || m_complete) return;
    m_playing = true;
    if (m_started && m_delayComplete) Fire(m_onPlay, "OnPlay");
}

void TweenCore::Restart(bool includeDelay) {
    if (m_killed || m_nested) return;
    // Must be taken before Rewind clears the counters.
    const bool moved = m_started && (m_completedLoops > 0 || m_position > 0.0f);
    const bool wasPaused = !m_playing;
    Rewind();
    if (includeDelay && m_delay > 0.0f) {
        m_delayComplete = false;
        m_elapsedDelay = 0.0f;
    } else {
        m_delayComplete = true;
    }
    m_playing = true;
    if (moved) Fire(m_onRewind, "OnRewind");
    if (wasPaused && !m_killed) Fire(m_onPlay, "OnPlay");
}

void TweenCore::Goto(float time, bool andPlay) {
    if (m_killed || m_nested) return;
    GotoFull(time, false);
    if (!m_killed) m_playing = andPlay && !m_complete;
}

void TweenCore::MarkKilled() {
    if (m_killed || m_nested) return;
    m_killed = true;
    m_manager->QueueKill(*this);
}

float TweenCore::FullDuration() const {
    if (m_loops < 0) return std::numeric_limits<float>::infinity();
    return m_duration * static_cast<float>(m_loops);
}

float TweenCore::Elapsed(bool includeLoops) const {
    if (!includeLoops) return m_position;
    // Summing the counters would overshoot here: 3 finished loops of 2 seconds would give 3 * 2 +
    // 2 = 8, not 6.
    if (m_complete) return FullDuration();
    return static_cast<float>(m_completedLoops) * m_duration + m_position;
}

float TweenCore::EaseAt(float position) const {
    if (m_curve) {
        if (!(m_duration > 0.0f)) return m_curve->evaluate ? m_curve->evaluate(m_curve->lastKeyTime) : 1.0f;
        // The position is stretched over the curve's keys: 0.5 of 2 seconds with lastKeyTime 4
        // samples at 1.
        return m_curve->evaluate ? m_curve->evaluate(position / m_duration * m_curve->lastKeyTime) : position / m_duration;
    }
    return Evaluate(m_ease, position, m_duration, m_overshoot, m_period);
}

float TweenCore::CyclePosition() const {
    // A Yoyo of 2 loops of 2 seconds ends with counter 2 and position 2; the even count mirrors
    // that to 0, back at the start.
    float position = m_position;
    // At the very end the loop counter has already moved on, so the parity reads the other way round.
    if (m_loopType == LoopType::Yoyo &&
        (m_position < m_duration ? m_completedLoops % 2 != 0 : m_completedLoops % 2 == 0))
        position = m_duration - position;
    return position;
}

int TweenCore::IncrementalCycles() const {
    if (m_loopType != LoopType::Incremental) return 0;
    // The last cycle's change is still held in the position, so 3 finished loops count as 2 whole
    // changes.
    return m_complete ? m_completedLoops - 1 : m_completedLoops;
}

// Exceptions stop here so that a throwing callback does not cut short the steps that follow it in
// MoveTo or Update.
void TweenCore::Fire(const SharedCallback& callback, std::string_view name) {
    if (!callback || !*callback) return;
    const SharedCallback keep = callback;   // the callback may replace itself
    try {
        (*keep)();
    } catch (const std::exception& e) {
        Debug::LogError("Tween - " + std::string(name) + " callback threw: " + e.what());
    } catch (...) {
        Debug::LogError("Tween - " + std::string(name) + " callback threw a non-standard exception");
    }
}

void TweenCore::Failed(std::string_view what, const std::exception* error) {
    Debug::LogError("Tween - the " + std::string(what) + " threw (" + (error ? error->what() : "non-standard exception") +
                    "); the tween is " + (m_nested ? "skipped by its sequence" : "killed"));
    if (m_nested)
        m_failed = true;
    else
        MarkKilled();
}

}  // namespace engine::detail
