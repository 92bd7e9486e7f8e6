// Ray and volume queries, world bounds of turned and scaled colliders, and the broad phase against a
// brute-force search.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "PhysicsFixture.h"
#include "engine/core/QuaternionMath.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Physics.h"

using namespace physicstest;
using engine::Collider;
using engine::QueryTriggerInteraction;
using engine::Vector3;

namespace {
// Checks ray and volume queries, collider bounds and the broad phase, using layouts whose answers
// can be worked out by hand or by brute force. Scene tests place named boxes and compare the names
// that come back; collecting them in a set makes the order of results irrelevant. The broad phase
// test needs no scene: it drives the grid directly with random boxes and keeps its own list of
// what should be inside.
std::set<std::string> Names(const std::vector<Collider*>& colliders) {
    std::set<std::string> out;
    for (Collider* c : colliders) out.insert(c->gameObject().name());
    return out;
}
}  // namespace

TEST(PhysicsQueries, RaycastFindsTheNearestSurfaceItMayHit) {
    PhysicsFixture f;
    f.Box("Trigger", {0, 0, 3}, BodyKind::Static, true);
    auto& turned = f.Box("Turned", {0, 0, 6}, BodyKind::Static);
    turned.transform().setRotation(engine::Quat::Euler(0, 45, 0));   // a corner faces the ray
    auto& ball = f.runtime.CreateGameObject("Ball");
    ball.transform().setPosition({0, 0, 10});
    ball.AddComponent<engine::SphereCollider>().setRadius(1.0f);
    auto& hidden = f.Box("Hidden", {0, 0, 8}, BodyKind::Static);
    hidden.setLayer(2);   // the layer default rays ignore

    struct Row {
        const char* name;
        Vector3 origin;
        float maxDistance;
        QueryTriggerInteraction triggers;
        const char* expected;   // null: no hit
        float distance;
    };
    // A unit box turned by 45 degrees reaches towards the ray by half its diagonal, sqrt(0.5), so
    // its corner is at about z = 5.29.
    const float corner = 6.0f - std::sqrt(0.5f);
    // The trigger's front face is at 3 - 0.5 = 2.5, which a ray of length 2 cannot reach. The
    // fourth ray starts inside the trigger and passes on to the next box, so a collider around the
    // origin is not reported. The last expects the sphere's front at 10 - 1 = 9, which is 1.5 from
    // 7.5.
    const Row rows[] = {
        {"triggers seen by default", {0, 0, 0}, 100, QueryTriggerInteraction::UseGlobal, "Trigger", 2.5f},
        {"triggers ignored", {0, 0, 0}, 100, QueryTriggerInteraction::Ignore, "Turned", corner},
        {"too short", {0, 0, 0}, 2.0f, QueryTriggerInteraction::Collide, nullptr, 0},
        {"starting inside the trigger", {0, 0, 3}, 100, QueryTriggerInteraction::Collide, "Turned", corner - 3.0f},
        {"past the hidden layer to the sphere", {0, 0, 7.5f}, 100, QueryTriggerInteraction::Collide, "Ball", 1.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::RaycastHit hit;
        // The direction has length 2 on purpose: the distances below are in world units, so they
        // must not depend on its length.
        const bool found = engine::Physics::Raycast(row.origin, {0, 0, 2}, hit, row.maxDistance,
                                                    engine::kDefaultRaycastLayers, row.triggers);
        ASSERT_EQ(found, row.expected != nullptr);
        // Without a hit there is no collider to read and no expected name to compare.
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), row.expected);
        EXPECT_NEAR(hit.distance, row.distance, 1e-4f);
        EXPECT_NEAR(hit.point.z, row.origin.z + row.distance, 1e-4f);
        // The turned box's faces slant by 45 degrees, so their normals have z of about -0.707; a
        // stricter bound would reject a correct hit.
        EXPECT_LT(hit.normal.z, -0.7f) << "the normal faces the ray";
    }
}

TEST(PhysicsQueries, OverlapVolumesSeeCollidersWhereTheirTransformsAreNow) {
    PhysicsFixture f;
    f.Box("Near", {1.2f, 0, 0}, BodyKind::Static);
    f.Box("NearTrigger", {0, 1.2f, 0}, BodyKind::Static, true);
    f.Box("Far", {3, 0, 0}, BodyKind::Static);
    auto& moved = f.Box("Moved", {50, 0, 0}, BodyKind::Static);
    moved.transform().setPosition({0, 0, -1.2f});   // moved after the last step: queries must see it

    // Boxes centred 1.2 away have their near faces at 0.7, inside the radius of 1, while Far
    // begins at 2.5.
    EXPECT_EQ(Names(f.world.OverlapSphere({0, 0, 0}, 1.0f)), (std::set<std::string>{"Near", "NearTrigger", "Moved"}));
    EXPECT_EQ(Names(f.world.OverlapSphere({0, 0, 0}, 1.0f, engine::kAllLayers, QueryTriggerInteraction::Ignore)),
              (std::set<std::string>{"Near", "Moved"}));
    // A long thin box turned 90 degrees about y reaches along z, not x.
    const auto along = f.world.OverlapBox({0, 0, 0}, {3, 0.1f, 0.1f}, engine::Quat::Euler(0, 90, 0));
    // Near and Far lie along x, and NearTrigger starts at y = 0.7, above a volume that reaches
    // only 0.1 upwards.
    EXPECT_EQ(Names(along), (std::set<std::string>{"Moved"}));
    // The size argument holds half extents: 3 reaches Far's face at 2.5, whereas a full length of
    // 3 would end at 1.5.
    EXPECT_EQ(Names(f.world.OverlapBox({0, 0, 0}, {3, 0.1f, 0.1f})), (std::set<std::string>{"Near", "Far"}));
}

TEST(PhysicsQueries, BoundsFollowRotationAndInheritedScale) {
    PhysicsFixture f;
    auto& parent = f.runtime.CreateGameObject("Parent");
    parent.transform().setLocalScale({2, 3, 1});
    auto& child = f.Box("Box", {0, 0, 0}, BodyKind::Static, false, {1, 1, 1}, &parent.transform());
    auto& box = *child.GetComponent<engine::BoxCollider>();
    box.setCenter({0.5f, 0, 0});
    // The local centre is scaled too: 0.5 * 2 = 1 along x. The half sizes become 0.5 * (2, 3, 1).
    EXPECT_EQ(box.bounds().center, Vector3(1, 0, 0));
    EXPECT_EQ(box.bounds().extents, Vector3(1, 1.5f, 0.5f));
    parent.transform().setRotation(engine::Quat::Euler(0, 0, 90));   // x turns onto y
    const auto b = box.bounds();
    // The quarter turn carries the centre from x to y and swaps the x and y extents. Rotation
    // brings rounding, hence the tolerance in place of exact equality.
    EXPECT_NEAR(b.center.y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
    auto& sphere = child.AddComponent<engine::SphereCollider>();
    // A sphere stays round under uneven scale: radius 0.5 times the largest factor, 3.
    EXPECT_NEAR(sphere.bounds().extents.x, 0.5f * 3.0f, 1e-5f) << "radius scales by the largest axis";
}

TEST(PhysicsQueries, BroadPhaseAgreesWithBruteForceThroughMovesAndRemovals) {
    engine::BroadPhase grid(2.0f);
    // The fixed seed makes a failing round reproducible.
    std::mt19937 rng(7);
    auto range = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // The distribution includes its upper bound, hence n - 1; n must not be 0.
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    auto randomBox = [&range] {
        const Vector3 c(range(-30.0f, 30.0f), range(-5.0f, 5.0f), range(-30.0f, 30.0f));
        // Mostly small boxes, some spanning many cells, one in twenty larger than the grid lists.
        const float roll = range(0.0f, 1.0f);
        // Four in five boxes are small. Those with half size 6 are 12 wide and so span several
        // cells of size 2 along each axis.
        const float half = roll < 0.8f ? range(0.05f, 1.5f) : roll < 0.95f ? 6.0f : 40.0f;
        return engine::Aabb{c - Vector3(half), c + Vector3(half)};
    };
    // boxes[i] is the box stored in the grid under ids[i], so both vectors must change together at
    // the same index.
    std::vector<engine::Aabb> boxes;
    std::vector<int> ids;
    for (int i = 0; i < 300; ++i) {
        boxes.push_back(randomBox());
        ids.push_back(grid.Insert(boxes.back()));
    }
    for (int round = 0; round < 40; ++round) {
        // Move some, remove one and add one, then compare a few queries.
        for (int k = 0; k < 20; ++k) {
            const size_t i = pick(ids.size());
            boxes[i] = randomBox();
            grid.Update(ids[i], boxes[i]);
        }
        const size_t gone = pick(ids.size());
        // The id is handed to the grid before it is erased from the list; afterwards that index
        // refers to another entry.
        grid.Remove(ids[gone]);
        ids.erase(ids.begin() + static_cast<long>(gone));
        boxes.erase(boxes.begin() + static_cast<long>(gone));
        boxes.push_back(randomBox());
        ids.push_back(grid.Insert(boxes.back()));
        for (int q = 0; q < 5; ++q) {
            const engine::Aabb probe = randomBox();
            // A multiset keeps repeats, so a box spanning several cells that is reported more than
            // once fails the comparison; a set would hide it.
            std::multiset<int> found;
            grid.Query(probe, [&](int id) { found.insert(id); });
            std::multiset<int> expected;
            for (size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i].Overlaps(probe)) expected.insert(ids[i]);
            ASSERT_EQ(found, expected) << "round " << round;
        }
    }
    // Each round removes one box and adds one, so the count must end where it began.
    EXPECT_EQ(grid.proxyCount(), 300u);
}
