// Transforms: the left-handed axes, world and local values through a hierarchy, and reparenting.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/QuaternionMath.h"

using namespace enginetest;
using engine::Vector3;

namespace {
// Compares each component with an absolute tolerance, because turns by 90 degrees leave small
// rounding errors where zeros are expected. A failure is reported at these lines, not at the
// caller's.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, AxesFollowTheHostConventions) {
    RuntimeFixture f;
    auto& t = f.runtime.CreateGameObject("T").transform();
    t.setEulerAngles({0, 90, 0});   // a positive turn about +y takes +z towards +x
    ExpectNear(t.forward(), {1, 0, 0});
    // The same turn carries +x to -z, so the axes move together as one rigid frame.
    ExpectNear(t.right(), {0, 0, -1});
    t.setEulerAngles({90, 0, 0});   // a positive turn about +x pitches the nose down
    ExpectNear(t.forward(), {0, -1, 0});
    t.setEulerAngles({0, 0, 90});   // a positive turn about +z takes +x to +y
    ExpectNear(t.right(), {0, 1, 0});
    ExpectNear(t.eulerAngles(), {0, 0, 90});
}

TEST(Transform, WorldValuesComposeThroughTheHierarchy) {
    RuntimeFixture f;
    auto& parent = f.runtime.CreateGameObject("P").transform();
    auto& child = f.runtime.CreateGameObject("C", &parent).transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    child.setLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the
    // parent's (10, 0, 0). Another order of these steps would give a different place.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    // Setting a world position runs the chain backwards: minus the parent's position it is (0, 4,
    // 0), the turn about y leaves that alone, and dividing by the scale gives (0, 2, 0).
    child.setPosition({10, 4, 0});
    ExpectNear(child.localPosition(), {0, 2, 0});
    parent.setPosition({0, 0, 0});  // moving the parent moves the cached child
    ExpectNear(child.position(), {0, 4, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
    RuntimeFixture f;
    auto& a = f.runtime.CreateGameObject("A").transform();
    auto& b = f.runtime.CreateGameObject("B").transform();
    auto& c = f.runtime.CreateGameObject("C").transform();
    a.setPosition({5, 0, 0});
    c.setPosition({1, 1, 1});
    // With true, the world position is kept and the local one is recomputed: 1 - 5 = -4 in x.
    EXPECT_TRUE(c.SetParent(&a, true));
    ExpectNear(c.position(), {1, 1, 1});
    ExpectNear(c.localPosition(), {-4, 1, 1});
    // With false, the local values are kept. B sits at the origin, so the local (-4, 1, 1) becomes
    // the world position.
    EXPECT_TRUE(c.SetParent(&b, false));
    ExpectNear(c.position(), {-4, 1, 1});
    // At this point c is a child of b, so accepting the call would close a loop in the hierarchy.
    EXPECT_FALSE(b.SetParent(&c)) << "a transform cannot become its own descendant";
    EXPECT_EQ(a.childCount(), 0);
    EXPECT_EQ(b.GetChild(0), &c);
}

TEST(Transform, ParentingUnderAnInactiveObjectDeactivates) {
    RuntimeFixture f;
    auto& off = f.runtime.CreateGameObject("Off");
    off.SetActive(false);
    auto& go = f.runtime.CreateGameObject("Go");
    go.transform().SetParent(&off.transform());
    // An object counts as active in the hierarchy only if its ancestors are active too. Its own
    // flag stays true, which is why it comes back without a call on it when the parent is switched
    // on.
    EXPECT_FALSE(go.activeInHierarchy());
    EXPECT_TRUE(go.activeSelf());
    off.SetActive(true);
    EXPECT_TRUE(go.activeInHierarchy());
}
