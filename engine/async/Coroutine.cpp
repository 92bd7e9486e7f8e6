// Coroutine plumbing: nested sequences hand control back to their parent; waits record themselves on the
// started sequence so the runtime knows when to resume it.
#include "engine/async/Coroutine.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// Moves control between a started sequence, the sequences nested in it and the runtime. Awaiting a
// child passes the task pointer down and makes the child the leaf, the frame to resume next; a
// wait stores its kind and wake time on that same task. A child that ends makes its parent the
// leaf again and jumps straight into it. A frame without a continuation is the outermost one, so
// it marks the task finished and gives control back to whoever resumed it.
std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() {
    // A throwing sequence ends; the game goes on, as the host logs and continues.
    try {
        // Rethrows the exception in flight so the catch clauses can sort it by type. Afterwards
        // the coroutine goes to its final suspend point, so an awaiting parent resumes as if the
        // child had finished.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Coroutine - exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Coroutine - unknown exception");
    }
}

std::coroutine_handle<> Coroutine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& child = m_handle.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = m_handle;
    // The child was created suspended; returning its handle starts it at once without deepening
    // the call stack.
    return m_handle;
}

namespace detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<Coroutine::promise_type> h) noexcept {
    CoroutineTask* task = h.promise().task;
    if (!task) return;
    task->leaf = h;
    task->wait = std::move(wait);
    if (Runtime* r = Runtime::TryCurrent()) {
        const TimeState& t = r->time();
        task->wait.sinceFrame = t.frameCount;
        // Turns a delay into a wake time: Seconds(0.5f) awaited at time 12.0 stores 12.5.
        if (task->wait.kind == WaitKind::ScaledSeconds) task->wait.until += t.time;
        if (task->wait.kind == WaitKind::RealSeconds) task->wait.until += t.realtimeSinceStartup;
    }
}
}  // namespace detail

namespace {
detail::WaitAwaiter MakeWait(detail::WaitKind kind, double seconds = 0.0, std::function<bool()> condition = {}) {
    detail::WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.until = seconds;  // made absolute when the sequence suspends
    a.wait.condition = std::move(condition);
    return a;
}
}  // namespace

detail::WaitAwaiter NextFrame() { return MakeWait(detail::WaitKind::NextFrame); }
detail::WaitAwaiter Seconds(float seconds) { return MakeWait(detail::WaitKind::ScaledSeconds, seconds); }
detail::WaitAwaiter SecondsRealtime(float seconds) { return MakeWait(detail::WaitKind::RealSeconds, seconds); }
detail::WaitAwaiter Until(std::function<bool()> condition) {
    return MakeWait(detail::WaitKind::Until, 0.0, std::move(condition));
}
detail::WaitAwaiter WaitForFixedUpdate() { return MakeWait(detail::WaitKind::FixedUpdate); }
detail::WaitAwaiter WaitForEndOfFrame() { return MakeWait(detail::WaitKind::EndOfFrame); }

}  // namespace engine
