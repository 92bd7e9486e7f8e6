// The runtime's side of timed sequences: starting, resuming at the right moment, stopping.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

CoroutineHandle Runtime::StartCoroutine(Component& owner, Coroutine routine) {
    if (!routine.valid()) return {};
    if (owner.isTornDown() || !owner.gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + owner.gameObject().name() +
                        "' is inactive!");
        return {};
    }
    auto owned = std::make_unique<detail::CoroutineTask>();
    detail::CoroutineTask& task = *owned;
    task.id = ++m_nextTaskId;
    task.owner = &owner;
    task.root = routine.Release();
    task.root.promise().task = &task;
    task.leaf = task.root;
    m_tasks.push_back(std::move(owned));
    ResumeTask(task);  // the body runs at once up to its first wait
    return CoroutineHandle{task.id};
}

void Runtime::ResumeTask(detail::CoroutineTask& task) {
    task.running = true;
    task.wait.kind = detail::WaitKind::None;
    task.wait.condition = nullptr;
    task.leaf.resume();
    task.running = false;
    if (task.stopRequested) task.finished = true;
    if (task.finished && task.root) {
        // Release the frame (and what it captured) now; the list entry goes at the next reap.
        task.root.destroy();
        task.root = {};
    }
}

bool Runtime::WaitOver(const detail::CoroutineTask& task, detail::WaitKind only) const {
    using detail::WaitKind;
    const detail::WaitState& w = task.wait;
    if (only == WaitKind::FixedUpdate || only == WaitKind::EndOfFrame) return w.kind == only;
    if (m_time.frameCount <= w.sinceFrame) return false;
    switch (w.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledSeconds: return m_time.time + 1e-9 >= w.until;
        case WaitKind::RealSeconds: return m_time.realtimeSinceStartup + 1e-9 >= w.until;
        case WaitKind::Until: return w.condition && w.condition();
        default: return false;
    }
}

void Runtime::ResumeCoroutines(detail::WaitKind only) {
    // Sequences started during this pass already ran up to their first wait; they are not resumed again.
    const size_t n = m_tasks.size();
    for (size_t i = 0; i < n; ++i) {
        detail::CoroutineTask& task = *m_tasks[i];
        if (task.finished || task.running || !WaitOver(task, only)) continue;
        ResumeTask(task);
    }
}

void Runtime::StopCoroutine(Component& owner, CoroutineHandle handle) {
    for (auto& t : m_tasks) {
        if (t->id != handle.id || t->owner != &owner || t->finished) continue;
        if (t->running) {
            t->stopRequested = true;  // it is on the stack: its frame goes when it next suspends
        } else {
            t->finished = true;
            if (t->root) t->root.destroy();
            t->root = {};
        }
    }
}

void Runtime::StopAllCoroutines(Component& owner) {
    for (auto& t : m_tasks) {
        if (t->owner != &owner || t->finished) continue;
        if (t->running) {
            t->stopRequested = true;
        } else {
            t->finished = true;
            if (t->root) t->root.destroy();
            t->root = {};
        }
    }
}

void Runtime::ReapTasks() {
    std::erase_if(m_tasks, [](const std::unique_ptr<detail::CoroutineTask>& t) { return t->finished && !t->running; });
}

}  // namespace engine
