// Class-level events: `static inline engine::Event<Args...> onSomething;` on the owning class.
// Subscribing returns a Subscription that unsubscribes when destroyed, so a listener that keeps its
// subscriptions as members can never be called after it is gone.
//
// Raising is re-entrant and safe while listeners come and go: a listener added during a raise is first
// called by the next raise; a listener removed during a raise is not called again, even later in the
// same raise. Listeners are called in subscription order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Keeps one listener subscribed for as long as it lives. Movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, uint64_t id) : m_state(std::move(state)), m_id(id) {}
    Subscription(Subscription&& other) noexcept : m_state(std::move(other.m_state)), m_id(other.m_id) { other.m_id = 0; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_state = std::move(other.m_state);
            m_id = other.m_id;
            other.m_id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unsubscribes now; safe to call twice, and after the event itself is gone.
    void Reset() {
        if (m_id != 0) {
            if (auto state = m_state.lock()) state->Remove(m_id);
        }
        m_state.reset();
        m_id = 0;
    }
    bool Active() const { return m_id != 0 && !m_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> m_state;
    uint64_t m_id = 0;
};

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : m_state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const uint64_t id = ++m_state->nextId;
        m_state->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(listener)}));
        return Subscription(m_state, id);
    }

    // Calls every listener subscribed before this call began, in order.
    void Invoke(Args... args) {
        auto state = m_state;  // keeps the listener list alive even if a listener clears it
        // The depth is restored even when a listener throws, so the list is still compacted later.
        struct Depth {
            State& s;
            explicit Depth(State& st) : s(st) { ++s.raiseDepth; }
            ~Depth() {
                if (--s.raiseDepth == 0) s.Compact();
            }
        } depth(*state);
        const size_t count = state->slots.size();
        for (size_t i = 0; i < count; ++i) {
            // Slots are heap nodes that are only freed at the outermost raise's end, so a listener may
            // subscribe (reallocating the list) or unsubscribe itself while it runs.
            Slot& slot = *state->slots[i];
            if (slot.id != 0) slot.listener(args...);
        }
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& s : m_state->slots) n += s->id != 0 ? 1 : 0;
        return n;
    }
    // Drops every listener; their subscriptions become inactive.
    void Clear() {
        for (auto& s : m_state->slots) s->id = 0;
        if (m_state->raiseDepth == 0) m_state->Compact();
    }

private:
    struct Slot {
        uint64_t id;
        Listener listener;
    };
    struct State final : detail::EventStateBase {
        std::vector<std::unique_ptr<Slot>> slots;
        uint64_t nextId = 0;
        int raiseDepth = 0;
        void Remove(uint64_t id) override {
            for (auto& s : slots) {
                if (s->id == id) {
                    s->id = 0;
                    break;
                }
            }
            if (raiseDepth == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const std::unique_ptr<Slot>& s) { return s->id == 0; });
        }
    };
    std::shared_ptr<State> m_state;
};

}  // namespace engine
