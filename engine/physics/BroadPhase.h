// The broad phase: a uniform hash grid of axis-aligned boxes, so that finding what may touch a box costs
// the few cells it covers rather than every collider of the level. A box moves between cells only when
// its cell range changes; boxes too large for the grid (a road-long floor) sit in a list every query
// visits. Used by PhysicsWorld, which keys its per-collider data by the proxy ids handed out here.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/WorldShape.h"

namespace engine {

class BroadPhase {
public:
    explicit BroadPhase(float cellSize = 4.0f);

    int Insert(const Aabb& box);               // returns the proxy id (ids are reused after Remove)
    void Update(int id, const Aabb& box);
    void Remove(int id);
    const Aabb& bounds(int id) const { return m_entries[static_cast<size_t>(id)].box; }
    size_t proxyCount() const { return m_live; }
    int idLimit() const { return static_cast<int>(m_entries.size()); }   // every id is below this

    // Calls fn(id) once for every proxy whose box overlaps `box`, in a deterministic order.
    template <typename Fn>
    void Query(const Aabb& box, Fn&& fn) {
        const uint32_t stamp = NextStamp();
        auto visit = [&](int id) {
            Entry& e = m_entries[static_cast<size_t>(id)];
            if (e.stamp == stamp) return;
            e.stamp = stamp;
            if (e.box.Overlaps(box)) fn(id);
        };
        for (int id : m_oversized) visit(id);
        CellRange r;
        if (!RangeOf(box, r)) {
            for (size_t id = 0; id < m_entries.size(); ++id)
                if (m_entries[id].live) visit(static_cast<int>(id));
            return;
        }
        for (int x = r.lo.x; x <= r.hi.x; ++x)
            for (int y = r.lo.y; y <= r.hi.y; ++y)
                for (int z = r.lo.z; z <= r.hi.z; ++z) {
                    auto it = m_cells.find(Key(x, y, z));
                    if (it == m_cells.end()) continue;
                    for (int id : it->second) visit(id);
                }
    }

private:
    struct CellRange {
        glm::ivec3 lo{0};
        glm::ivec3 hi{-1};
    };
    struct Entry {
        Aabb box;
        CellRange cells;
        bool live = false;
        bool oversized = false;
        uint32_t stamp = 0;
    };

    static uint64_t Key(int x, int y, int z);
    // False when the box covers too many cells to list (or is not finite).
    bool RangeOf(const Aabb& box, CellRange& out) const;
    void Link(int id);
    void Unlink(int id);
    uint32_t NextStamp();

    float m_inverseCell;
    std::vector<Entry> m_entries;
    std::vector<int> m_free;
    std::vector<int> m_oversized;
    std::unordered_map<uint64_t, std::vector<int>> m_cells;
    size_t m_live = 0;
    uint32_t m_stamp = 0;
};

}  // namespace engine
