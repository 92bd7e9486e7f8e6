// Weak handles to tweens and sequences, with the fluent settings and the controls game code uses.
// A handle never dangles: once its tween is killed (or its runtime is gone) every call on it does nothing
// and the queries read as inactive. Settings that the host fixes at the first update (loops, delay,
// auto-kill, relative, From) are refused with a warning after it.
#pragma once

#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Component;
class GameObject;

namespace detail {
class TweenCore;
}

class TweenHandleBase {
public:
    TweenHandleBase() = default;
    explicit TweenHandleBase(std::weak_ptr<detail::TweenCore> tween) : m_tween(std::move(tween)) {}

    // --- queries ------------------------------------------------------------------------------------
    bool IsActive() const;     // alive: not killed (auto-kill tweens die on completion)
    bool IsPlaying() const;
    bool IsComplete() const;
    float Elapsed(bool includeLoops = true) const;
    float Duration(bool includeLoops = true) const;   // infinity for infinite loops
    int CompletedLoops() const;

    // --- controls -----------------------------------------------------------------------------------
    void Pause();
    void Play();
    // Stops where it is (OnKill only), or with `complete` jumps to the end first (OnUpdate, OnComplete, OnKill).
    void Kill(bool complete = false);
    // To the final value of the last loop; nothing for infinite loops.
    void Complete();
    void Restart(bool includeDelay = true);
    void Goto(float seconds, bool andPlay = false);

    std::shared_ptr<detail::TweenCore> Lock() const { return m_tween.lock(); }
    bool operator==(const TweenHandleBase& o) const { return !m_tween.owner_before(o.m_tween) && !o.m_tween.owner_before(m_tween); }

protected:
    enum class Moment { Start, Play, Update, StepComplete, Complete, Kill, Pause, Rewind };
    void DoSetEase(Ease ease, float overshootOrAmplitude, float period);
    void DoSetEase(EaseCurve curve);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetUpdate(UpdateType type, bool independent);
    void DoSetUpdate(bool independent);
    void DoSetRelative(bool relative);
    void DoFrom(bool relative);
    void DoSetAutoKill(bool autoKill);
    void DoSetId(TweenKey id);
    void DoSetTarget(const void* key);
    void DoSetTarget(const GameObject& object);
    void DoSetTarget(const Transform& transform);
    void DoSetTarget(const Component& component);
    void DoSetLink(const GameObject& object);
    void DoSetTimeScale(float scale);
    void DoOn(Moment moment, TweenCallback callback);

    std::weak_ptr<detail::TweenCore> m_tween;
};

// The fluent part, returning the handle's own type so that sequences keep their building calls.
template <typename Self>
class BasicTweenHandle : public TweenHandleBase {
public:
    using TweenHandleBase::TweenHandleBase;

    // Also resets the overshoot/amplitude and period unless given; replaces a custom curve.
    Self& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f) {
        DoSetEase(ease, overshootOrAmplitude, period);
        return self();
    }
    Self& SetEase(EaseCurve curve) { DoSetEase(std::move(curve)); return self(); }
    Self& SetDelay(float seconds) { DoSetDelay(seconds); return self(); }
    // -1 = infinite; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { DoSetLoops(loops, type); return self(); }
    Self& SetUpdate(UpdateType type, bool independent = false) { DoSetUpdate(type, independent); return self(); }
    Self& SetUpdate(bool independent) { DoSetUpdate(independent); return self(); }
    Self& SetRelative(bool relative = true) { DoSetRelative(relative); return self(); }
    Self& From(bool relative = false) { DoFrom(relative); return self(); }
    Self& SetAutoKill(bool autoKill = true) { DoSetAutoKill(autoKill); return self(); }
    Self& SetId(TweenKey id) { DoSetId(std::move(id)); return self(); }
    // A game object, transform or component target also binds the tween: it dies with that object.
    Self& SetTarget(const void* key) { DoSetTarget(key); return self(); }
    Self& SetTarget(const GameObject& object) { DoSetTarget(object); return self(); }
    Self& SetTarget(const Transform& transform) { DoSetTarget(transform); return self(); }
    Self& SetTarget(const Component& component) { DoSetTarget(component); return self(); }
    // Kills the tween when `object` is destroyed.
    Self& SetLink(const GameObject& object) { DoSetLink(object); return self(); }
    Self& SetTimeScale(float scale) { DoSetTimeScale(scale); return self(); }

    Self& OnStart(TweenCallback f) { DoOn(Moment::Start, std::move(f)); return self(); }
    Self& OnPlay(TweenCallback f) { DoOn(Moment::Play, std::move(f)); return self(); }
    Self& OnUpdate(TweenCallback f) { DoOn(Moment::Update, std::move(f)); return self(); }
    Self& OnStepComplete(TweenCallback f) { DoOn(Moment::StepComplete, std::move(f)); return self(); }
    Self& OnComplete(TweenCallback f) { DoOn(Moment::Complete, std::move(f)); return self(); }
    Self& OnKill(TweenCallback f) { DoOn(Moment::Kill, std::move(f)); return self(); }
    Self& OnPause(TweenCallback f) { DoOn(Moment::Pause, std::move(f)); return self(); }
    Self& OnRewind(TweenCallback f) { DoOn(Moment::Rewind, std::move(f)); return self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;
};

// A sequence. Items can only be added before its first update; a nested tween or sequence is then driven
// by this one and cannot be controlled on its own.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;
    operator TweenHandle() const { return TweenHandle(m_tween); }

    SequenceHandle& Append(const TweenHandleBase& tween);
    // At the start of the previous Append, Join, Insert, interval or callback.
    SequenceHandle& Join(const TweenHandleBase& tween);
    SequenceHandle& Insert(float atSeconds, const TweenHandleBase& tween);
    SequenceHandle& Prepend(const TweenHandleBase& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(TweenCallback callback);
    SequenceHandle& InsertCallback(float atSeconds, TweenCallback callback);
    SequenceHandle& PrependCallback(TweenCallback callback);

private:
    enum class Place { Append, Join, Insert, Prepend };
    SequenceHandle& Add(Place place, float at, const TweenHandleBase& tween);
};

}  // namespace engine
