// Sequence building and playback: slots, callbacks inclusive at both ends of each move, loops that rewind
// (Restart), reverse (Yoyo) or offset (Incremental) the nested tweens, and an ease on the sequence's time.
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::detail {

// Builds a timeline of tweens and callbacks, then plays it by sweeping a head across it. The
// building calls add items and stretch m_duration until the first update or nesting locks them
// out; DoStartup then sorts the items. During play ApplyValue splits a move into one Drive per
// loop cycle, and Drive walks the items in the direction of travel, firing callbacks and passing
// tweens to DriveTween. m_fresh links these steps: it tells Drive that a callback exactly at the
// head's starting point has yet to fire.
bool SequenceCore::CanBuild(const char* operation) const {
    if (m_killed) return false;
    if (m_locked || m_nested) {
        Debug::LogError(std::string("Sequence - ") + operation +
                        " refused: a sequence can only be built before it first updates and before it is nested");
        return false;
    }
    return true;
}

// With m_nested set, the tween's own Kill, Pause, Play, Restart and Goto return without effect. An
// endless tween is cut to one loop because its slot needs a finite length.
bool SequenceCore::Adopt(TweenCore& tween) {
    // The tween's own delay becomes a later slot, its infinite loops one loop; the sequence decides its end.
    tween.m_nested = true;
    tween.m_autoKill = false;
    tween.m_playing = true;
    if (tween.m_loops < 0) tween.m_loops = 1;
    tween.m_delay = 0.0f;
    tween.m_delayComplete = true;
    return true;
}

bool SequenceCore::Insert(float at, std::shared_ptr<TweenCore> tween) {
    if (!CanBuild("adding a tween") || !tween) return false;
    // Must be read before Adopt zeroes it. Inserting at 1 a tween with delay 0.5, duration 2 and 3
    // loops gives start 1.5 and length 6, so the sequence lasts at least 7.5.
    const float delay = tween->m_delay;
    Adopt(*tween);
    const float start = std::max(0.0f, at) + delay;
    const float length = tween->m_duration * static_cast<float>(tween->EffectiveLoops());
    m_items.push_back({start, length, std::move(tween), nullptr});
    // The delay is left out, so a later Join starts from the requested time and not from the
    // delayed one.
    m_lastInsertion = std::max(0.0f, at);
    m_duration = std::max(m_duration, start + length);
    return true;
}

bool SequenceCore::Prepend(std::shared_ptr<TweenCore> tween) {
    if (!CanBuild("prepending a tween") || !tween) return false;
    const float delay = tween->m_delay;
    Adopt(*tween);
    const float length = tween->m_duration * static_cast<float>(tween->EffectiveLoops());
    // Shifting comes before the push, or the new item would be moved too; it also adds the whole
    // slot to m_duration.
    Shift(delay + length);
    m_items.push_back({delay, length, std::move(tween), nullptr});
    m_lastInsertion = 0.0f;
    return true;
}

bool SequenceCore::AppendInterval(float seconds) {
    if (!CanBuild("AppendInterval")) return false;
    m_lastInsertion = m_duration;
    m_duration += std::max(0.0f, seconds);
    return true;
}

bool SequenceCore::PrependInterval(float seconds) {
    if (!CanBuild("PrependInterval")) return false;
    Shift(std::max(0.0f, seconds));
    m_lastInsertion = 0.0f;
    return true;
}

bool SequenceCore::InsertCallback(float at, TweenCallback callback) {
    if (!CanBuild("adding a callback")) return false;
    at = std::max(0.0f, at);
    m_items.push_back({at, 0.0f, nullptr, std::make_shared<const TweenCallback>(std::move(callback))});
    m_lastInsertion = at;
    m_duration = std::max(m_duration, at);
    return true;
}

bool SequenceCore::PrependCallback(TweenCallback callback) {
    if (!CanBuild("PrependCallback")) return false;
    m_items.push_back({0.0f, 0.0f, nullptr, std::make_shared<const TweenCallback>(std::move(callback))});
    m_lastInsertion = 0.0f;
    return true;
}

void SequenceCore::Shift(float seconds) {
    for (Item& item : m_items) item.start += seconds;
    m_duration += seconds;
}

void SequenceCore::ForEachNested(const std::function<void(TweenCore&)>& fn) {
    for (Item& item : m_items)
        if (item.tween) {
            fn(*item.tween);
            item.tween->ForEachNested(fn);
        }
}

bool SequenceCore::DoStartup() {
    if (m_items.empty()) return false;   // nothing to play: the host kills it
    // Drive's early break and its backward walk rely on this order. Stability keeps items with
    // equal starts in the order they were added.
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    return true;
}

float SequenceCore::Timeline(float cyclePosition) const {
    if (m_ease == Ease::Linear && !m_curve) return cyclePosition;
    return m_duration * EaseAt(cyclePosition);
}

void SequenceCore::ApplyValue(int previousLoops, float previousPosition) {
    // On completion the loop counter is one past the last cycle: 3 finished loops of 2 seconds
    // give cycle 2 at position 2, not cycle 3.
    const int endCycle = m_complete ? EffectiveLoops() - 1 : m_completedLoops;
    const float endPosition = m_complete ? m_duration : m_position;
    if (endCycle < previousLoops || (endCycle == previousLoops && endPosition < previousPosition)) {
        // Sent back in time (Goto): replay from the start.
        RewindItems();
        previousLoops = 0;
        previousPosition = 0.0f;
    }
    // With m_duration 2 and a linear ease, going from cycle 0 at 1.5 to cycle 2 at 0.5 drives 1.5
    // to 2, 0 to 2 and 0 to 0.5. On a Yoyo the middle cycle runs from 2 to 0.
    for (int cycle = previousLoops; cycle <= endCycle; ++cycle) {
        if (cycle > previousLoops) {
            if (m_loopType == LoopType::Restart) {
                RewindItems();
            } else if (m_loopType == LoopType::Incremental) {
                for (Item& item : m_items)
                    if (item.tween) item.tween->NextIncrementalCycle();
                m_fresh = true;
            }
        }
        const float a = cycle == previousLoops ? previousPosition : 0.0f;
        const float b = cycle == endCycle ? endPosition : m_duration;
        const bool reversed = m_loopType == LoopType::Yoyo && cycle % 2 == 1;
        Drive(Timeline(reversed ? m_duration - a : a), Timeline(reversed ? m_duration - b : b));
        if (m_killed || m_failed) return;
    }
}

void SequenceCore::Drive(float from, float to) {
    // Callbacks fire when from <= time <= to; a time the head already stood on (the end of the previous
    // move) is not fired twice.
    const bool fresh = m_fresh;
    m_fresh = false;
    if (to >= from) {
        for (Item& item : m_items) {
            if (m_killed || m_failed) return;
            if (item.start > to) break;
            if (item.tween)
                DriveTween(item, to);
            else if (item.start > from || (fresh && item.start == from))
                Fire(item.callback, "sequence");
        }
    } else {
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
            if (m_killed || m_failed) return;
            // Later items come first in this direction, so earlier ones may still qualify and the
            // walk goes on.
            if (it->start > from) continue;
            if (it->tween)
                DriveTween(*it, to);
            else if (it->start >= to && (it->start < from || fresh))
                Fire(it->callback, "sequence");
        }
    }
}

void SequenceCore::DriveTween(Item& item, float head) {
    TweenCore& tween = *item.tween;
    if (tween.m_failed) return;
    if (tween.TargetDead()) {
        tween.m_failed = true;
        return;
    }
    // A head beyond the slot is held at its end: for a slot from 1 to 3, head 5 gives local time
    // 2, so a tween jumped over still lands on its final value.
    const float local = std::clamp(head - item.start, 0.0f, item.length);
    // A tween already resting at the requested end is left alone, so it neither repeats its
    // callbacks nor overwrites a later tween on the same property.
    if (tween.m_started) {
        if (tween.m_complete && local >= item.length) return;
        if (!tween.m_complete && tween.m_completedLoops == 0 && tween.m_position == 0.0f && local <= 0.0f) return;
    } else if (head < item.start) {
        // Not reached yet: start values are read only once the head arrives.
        return;
    }
    tween.GotoFull(local, true);
}

void SequenceCore::RewindItems() {
    // Latest first, so that tweens sharing a property end on the earliest one's start value.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (it->tween && it->tween->m_started && !it->tween->m_failed) it->tween->Rewind();
    m_fresh = true;
}

void SequenceCore::RewindValue() { RewindItems(); }

// Children move on without being rewound, then the counters are cleared so the parent can drive
// this sequence from zero again.
void SequenceCore::NextIncrementalCycle() {
    for (Item& item : m_items)
        if (item.tween) item.tween->NextIncrementalCycle();
    ResetProgress();
    m_fresh = true;
}

}  // namespace engine::detail
