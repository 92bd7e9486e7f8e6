// A tween of one value through a getter and a setter (float, int, Vector2, Vector3, Color). The start value
// is read at start-up, on the first update after the delay; used by Tweens::To and the transform shortcuts.
#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// Animates a value as a start plus a change multiplied by the cycle's fraction. The start, end and
// change are fixed once, by DoStartup or, for a From tween, by ApplyFrom; after that the updates
// only write through the setter and do not read the target again. Calls to both user functions go
// through Guarded.
template <typename T>
T LerpChange(const T& start, const T& change, float fraction) {
    // Integers are computed in double and rounded to the nearest: start 0, change 10 and fraction
    // 0.37 give 4, where a plain cast would give 3.
    if constexpr (std::is_same_v<T, int>)
        return static_cast<int>(std::nearbyint(static_cast<double>(start) + static_cast<double>(change) * fraction));
    else
        return start + change * fraction;
}

template <typename T>
class ValueTweener final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTweener(TweenManager& manager, Getter getter, Setter setter, T end, float duration)
        : TweenCore(manager, false), m_getter(std::move(getter)), m_setter(std::move(setter)), m_endArg(end) {
        m_duration = duration;
    }

    bool ApplyFrom(bool relative) override {
        T current{};
        if (!Read(current)) return false;
        m_from = true;
        // From swaps the ends: with a current value of 5 and an argument of 3, the tween runs from
        // 3 to 5, or from 8 to 5 when relative.
        m_start = relative ? current + m_endArg : m_endArg;
        m_end = current;
        m_change = m_end - m_start;
        // Written at once, so the target already shows the start value before the first update.
        Write(m_start);
        return true;
    }

    void NextIncrementalCycle() override {
        if (!m_started) return;
        const int loops = EffectiveLoops();
        // Whole changes the finished run has moved the value by. With a change of 10 and 3 loops,
        // Incremental moves the start by 30 and Yoyo by 10; Yoyo with 2 loops ends where it began,
        // so it moves by 0.
        const int whole = m_loopType == LoopType::Incremental ? loops : (m_loopType == LoopType::Yoyo ? loops % 2 : 1);
        m_start = m_start + m_change * static_cast<std::conditional_t<std::is_same_v<T, int>, int, float>>(whole);
        ResetProgress();
    }

protected:
    bool DoStartup() override {
        if (m_from) return true;   // resolved when From() was called
        T current{};
        if (!Read(current)) return false;
        m_start = current;
        m_end = m_relative ? current + m_endArg : m_endArg;
        m_change = m_end - m_start;
        return true;
    }

    void ApplyValue(int, float) override {
        // Shifts the base by whole changes: with start 0, change 10 and 2 incremental cycles, this
        // cycle runs from 20 to 30.
        const T base = m_start + m_change * static_cast<std::conditional_t<std::is_same_v<T, int>, int, float>>(IncrementalCycles());
        Write(LerpChange(base, m_change, CycleFraction()));
    }

    void RewindValue() override { Write(m_start); }

private:
    bool Read(T& out) {
        return Guarded("getter", [&] { out = m_getter(); });
    }
    void Write(const T& value) {
        Guarded("setter", [&] { m_setter(value); });
    }

    Getter m_getter;
    Setter m_setter;
    // The argument as passed. Whether it is an end, an offset or a start is settled only when
    // m_start and m_end are resolved.
    T m_endArg;
    T m_start{};
    T m_end{};
    T m_change{};
    bool m_from = false;
};

}  // namespace engine::detail
