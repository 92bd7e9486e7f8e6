// Timed sequences as C++20 coroutines. A component starts one with StartCoroutine; the body runs at once up
// to its first wait, then the runtime resumes it after the frame's Update phase when its wait is over:
//
//     engine::Coroutine Blink() {
//         for (;;) { Toggle(); co_await engine::Seconds(0.5f); }
//     }
//     StartCoroutine(Blink());
//
// A sequence stops when its object is deactivated or destroyed (not when only its component is disabled),
// or on StopCoroutine/StopAllCoroutines. Awaiting another Coroutine runs it as a nested step and goes on
// when it finishes. The frame of a sequence is destroyed before its component's memory is released.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
struct CoroutineTask;
}

// The return type of a timed sequence. Owns its frame until it is handed to StartCoroutine or awaited.
class Coroutine {
public:
    struct promise_type {
        detail::CoroutineTask* task = nullptr;      // the started sequence this frame runs in
        std::coroutine_handle<> continuation;       // the awaiting parent, for a nested sequence

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : m_handle(h) {}
    Coroutine(Coroutine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Destroy(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a Coroutine runs it nested in the awaiting sequence.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// Identifies a started sequence for StopCoroutine; 0 is none.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(CoroutineHandle, CoroutineHandle) = default;
};

namespace detail {
enum class WaitKind : int32_t { None, NextFrame, ScaledSeconds, RealSeconds, Until, FixedUpdate, EndOfFrame };

struct WaitState {
    WaitKind kind = WaitKind::None;
    int64_t sinceFrame = 0;            // the frame in which the wait began
    double until = 0.0;                // wake time on the chosen clock
    std::function<bool()> condition;   // for Until
};

// Base of the awaitables below: records what the sequence waits for, then the runtime resumes it.
struct WaitAwaiter {
    WaitState wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume next frame, after Update.
detail::WaitAwaiter NextFrame();
// Resume at the first frame at which at least `seconds` of game (scaled) time have passed since the end of
// this frame. Never resumes while the time scale is 0.
detail::WaitAwaiter Seconds(float seconds);
// The same on real (unscaled) time.
detail::WaitAwaiter SecondsRealtime(float seconds);
// Resume in the first frame after this one in which `condition` holds (checked once per frame).
detail::WaitAwaiter Until(std::function<bool()> condition);
// Resume at the end of the next physics step.
detail::WaitAwaiter WaitForFixedUpdate();
// Resume at the end of the current frame.
detail::WaitAwaiter WaitForEndOfFrame();

}  // namespace engine
