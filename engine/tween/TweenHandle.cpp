// Handle operations: each locks the tween for the call and runs inside a manager guard, so kills made by
// the callbacks it fires take effect when it returns.
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

using detail::TweenCore;

// Calls fn(core) on a live tween, inside a guard.
template <typename Fn>
void WithTween(const std::weak_ptr<TweenCore>& weak, Fn&& fn) {
    // The local shared_ptr keeps the tween's memory alive for the whole call. It is declared
    // before the guard and so destroyed after it, which means the guard's flush can drop the
    // manager's reference while this one still holds the tween.
    const std::shared_ptr<TweenCore> t = weak.lock();
    // A tween that is marked killed but still waits for the flush counts as gone, so a callback
    // cannot change it any more.
    if (!t || t->m_killed) return;
    TweenManager::Guard guard(*t->m_manager);
    fn(*t);
}

// The same for a sequence's building calls.
template <typename Fn>
void WithSequence(const std::weak_ptr<TweenCore>& weak, Fn&& fn) {
    // A plain tween is skipped silently. The m_isSequence test is what makes the downcast valid,
    // so it has to come first.
    WithTween(weak, [&](TweenCore& t) {
        if (t.m_isSequence) fn(static_cast<detail::SequenceCore&>(t));
    });
}

// Gate for settings that are fixed once m_locked is set. It logs the refused setting by name and
// returns false, leaving the caller to skip the write.
bool Unlocked(const TweenCore& t, const char* setting) {
    if (!t.m_locked) return true;
    Debug::LogWarning(std::string("Tween - ") + setting + " ignored: it cannot change once the tween has started");
    return false;
}

// Gate for the playback controls. A nested tween has left the manager's list and its sequence
// drives it, so controlling it alone would put the two out of step.
bool Controllable(const TweenCore& t) {
    if (!t.m_nested) return true;
    Debug::LogWarning("Tween - a tween inside a sequence is controlled by its sequence");
    return false;
}

}  // namespace

// Turns false as soon as the tween is marked killed, even if the manager has yet to remove it and
// fire OnKill.
bool TweenHandleBase::IsActive() const {
    const auto t = m_tween.lock();
    return t && !t->m_killed;
}

bool TweenHandleBase::IsPlaying() const {
    const auto t = m_tween.lock();
    return t && !t->m_killed && t->m_playing && !t->m_complete;
}

// Unlike IsPlaying, this does not test m_killed. During OnKill the manager still holds the tween,
// so a handle can read there whether it had completed.
bool TweenHandleBase::IsComplete() const {
    const auto t = m_tween.lock();
    return t && t->m_complete;
}

float TweenHandleBase::Elapsed(bool includeLoops) const {
    const auto t = m_tween.lock();
    return t ? t->Elapsed(includeLoops) : 0.0f;
}

// Without loops this is the length of one pass, m_duration; with them it is the core's full
// duration. An expired handle gives 0.
float TweenHandleBase::Duration(bool includeLoops) const {
    const auto t = m_tween.lock();
    if (!t) return 0.0f;
    return includeLoops ? t->FullDuration() : t->m_duration;
}

int TweenHandleBase::CompletedLoops() const {
    const auto t = m_tween.lock();
    return t ? t->m_completedLoops : 0;
}

void TweenHandleBase::Pause() {
    WithTween(m_tween, [](TweenCore& t) { if (Controllable(t)) t.Pause(); });
}
void TweenHandleBase::Play() {
    WithTween(m_tween, [](TweenCore& t) { if (Controllable(t)) t.Play(); });
}
// When no outer guard is active, the tween has been removed and its OnKill has run by the time
// this returns. Called from inside a tween callback, both wait until the outermost guard ends.
void TweenHandleBase::Kill(bool complete) {
    WithTween(m_tween, [complete](TweenCore& t) { if (Controllable(t)) t.Kill(complete); });
}
void TweenHandleBase::Complete() {
    WithTween(m_tween, [](TweenCore& t) { if (Controllable(t)) t.Complete(); });
}
void TweenHandleBase::Restart(bool includeDelay) {
    WithTween(m_tween, [includeDelay](TweenCore& t) { if (Controllable(t)) t.Restart(includeDelay); });
}
void TweenHandleBase::Goto(float seconds, bool andPlay) {
    WithTween(m_tween, [seconds, andPlay](TweenCore& t) { if (Controllable(t)) t.Goto(seconds, andPlay); });
}

void TweenHandleBase::DoSetEase(Ease ease, float overshootOrAmplitude, float period) {
    WithTween(m_tween, [&](TweenCore& t) {
        t.m_ease = ease;
        t.m_overshoot = overshootOrAmplitude;
        t.m_period = period;
        // Drops any custom curve, so that the ease chosen here takes over from an earlier
        // SetEase(EaseCurve).
        t.m_curve.reset();
    });
}

void TweenHandleBase::DoSetEase(EaseCurve curve) {
    WithTween(m_tween, [&](TweenCore& t) {
        // An empty evaluate is refused before anything is written, so the previous ease or curve
        // stays in force.
        if (!curve.evaluate) {
            Debug::LogError("Tween - SetEase ignored: the custom curve has no evaluate function");
            return;
        }
        // Capturing by reference and moving is fine because WithTween runs the lambda before it
        // returns. The curve is moved from only once it has been accepted.
        t.m_curve = std::make_shared<const EaseCurve>(std::move(curve));
    });
}

// On a plain tween a later call replaces the delay. On a sequence each call prepends another
// interval, which moves the existing items back again.
void TweenHandleBase::DoSetDelay(float seconds) {
    WithTween(m_tween, [seconds](TweenCore& t) {
        if (!Unlocked(t, "SetDelay")) return;
        if (t.m_isSequence) {
            // A sequence's delay is an interval at its start, so it repeats with every loop.
            static_cast<detail::SequenceCore&>(t).PrependInterval(seconds);
            return;
        }
        // Negative delays become 0. The two resets below make the wait count from its beginning,
        // whatever had elapsed of an earlier delay.
        t.m_delay = std::max(0.0f, seconds);
        t.m_delayComplete = false;
        t.m_elapsedDelay = 0.0f;
    });
}

void TweenHandleBase::DoSetLoops(int loops, LoopType type) {
    WithTween(m_tween, [loops, type](TweenCore& t) {
        if (!Unlocked(t, "SetLoops")) return;
        // Normalises the count so that -1 is the one infinite value: 0 becomes 1, -5 becomes -1,
        // and 3 stays 3.
        t.m_loops = loops == 0 ? 1 : (loops < -1 ? -1 : loops);
        t.m_loopType = type;
    });
}

// Allowed after the start, because the manager reads both fields afresh in every pass. It has no
// such effect on a nested tween, which the manager's passes do not visit.
void TweenHandleBase::DoSetUpdate(UpdateType type, bool independent) {
    WithTween(m_tween, [type, independent](TweenCore& t) {
        t.m_updateType = type;
        t.m_independent = independent;
    });
}

void TweenHandleBase::DoSetUpdate(bool independent) {
    WithTween(m_tween, [independent](TweenCore& t) { t.m_independent = independent; });
}

void TweenHandleBase::DoSetRelative(bool relative) {
    WithTween(m_tween, [relative](TweenCore& t) {
        if (Unlocked(t, "SetRelative")) t.m_relative = relative;
    });
}

void TweenHandleBase::DoFrom(bool relative) {
    WithTween(m_tween, [relative](TweenCore& t) {
        if (Unlocked(t, "From")) t.ApplyFrom(relative);
    });
}

// The nested test comes before Unlocked, so a tween inside a sequence ignores the call without a
// warning.
void TweenHandleBase::DoSetAutoKill(bool autoKill) {
    WithTween(m_tween, [autoKill](TweenCore& t) {
        if (t.m_nested) return;   // a sequence keeps its tweens
        if (Unlocked(t, "SetAutoKill")) t.m_autoKill = autoKill;
    });
}

// Replaces the previous id. Group operations compare kind as well as value, so the number 1 and
// the text "1" are different ids.
void TweenHandleBase::DoSetId(TweenKey id) {
    WithTween(m_tween, [&](TweenCore& t) { t.m_id = std::move(id); });
}

// Sets just the key that group operations look for. It makes no binding, and a binding from an
// earlier SetTarget stays in place.
void TweenHandleBase::DoSetTarget(const void* key) {
    WithTween(m_tween, [key](TweenCore& t) { t.m_targetKey = key; });
}

void TweenHandleBase::DoSetTarget(const GameObject& object) {
    WithTween(m_tween, [&](TweenCore& t) {
        t.m_targetKey = &object;
        t.m_manager->Bind(t, t.m_target, object, object.LifeToken());
    });
}

// The key is the transform's address, while the binding is to its game object. Group calls
// therefore find the tween by the transform, and teardown finds it by the object.
void TweenHandleBase::DoSetTarget(const Transform& transform) {
    WithTween(m_tween, [&](TweenCore& t) {
        t.m_targetKey = &transform;
        t.m_manager->Bind(t, t.m_target, transform.gameObject(), transform.gameObject().LifeToken());
    });
}

void TweenHandleBase::DoSetTarget(const Component& component) {
    WithTween(m_tween, [&](TweenCore& t) {
        t.m_targetKey = &component;
        // The component's own token: destroying just the component kills the tween at its next update.
        t.m_manager->Bind(t, t.m_target, component.gameObject(), component.LifeToken());
    });
}

// Uses a binding separate from the target's, so a tween can depend on two objects at once.
// m_targetKey is untouched: group operations do not find a tween by its link.
void TweenHandleBase::DoSetLink(const GameObject& object) {
    WithTween(m_tween, [&](TweenCore& t) { t.m_manager->Bind(t, t.m_link, object, object.LifeToken()); });
}

// A factor on the delta of each pass. For a top-level tween, 0 or a negative value halts progress,
// since the manager skips deltas that are not above 0.
void TweenHandleBase::DoSetTimeScale(float scale) {
    WithTween(m_tween, [scale](TweenCore& t) { t.m_timeScale = scale; });
}

void TweenHandleBase::DoOn(Moment moment, TweenCallback callback) {
    WithTween(m_tween, [&](TweenCore& t) {
        // An empty callback becomes a null pointer, so passing one clears the moment. Each moment
        // holds one callback, and a later call replaces the earlier one.
        detail::SharedCallback shared = callback ? std::make_shared<const TweenCallback>(std::move(callback)) : nullptr;
        switch (moment) {
        case Moment::Start: t.m_onStart = std::move(shared); break;
        case Moment::Play: t.m_onPlay = std::move(shared); break;
        case Moment::Update: t.m_onUpdate = std::move(shared); break;
        case Moment::StepComplete: t.m_onStepComplete = std::move(shared); break;
        case Moment::Complete: t.m_onComplete = std::move(shared); break;
        case Moment::Kill: t.m_onKill = std::move(shared); break;
        case Moment::Pause: t.m_onPause = std::move(shared); break;
        case Moment::Rewind: t.m_onRewind = std::move(shared); break;
        }
    });
}

// Shared path of Append, Join, Insert and Prepend: check the sequence, check the item, take it
// from the manager, then place it. `at` matters to Insert alone; the others pass 0.
SequenceHandle& SequenceHandle::Add(Place place, float at, const TweenHandleBase& tween) {
    WithSequence(m_tween, [&](detail::SequenceCore& sequence) {
        TweenCore& core = sequence;
        if (!sequence.CanBuild("adding a tween")) return;
        const std::shared_ptr<TweenCore> item = tween.Lock();
        const char* problem = nullptr;
        // The null test must stay first, as the tests after it dereference item. The first problem
        // found is the one reported.
        if (!item || item->m_killed)
            problem = "the tween is no longer active";
        else if (item.get() == &core)
            problem = "a sequence cannot contain itself";
        else if (item->m_nested)
            problem = "the tween is already inside a sequence";
        else if (item->m_locked)
            problem = "the tween has already started";
        else if (item->m_manager != core.m_manager)
            problem = "the tween belongs to another runtime";
        // Refusal comes before Detach, so a rejected tween stays with its present owner and is not
        // lost.
        if (problem) {
            Debug::LogError(std::string("Sequence - tween not added: ") + problem);
            return;
        }
        // Ownership moves from the manager's list to the sequence. It is the same shared object,
        // so handles to the item keep working, but the manager's passes no longer advance it.
        std::shared_ptr<TweenCore> owned = core.m_manager->Detach(*item);
        if (!owned) return;
        switch (place) {
        case Place::Append: sequence.Append(std::move(owned)); break;
        case Place::Join: sequence.Join(std::move(owned)); break;
        case Place::Insert: sequence.Insert(at, std::move(owned)); break;
        case Place::Prepend: sequence.Prepend(std::move(owned)); break;
        }
    });
    // The handle is returned even when the item was refused, so one bad item does not break the
    // rest of a fluent chain.
    return *this;
}

SequenceHandle& SequenceHandle::Append(const TweenHandleBase& tween) { return Add(Place::Append, 0.0f, tween); }
SequenceHandle& SequenceHandle::Join(const TweenHandleBase& tween) { return Add(Place::Join, 0.0f, tween); }
SequenceHandle& SequenceHandle::Insert(float at, const TweenHandleBase& tween) { return Add(Place::Insert, at, tween); }
SequenceHandle& SequenceHandle::Prepend(const TweenHandleBase& tween) { return Add(Place::Prepend, 0.0f, tween); }

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    WithSequence(m_tween, [seconds](detail::SequenceCore& t) { t.AppendInterval(seconds); });
    return *this;
}
SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    WithSequence(m_tween, [seconds](detail::SequenceCore& t) { t.PrependInterval(seconds); });
    return *this;
}
SequenceHandle& SequenceHandle::AppendCallback(TweenCallback callback) {
    // The callback is moved from only if the handle still refers to a live sequence; otherwise it
    // is discarded with the parameter.
    WithSequence(m_tween, [&](detail::SequenceCore& t) { t.AppendCallback(std::move(callback)); });
    return *this;
}
SequenceHandle& SequenceHandle::InsertCallback(float at, TweenCallback callback) {
    WithSequence(m_tween, [&](detail::SequenceCore& t) { t.InsertCallback(at, std::move(callback)); });
    return *this;
}
SequenceHandle& SequenceHandle::PrependCallback(TweenCallback callback) {
    WithSequence(m_tween, [&](detail::SequenceCore& t) { t.PrependCallback(std::move(callback)); });
    return *this;
}

}  // namespace engine
