// The obstacle manager's per-step walks over its road-ordered lists: which walls, slopes and block lines
// bound the character's lane and floor, which spike fields hurt it, and which objects fell far enough
// behind to be dropped. Generic over the element type so each walk reads the same for every list.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Tolvane {

// What the walks need of the character.
struct RoadProbe {
    float splineDist = 0.0f;
    float posX = 0.0f;
    float posY = 0.0f;
    float radius = 0.0f;
};

// Objects further than this behind the character are dropped from the walks.
inline constexpr float kBehindDistance = 10.0f;

// x = max, y = min, z = max of the working bounds (leftmost, rightmost, floor) and `other`.
inline void MergeLimits(engine::Vector3& limits, const engine::Vector3& other) {
    limits.x = std::max(limits.x, other.x);
    limits.y = std::min(limits.y, other.y);
    limits.z = std::max(limits.z, other.z);
}

// Walls (reach = the character's radius) and slopes (reach 0): every passed piece still within reach of
// its end narrows the bounds; one more than 10 units behind is destroyed with its object and removed.
// Stops at the first piece the character has not passed.
template <typename T>
void WalkLaneBounds(std::vector<engine::Ref<T>>& list, const RoadProbe& c, float reach, engine::Vector3& limits) {
    for (size_t i = 0; i < list.size();) {
        T* piece = list[i].get();
        if (!piece) {   // already torn down with its object
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (c.splineDist <= piece->splineStartDist()) break;
        if (c.splineDist <= piece->splineEndDist() + reach) {
            MergeLimits(limits, piece->GetLimmits(c.posX, c.posY, c.splineDist));
            ++i;
        } else if (piece->splineEndDist() < c.splineDist - kBehindDistance) {
            engine::Destroy(piece->gameObject());
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Spike fields: hurt(field) for every passed field not yet ended whose area holds the character; a field
// more than 10 units behind leaves the list but keeps its object.
template <typename T, typename Hurt>
void WalkSpikeFields(std::vector<engine::Ref<T>>& list, const RoadProbe& c, Hurt&& hurt) {
    for (size_t i = 0; i < list.size();) {
        T* field = list[i].get();
        if (!field) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (c.splineDist <= field->splineStartDist()) break;
        if (c.splineDist <= field->splineEndDist()) {
            if (field->IsInside(c.posX, c.splineDist, c.radius)) hurt(*field);
            ++i;
        } else if (field->splineEndDist() < c.splineDist - kBehindDistance) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Block lines: a passed line narrows the bounds until the character is 0.25 past it; lines stay listed.
template <typename T>
void WalkBlockLines(const std::vector<engine::Ref<T>>& list, const RoadProbe& c, engine::Vector3& limits) {
    for (const engine::Ref<T>& ref : list) {
        T* line = ref.get();
        if (!line) continue;
        if (c.splineDist <= line->dist()) break;
        if (c.splineDist <= line->dist() + 0.25f) MergeLimits(limits, line->GetLimmits(c.posX, c.posY));
    }
}

// Moving units, with r the detection range: stop at the first unit not yet in range (d ≤ dist − r); a
// unit just come into range (d ≤ dist + 0.5 + radius − r) is activated; one more than r/2 past (d > dist
// + r/2) is deactivated and removed, and the next one waits for the following step.
template <typename T>
void WalkMovingUnits(std::vector<engine::Ref<T>>& list, const RoadProbe& c, float range) {
    for (size_t i = 0; i < list.size(); ++i) {
        T* unit = list[i].get();
        if (!unit) continue;
        const float d = c.splineDist;
        if (d <= unit->dist() - range) break;
        if (d <= unit->dist() + 0.5f + c.radius - range) unit->Activate();
        if (d > unit->dist() + range * 0.5f) {
            unit->Deactivate();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

}  // namespace Tolvane
