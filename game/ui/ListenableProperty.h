// A value that tells its listeners when it changes to a different value. Screens keep counters and
// selections in one and redraw from the callbacks.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Tolvane::UI {

template <typename T>
class ListenableProperty {
public:
    using Callback = std::function<void(const T&)>;

    ListenableProperty() = default;
    explicit ListenableProperty(T value, Callback callback = {}) : m_value(std::move(value)) {
        if (callback) m_onChanged.push_back({++m_nextId, std::move(callback)});
    }

    const T& value() const { return m_value; }
    // Stores the value; listeners hear the new value only when it differs from the old one. A listener may
    // add or remove listeners; the ones present when the change began are the ones called.
    void setValue(T value) {
        if (m_value == value) {
            m_value = std::move(value);
            return;
        }
        m_value = std::move(value);
        const auto listeners = m_onChanged;
        for (const auto& listener : listeners) listener.second(m_value);
    }
    ListenableProperty& operator=(T value) {
        setValue(std::move(value));
        return *this;
    }
    operator const T&() const { return m_value; }

    // Returns an id for RemoveListener (std::function cannot be compared).
    int AddListener(Callback callback) {
        m_onChanged.push_back({++m_nextId, std::move(callback)});
        return m_nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(m_onChanged, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { m_onChanged.clear(); }
    size_t ListenerCount() const { return m_onChanged.size(); }

private:
    std::vector<std::pair<int, Callback>> m_onChanged;
    T m_value{};
    int m_nextId = 0;
};

}  // namespace Tolvane::UI
