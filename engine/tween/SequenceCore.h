// A timeline of nested tweens and callbacks. Each update moves the head from where it was to where it is now
// and drives every item on the way, so a slot crossed in one big step still reaches its end. Used through
// SequenceHandle.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(TweenManager& manager) : TweenCore(manager, true) { m_ease = Ease::Linear; }

    // Building; each refuses (logging why) once the sequence has been updated or put in another sequence.
    bool Insert(float at, std::shared_ptr<TweenCore> tween);
    bool Append(std::shared_ptr<TweenCore> tween) { return Insert(m_duration, std::move(tween)); }
    bool Join(std::shared_ptr<TweenCore> tween) { return Insert(m_lastInsertion, std::move(tween)); }
    bool Prepend(std::shared_ptr<TweenCore> tween);
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);
    bool InsertCallback(float at, TweenCallback callback);
    bool AppendCallback(TweenCallback callback) { return InsertCallback(m_duration, std::move(callback)); }
    bool PrependCallback(TweenCallback callback);
    bool CanBuild(const char* operation) const;

    void NextIncrementalCycle() override;
    void ForEachNested(const std::function<void(TweenCore&)>& fn) override;

protected:
    bool DoStartup() override;
    void ApplyValue(int previousLoops, float previousPosition) override;
    void RewindValue() override;

private:
    struct Item {
        float start = 0.0f;
        float length = 0.0f;
        std::shared_ptr<TweenCore> tween;   // null for a callback
        SharedCallback callback;
    };

    bool Adopt(TweenCore& tween);
    void Shift(float seconds);
    float Timeline(float cyclePosition) const;
    void Drive(float from, float to);
    void DriveTween(Item& item, float head);
    void RewindItems();

    std::vector<Item> m_items;   // sorted by start at start-up
    float m_lastInsertion = 0.0f;
    bool m_fresh = true;         // the head stands where nothing has fired yet
};

}  // namespace engine::detail
