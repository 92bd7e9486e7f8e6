// The class-level tween entry points.
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenFactory.h"
#include "engine/tween/ValueTweener.h"

namespace engine::Tweens {

namespace {
// Each To overload forwards to one of two templates that check the caller's functions and hand a
// ValueTweener to detail::Create; the start-to-end form reuses the getter form with a getter that
// returns a constant. Sequence builds its core here and adds it to the manager directly. The group
// calls, the manual update and the time scale forward to the TweenManager of the current runtime,
// so they act on whichever runtime is current at the call.
template <typename T>
TweenHandle MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    // Calling an empty std::function throws, so it is refused here and the caller gets a default
    // TweenHandle.
    if (!getter || !setter) {
        Debug::LogError("Tween - To needs both a getter and a setter; no tween was created");
        return {};
    }
    // Durations below zero become 0: -2 is passed on as 0.
    return detail::Create<detail::ValueTweener<T>>(std::move(getter), std::move(setter), end, std::max(0.0f, duration));
}

template <typename T>
TweenHandle MakeFromTo(std::function<void(T)> setter, T start, T end, float duration) {
    // Checked before MakeTo so that the message speaks of the setter alone; the getter is supplied
    // below.
    if (!setter) {
        Debug::LogError("Tween - To needs a setter; no tween was created");
        return {};
    }
    // The start is captured by value, so the read at start-up returns the caller's number however
    // long the delay was.
    return MakeTo<T>([start] { return start; }, std::move(setter), end, duration);
}
}  // namespace

// Looked up on each call instead of cached, so a change of the current runtime is followed.
TweenManager& Manager() { return Runtime::Current().GetOrAddSystem<TweenManager>(); }

TweenHandle To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return MakeTo<float>(std::move(g), std::move(s), end, duration);
}
TweenHandle To(std::function<int()> g, std::function<void(int)> s, int end, float duration) {
    return MakeTo<int>(std::move(g), std::move(s), end, duration);
}
TweenHandle To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float duration) {
    return MakeTo<Vector2>(std::move(g), std::move(s), end, duration);
}
TweenHandle To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration) {
    return MakeTo<Vector3>(std::move(g), std::move(s), end, duration);
}
TweenHandle To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
    return MakeTo<Color>(std::move(g), std::move(s), end, duration);
}
TweenHandle To(std::function<void(float)> s, float start, float end, float duration) {
    return MakeFromTo<float>(std::move(s), start, end, duration);
}
TweenHandle To(std::function<void(Vector3)> s, Vector3 start, Vector3 end, float duration) {
    return MakeFromTo<Vector3>(std::move(s), start, end, duration);
}
TweenHandle To(std::function<void(Color)> s, Color start, Color end, float duration) {
    return MakeFromTo<Color>(std::move(s), start, end, duration);
}

SequenceHandle Sequence() {
    TweenManager& manager = Manager();
    auto core = std::make_shared<detail::SequenceCore>(manager);
    // The handle must be made before the move below, which leaves core null. It holds a weak
    // reference, so it does not keep the sequence alive.
    SequenceHandle handle{std::weak_ptr<detail::TweenCore>(core)};
    manager.Add(std::move(core));
    return handle;
}

int Kill(const TweenKey& key, bool complete) { return Manager().Kill(key, complete); }
int Complete(const TweenKey& key) { return Manager().Complete(key); }
int Pause(const TweenKey& key) { return Manager().Pause(key); }
int Play(const TweenKey& key) { return Manager().Play(key); }
int KillAll(bool complete) { return Manager().KillAll(complete); }
int TotalPlaying() { return Manager().TotalPlaying(); }
int TotalActive() { return Manager().TotalActive(); }
void ManualUpdate(float deltaTime, float unscaledDeltaTime) { Manager().ManualUpdate(deltaTime, unscaledDeltaTime); }
float timeScale() { return Manager().timeScale(); }
void setTimeScale(float scale) { Manager().setTimeScale(scale); }

}  // namespace engine::Tweens
