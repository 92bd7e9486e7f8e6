// The tween passes, deferred kills and the object bindings.
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

void TweenManager::FixedStep(Runtime& runtime) {
    const TimeState& t = runtime.time();
    // Written as a negated comparison so that NaN is rejected along with 0 and negatives, before
    // the division below.
    if (!(t.timeScale > 0.0f)) return;
    // Dividing by the scale recovers the unscaled step: a fixed step of 0.02 at time scale 0.5
    // gives independent tweens 0.04.
    RunPass(UpdateType::Fixed, t.fixedDeltaTime, t.fixedDeltaTime / t.timeScale);
}

void TweenManager::Update(Runtime& runtime) {
    const TimeState& t = runtime.time();
    RunPass(UpdateType::Normal, t.deltaTime, t.unscaledDeltaTime);
}

void TweenManager::LateUpdate(Runtime& runtime) {
    const TimeState& t = runtime.time();
    RunPass(UpdateType::Late, t.deltaTime, t.unscaledDeltaTime);
}

void TweenManager::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    RunPass(UpdateType::Manual, deltaTime, unscaledDeltaTime);
}

void TweenManager::RunPass(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    // Compacting moves tweens to new indices. It must wait until no guard is held, because an
    // outer pass or group operation may be walking m_tweens by index, for example when a callback
    // calls ManualUpdate.
    if (m_busy == 0 && m_dirty) Compact();
    Guard guard(*this);
    // Tweens created by callbacks during the pass wait for the next one.
    const size_t count = m_tweens.size();
    // Indexing is required here: a callback that creates a tween appends to m_tweens and may
    // reallocate it, which would invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* t = m_tweens[i].get();
        if (!t || t->m_killed || t->m_updateType != type || !t->m_playing || t->m_complete) continue;
        // Catches a bound lifetime that ended without an object teardown, such as a single
        // destroyed component. Marking is enough, as the guard's flush removes the tween.
        if (t->TargetDead()) {
            t->MarkKilled();
            continue;
        }
        // The factors multiply: a delta of 0.02 with tween scale 2 and manager scale 0.5 advances
        // the tween by 0.02.
        const float dt = (t->m_independent ? unscaledDeltaTime : deltaTime) * t->m_timeScale * m_timeScale;
        if (dt > 0.0f) t->Update(dt);
    }
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    // Keeps the rule that m_tweens[m_slot] is the tween itself, which Detach and Flush use to find
    // it without a search.
    tween->m_slot = m_tweens.size();
    m_tweens.push_back(std::move(tween));
}

std::shared_ptr<detail::TweenCore> TweenManager::Detach(detail::TweenCore& tween) {
    if (tween.m_nested || tween.m_slot >= m_tweens.size() || m_tweens[tween.m_slot].get() != &tween) return nullptr;
    m_dirty = true;
    // The move leaves a null in the slot, so other tweens keep their indices until Compact runs.
    return std::move(m_tweens[tween.m_slot]);
}

// With no guard held the flush happens at once and may free the tween, so a caller that still
// needs it must hold its own reference.
void TweenManager::QueueKill(detail::TweenCore& tween) {
    m_killQueue.push_back(&tween);
    if (m_busy == 0) Flush();
}

void TweenManager::Flush() {
    // OnKill callbacks may kill or create more; the guard keeps those queued for the next round.
    ++m_busy;
    while (!m_killQueue.empty()) {
        // Swapping leaves m_killQueue empty for kills queued by the callbacks, so the vector being
        // iterated does not change.
        m_killing.swap(m_killQueue);
        for (detail::TweenCore* t : m_killing) {
            if (t->m_slot >= m_tweens.size() || m_tweens[t->m_slot].get() != t) continue;
            // Empties the slot but keeps the tween alive until its OnKill has returned.
            const std::shared_ptr<detail::TweenCore> keep = std::move(m_tweens[t->m_slot]);
            m_dirty = true;
            Unbind(*t);
            t->Fire(t->m_onKill, "OnKill");
        }
        m_killing.clear();
    }
    // A plain decrement, not a Guard, whose destructor would call Flush again.
    --m_busy;
}

// Closes the gaps in creation order and renumbers the slots: in [A, null, C], C moves from slot 2
// to 1. Call it only while m_busy is 0.
void TweenManager::Compact() {
    m_dirty = false;
    std::erase(m_tweens, nullptr);
    for (size_t i = 0; i < m_tweens.size(); ++i) m_tweens[i]->m_slot = i;
}

void TweenManager::Bind(detail::TweenCore& tween, detail::TweenBinding& binding, const GameObject& object,
                        std::weak_ptr<const void> life) {
    // Rebinding first leaves the old object's list, so that object's teardown no longer affects
    // the tween.
    if (binding.object) UnbindOne(tween, binding);
    binding.object = &object;
    binding.life = std::move(life);
    binding.bound = true;
    m_bound[&object].push_back(&tween);
}

void TweenManager::UnbindOne(detail::TweenCore& tween, detail::TweenBinding& binding) {
    if (!binding.object) return;
    if (auto it = m_bound.find(binding.object); it != m_bound.end()) {
        auto& list = it->second;
        // Removes one entry only. A tween whose target and link are the same object is listed
        // twice, once for each binding.
        if (auto pos = std::find(list.begin(), list.end(), &tween); pos != list.end()) list.erase(pos);
        if (list.empty()) m_bound.erase(it);
    }
    binding.object = nullptr;
}

void TweenManager::Unbind(detail::TweenCore& tween) {
    if (m_bound.empty()) return;
    UnbindOne(tween, tween.m_target);
    UnbindOne(tween, tween.m_link);
    tween.ForEachNested([this](detail::TweenCore& nested) {
        UnbindOne(nested, nested.m_target);
        UnbindOne(nested, nested.m_link);
    });
}

void TweenManager::ObjectTearingDown(GameObject& object) {
    auto it = m_bound.find(&object);
    if (it == m_bound.end()) return;
    // The list leaves the map before any tween is touched, so later unbinding cannot alter it
    // during the loop.
    const std::vector<detail::TweenCore*> bound = std::move(it->second);
    m_bound.erase(it);
    Guard guard(*this);
    for (detail::TweenCore* t : bound) {
        for (detail::TweenBinding* b : {&t->m_target, &t->m_link})
            if (b->object == &object) {
                b->object = nullptr;
                b->life.reset();   // reads as dead from now on
            }
        // A nested tween is skipped by its sequence, which plays on; a top-level one dies with OnKill only.
        if (t->m_nested)
            t->m_failed = true;
        else
            t->MarkKilled();
    }
}

template <typename Fn>
int TweenManager::ForMatching(const TweenKey& key, Fn&& fn) {
    // Needed because two empty keys compare equal: without this, an empty key would match every
    // tween that has no id.
    if (key.empty()) return 0;
    Guard guard(*this);
    int n = 0;
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* t = m_tweens[i].get();
        if (!t || t->m_killed) continue;
        // Nested tweens are not in m_tweens, so a key reaches them only through their top-level
        // sequence.
        const bool match = t->m_id == key || (key.address() && key.address() == t->m_targetKey);
        if (match && fn(*t)) ++n;
    }
    return n;
}

int TweenManager::Kill(const TweenKey& key, bool complete) {
    return ForMatching(key, [complete](detail::TweenCore& t) {
        t.Kill(complete);
        return true;
    });
}

int TweenManager::Complete(const TweenKey& key) {
    return ForMatching(key, [](detail::TweenCore& t) { return t.Complete(); });
}

int TweenManager::Pause(const TweenKey& key) {
    return ForMatching(key, [](detail::TweenCore& t) {
        const bool was = t.m_playing;
        t.Pause();
        return was;
    });
}

int TweenManager::Play(const TweenKey& key) {
    return ForMatching(key, [](detail::TweenCore& t) {
        const bool was = t.m_playing;
        t.Play();
        // Counts actual changes: a tween that was already playing, or that did not start, adds
        // nothing.
        return !was && t.m_playing;
    });
}

int TweenManager::KillAll(bool complete) {
    Guard guard(*this);
    int n = 0;
    // Tweens that completion callbacks create during the loop lie beyond this count and survive.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i)
        if (detail::TweenCore* t = m_tweens[i].get(); t && !t->m_killed) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

// A sequence counts as one, whatever it contains, and tweens awaiting removal are left out.
int TweenManager::TotalPlaying() const {
    int n = 0;
    for (const auto& t : m_tweens)
        if (t && !t->m_killed && t->m_playing && !t->m_complete) ++n;
    return n;
}

int TweenManager::TotalActive() const {
    int n = 0;
    for (const auto& t : m_tweens)
        if (t && !t->m_killed) ++n;
    return n;
}

}  // namespace engine
