// Ray and volume queries against the colliders of the world, as their transforms stand now.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Answers each query in three stages: the broad phase lists candidates by bounding box, Accepts
// filters them by layer and trigger rule, and an exact shape test decides. Transforms are synced
// before the broad phase is asked, otherwise it would search old places. Both Raycast forms go
// through RaycastAll and so share its filtering and order.
constexpr float kLongestRayBox = 1.0e5f;   // beyond this a ray's box is not worth listing cells for
}  // namespace

// `layerMask` holds one bit per layer, so layer 3 passes when the mask contains 8. The range test
// comes first because shifting by a negative count or by more than 31 is undefined.
bool PhysicsWorld::Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const {
    const int layer = c.gameObject().layer();
    if (layer < 0 || layer > 31 || (layerMask & (1 << layer)) == 0) return false;
    if (!c.isTrigger()) return true;
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && m_queriesHitTriggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN also ends here, along with a zero direction,
    // which could not be normalized below.
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return hits;
    SyncTransforms();
    const Vector3 dir = direction / len;
    // Capping the length keeps `end` finite: an infinite distance times a zero direction component
    // would give NaN.
    const Vector3 end = origin + dir * std::min(maxDistance, kLongestRayBox);
    Aabb box{glm::min(origin, end), glm::max(origin, end)};
    // An endless box makes every collider a candidate. The exact test still gets the real
    // `maxDistance`, so a longer ray is not cut short.
    if (maxDistance > kLongestRayBox) box = Aabb{Vector3(-INFINITY), Vector3(INFINITY)};
    m_broadPhase.Query(box, [&](int id) {
        const Slot& s = slot(id);
        if (!Accepts(*s.collider, layerMask, triggers)) return;
        RaycastHit hit;
        if (!RaycastShape(s.shape, origin, dir, maxDistance, hit.distance, hit.normal)) return;
        // `dir` has unit length, so `distance` is in world units however long the caller's
        // direction was.
        hit.point = origin + dir * hit.distance;
        hit.collider = Ref<Collider>(s.collider);
        hits.push_back(std::move(hit));
    });
    // The broad phase does not visit in ray order, so the hits need sorting; equal distances keep
    // the order in which they were found.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Collects and sorts every hit to return the first, so it costs as much as RaycastAll.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    hit = std::move(hits.front());
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    SyncTransforms();
    const WorldShape probe = WorldShape::Sphere(position, radius);
    m_broadPhase.Query(probe.Bounds(), [&](int id) {
        const Slot& s = slot(id);
        // The cheap filter runs before the exact overlap test, which the box query alone cannot
        // replace: a sphere does not fill the corners of its bounds.
        if (Accepts(*s.collider, layerMask, triggers) && Overlaps(probe, s.shape)) out.push_back(s.collider);
    });
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, int layerMask,
                                                QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    SyncTransforms();
    // Normalizing first matters because mat3_cast yields a pure rotation only from a unit
    // quaternion; otherwise the box axes would be distorted.
    const WorldShape probe = WorldShape::Box(center, glm::mat3_cast(glm::normalize(orientation)), halfExtents);
    m_broadPhase.Query(probe.Bounds(), [&](int id) {
        const Slot& s = slot(id);
        if (Accepts(*s.collider, layerMask, triggers) && Overlaps(probe, s.shape)) out.push_back(s.collider);
    });
    return out;
}

}  // namespace engine
