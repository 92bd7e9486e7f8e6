// One list of the render world (its renderers, cameras, lights...): registration order kept, with adding,
// removing and dropping an object's entries in constant time, since a level registers and unregisters
// thousands of renderers at once. Used by RenderWorld only.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

template <typename T>
class RenderRegistry {
public:
    // Once per item: adding a registered item again changes nothing.
    void Add(T& item) {
        if (auto it = m_slots.find(&item); it != m_slots.end()) {
            if (m_items[it->second].get() == &item) return;
            // A destroyed item's entry, its address now taken by a new one.
            Vacate(it);
        }
        m_slots.emplace(&item, m_items.size());
        m_items.emplace_back(&item);
    }
    void Remove(const T& item) {
        if (auto it = m_slots.find(&item); it != m_slots.end()) Vacate(it);
    }
    // Removes the entries of `object`'s own components.
    void DropOwnedBy(const GameObject& object) {
        for (const auto& component : object.components())
            if (const T* item = dynamic_cast<const T*>(component.get())) Remove(*item);
    }

    // Every live entry, in registration order.
    template <typename F>
    void ForEach(F&& f) const {
        for (const Ref<T>& ref : m_items)
            if (T* item = ref.get()) f(*item);
    }
    std::vector<T*> Live() const {
        std::vector<T*> out;
        out.reserve(m_items.size() - m_holes);
        ForEach([&out](T& item) { out.push_back(&item); });
        return out;
    }

private:
    using Slots = std::unordered_map<const T*, size_t>;

    // Empties the entry in place, so the order of the others holds; packs the list once half is empty.
    void Vacate(typename Slots::iterator it) {
        m_items[it->second].reset();
        m_slots.erase(it);
        if (++m_holes * 2 > m_items.size()) Compact();
    }
    void Compact() {
        std::vector<Ref<T>> kept;
        kept.reserve(m_slots.size());
        m_slots.clear();
        for (Ref<T>& ref : m_items) {
            T* item = ref.get();
            if (!item) continue;
            m_slots.emplace(item, kept.size());
            kept.push_back(std::move(ref));
        }
        m_items = std::move(kept);
        m_holes = 0;
    }

    std::vector<Ref<T>> m_items;   // empty refs are holes left by removals
    Slots m_slots;                 // item → its index in m_items
    size_t m_holes = 0;
};

}  // namespace engine
