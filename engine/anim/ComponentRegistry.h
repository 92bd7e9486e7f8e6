// The list of live components a frame system steps (animators, particle systems, virtual cameras).
// Entries are weak handles, so a torn-down component is never touched; removal while the list is being
// walked only blanks the entry, and the list is compacted once the walk ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class ComponentRegistry {
public:
    // Adding twice keeps one entry.
    void Add(T& component) {
        for (const Ref<T>& r : m_items)
            if (r.get() == &component) return;
        m_items.emplace_back(&component);
    }
    void Remove(T& component) {
        for (Ref<T>& r : m_items)
            if (r.get() == &component) r.reset();
        if (m_walking == 0) Compact();
    }
    bool Contains(const T& component) const {
        return std::any_of(m_items.begin(), m_items.end(), [&](const Ref<T>& r) { return r.get() == &component; });
    }
    // Calls fn for every entry present when the walk began and still alive when its turn comes;
    // entries added meanwhile wait for the next walk.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        ++m_walking;
        struct Done {
            ComponentRegistry& r;
            ~Done() {
                if (--r.m_walking == 0) r.Compact();
            }
        } done{*this};
        const size_t n = m_items.size();
        for (size_t i = 0; i < n; ++i)
            if (T* t = m_items[i].get()) fn(*t);
    }
    size_t size() const {
        return static_cast<size_t>(std::count_if(m_items.begin(), m_items.end(), [](const Ref<T>& r) { return bool(r); }));
    }

private:
    void Compact() {
        std::erase_if(m_items, [](const Ref<T>& r) { return !r; });
    }
    std::vector<Ref<T>> m_items;
    int m_walking = 0;
};

}  // namespace engine
