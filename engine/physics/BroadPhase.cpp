// Hash-grid bookkeeping: linking proxies into the cells they cover, and the query stamp.
#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kCellLimit = (1 << 20) - 1;   // 21 bits per axis in a key
constexpr int64_t kMaxCellsPerProxy = 256;
}  // namespace

BroadPhase::BroadPhase(float cellSize) : m_inverseCell(1.0f / std::max(cellSize, 1e-3f)) {}

// Packs x, y and z into bits 42, 21 and 0 upwards. Adding kCellLimit maps -1048575..1048575 to
// 0..2097150, which fits 21 bits, so cells accepted by RangeOf never share a key.
uint64_t BroadPhase::Key(int x, int y, int z) {
    auto part = [](int v) { return static_cast<uint64_t>(v + kCellLimit) & 0x1FFFFFu; };
    return (part(x) << 42) | (part(y) << 21) | part(z);
}

bool BroadPhase::RangeOf(const Aabb& box, CellRange& out) const {
    int64_t cells = 1;
    for (int i = 0; i < 3; ++i) {
        const float lo = box.min[i] * m_inverseCell;
        const float hi = box.max[i] * m_inverseCell;
        if (!std::isfinite(lo) || !std::isfinite(hi) || lo < -kCellLimit || hi > kCellLimit) return false;
        // Floor, not a plain cast, keeps negative cells apart: with 4-unit cells, a box from -1 to
        // 5 covers cells -1 to 1.
        out.lo[i] = static_cast<int>(std::floor(lo));
        out.hi[i] = static_cast<int>(std::floor(hi));
        cells *= std::max<int64_t>(1, out.hi[i] - out.lo[i] + 1);
    }
    // A block of 6 x 6 x 6 cells (216) fits; 7 x 7 x 7 (343) goes to the oversized list.
    return cells <= kMaxCellsPerProxy;
}

int BroadPhase::Insert(const Aabb& box) {
    int id;
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = static_cast<int>(m_entries.size());
        m_entries.emplace_back();
    }
    Entry& e = m_entries[static_cast<size_t>(id)];
    // Resets the stamp of a reused id to 0, which no query uses, so the new proxy cannot be taken
    // for one already visited.
    e = Entry{};
    e.box = box;
    e.live = true;
    ++m_live;
    Link(id);
    return id;
}

void BroadPhase::Update(int id, const Aabb& box) {
    Entry& e = m_entries[static_cast<size_t>(id)];
    // Stored even when the cells stay the same, because Query tests the exact box.
    e.box = box;
    CellRange r;
    const bool fits = RangeOf(box, r);
    if (fits && !e.oversized && r.lo == e.cells.lo && r.hi == e.cells.hi) return;
    Unlink(id);
    Link(id);
}

void BroadPhase::Remove(int id) {
    Unlink(id);
    m_entries[static_cast<size_t>(id)].live = false;
    m_free.push_back(id);
    --m_live;
}

void BroadPhase::Link(int id) {
    Entry& e = m_entries[static_cast<size_t>(id)];
    CellRange r;
    if (!RangeOf(e.box, r)) {
        e.oversized = true;
        m_oversized.push_back(id);
        return;
    }
    e.oversized = false;
    e.cells = r;
    for (int x = r.lo.x; x <= r.hi.x; ++x)
        for (int y = r.lo.y; y <= r.hi.y; ++y)
            for (int z = r.lo.z; z <= r.hi.z; ++z) m_cells[Key(x, y, z)].push_back(id);
}

void BroadPhase::Unlink(int id) {
    Entry& e = m_entries[static_cast<size_t>(id)];
    if (e.oversized) {
        std::erase(m_oversized, id);
        e.oversized = false;
        return;
    }
    // Uses the range recorded by Link, not the current box, which Update has already replaced.
    const CellRange r = e.cells;
    for (int x = r.lo.x; x <= r.hi.x; ++x)
        for (int y = r.lo.y; y <= r.hi.y; ++y)
            for (int z = r.lo.z; z <= r.hi.z; ++z) {
                auto it = m_cells.find(Key(x, y, z));
                if (it == m_cells.end()) continue;
                std::erase(it->second, id);
                // Drops emptied cells, so moving boxes do not leave a trail of empty lists in the
                // map.
                if (it->second.empty()) m_cells.erase(it);
            }
    e.cells = CellRange{};
}

uint32_t BroadPhase::NextStamp() {
    if (++m_stamp == 0) {   // wrapped: clear old stamps so none can match by accident
        for (Entry& e : m_entries) e.stamp = 0;
        m_stamp = 1;
    }
    return m_stamp;
}

}  // namespace engine
