// Runs every tween of a runtime: Normal tweens after the components' Update, Late ones after LateUpdate,
// Fixed ones every physics step while the time scale is above 0, Manual ones on request. It kills the tweens
// bound to an object before the object's memory goes. Found with Runtime::GetOrAddSystem<TweenManager>().
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager final : public RuntimeSystem {
public:
    TweenManager() = default;
    ~TweenManager() override = default;   // tweens still running are dropped without callbacks

    void FixedStep(Runtime& runtime) override;
    void Update(Runtime& runtime) override;
    void LateUpdate(Runtime& runtime) override;
    void ObjectTearingDown(GameObject& object) override;
    // Advances the Manual tweens; independent ones take the unscaled delta.
    void ManualUpdate(float deltaTime, float unscaledDeltaTime);

    // Multiplies every tween's delta (scaled and unscaled alike).
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

    // While one lives, kills are only marked; the outermost one ends by removing the killed tweens and firing
    // their OnKill. Every pass and every control operation holds one, so no tween dies while its code runs.
    class Guard {
    public:
        explicit Guard(TweenManager& manager) : m_manager(manager) { ++m_manager.m_busy; }
        ~Guard() {
            if (--m_manager.m_busy == 0) m_manager.Flush();
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        TweenManager& m_manager;
    };

    // --- used by the tween layer --------------------------------------------------------------------
    // A new top-level tween; it first advances in the next pass of its update type.
    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Takes a top-level tween out of the list, for a sequence to own.
    std::shared_ptr<detail::TweenCore> Detach(detail::TweenCore& tween);
    // Binds a tween to an object: its teardown kills the tween, as does `life` expiring (checked every update).
    void Bind(detail::TweenCore& tween, detail::TweenBinding& binding, const GameObject& object,
              std::weak_ptr<const void> life);
    void QueueKill(detail::TweenCore& tween);

    // --- group operations (by id or target) ----------------------------------------------------------
    int Kill(const TweenKey& key, bool complete);
    int Complete(const TweenKey& key);
    int Pause(const TweenKey& key);
    int Play(const TweenKey& key);
    int KillAll(bool complete);
    int TotalPlaying() const;
    int TotalActive() const;

private:
    void RunPass(UpdateType type, float deltaTime, float unscaledDeltaTime);
    void Flush();
    void Compact();
    void Unbind(detail::TweenCore& tween);
    void UnbindOne(detail::TweenCore& tween, detail::TweenBinding& binding);
    template <typename Fn>
    int ForMatching(const TweenKey& key, Fn&& fn);

    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;   // creation order; null = removed
    std::vector<detail::TweenCore*> m_killQueue;
    std::vector<detail::TweenCore*> m_killing;
    std::unordered_map<const GameObject*, std::vector<detail::TweenCore*>> m_bound;
    int m_busy = 0;
    bool m_dirty = false;
    float m_timeScale = 1.0f;
};

}  // namespace engine
