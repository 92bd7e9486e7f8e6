// Object lifetime: weak handles, immediate and delayed destruction, component destruction, singletons.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/Singleton.h"

using namespace enginetest;

namespace {
// Follows objects from creation to teardown and checks what handles, lookups and counters report
// on either side of it. Destroy only schedules the work, so the tests look once before and once
// after StepFrames, while DestroyImmediate takes effect within the call. Marker carries a number
// that tells one instance from another, and Manager gives the singleton base a concrete type.
class Marker : public engine::Component {
public:
    explicit Marker(int v = 0) : value(v) {}
    int value;
};
class Manager : public engine::Singleton<Manager> {};
}  // namespace

TEST(Object, RefsReadEmptyOnceTornDownAndNotBefore) {
    RuntimeFixture f;
    auto& parent = f.runtime.CreateGameObject("P");
    auto& child = f.runtime.CreateGameObject("C", &parent.transform());
    engine::Ref<Marker> marker = child.AddComponent<Marker>(7);
    engine::Ref<engine::GameObject> childRef = child;
    // Only the parent is named, but the child and its Marker go with it once the frame has run.
    f.runtime.Destroy(parent);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(marker->value, 7);
    f.StepFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(marker);
    EXPECT_EQ(f.runtime.liveComponentCount(), 0u);
    EXPECT_EQ(f.runtime.activeScene().objectCount(), 0u);
}

TEST(Object, DestroyImmediateAndDelayedDestroy) {
    RuntimeFixture f;
    engine::Ref<engine::GameObject> now = f.runtime.CreateGameObject("Now");
    engine::Ref<engine::GameObject> later = f.runtime.CreateGameObject("Later");
    f.runtime.DestroyImmediate(*now);
    EXPECT_FALSE(now);
    f.runtime.Destroy(*later, 0.5f);
    // 29 frames make about 0.483 s, short of the delay, and 31 make about 0.517 s. Frame 30, which
    // lands on 0.5 s itself, is left untested so that rounding cannot decide the result.
    f.StepFrames(29);
    EXPECT_TRUE(later);
    f.StepFrames(2);
    EXPECT_FALSE(later);
}

TEST(Object, DestroyingAComponentKeepsItsObject) {
    RuntimeFixture f;
    auto& go = f.runtime.CreateGameObject("G");
    auto& a = go.AddComponent<Marker>(1);
    go.AddComponent<Marker>(2);
    f.runtime.Destroy(a);
    // The component awaiting destruction is still found first; after the frame the lookup moves on
    // to the second one.
    EXPECT_EQ(go.GetComponent<Marker>()->value, 1);
    f.StepFrames(1);
    ASSERT_NE(go.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(go.GetComponent<Marker>()->value, 2);
    EXPECT_EQ(go.GetComponents<Marker>().size(), 1u);
}

TEST(Object, InstantiatePlacesTheCopyBeforeItWakesAndFindsIt) {
    RuntimeFixture f;
    engine::Vector3 seenInAwake{};
    struct Probe : engine::Component {
        engine::Vector3* out;
        explicit Probe(engine::Vector3* o) : out(o) {}
        // The position is recorded inside Awake, because a check after Instantiate could not tell
        // whether the copy was placed before or after it woke.
        void Awake() override { *out = transform().position(); }
    };
    engine::Template t{"Crate", [&](engine::GameObject& root) {
                           root.setTag("Box");
                           root.AddComponent<Probe>(&seenInAwake);
                           f.runtime.CreateGameObject("Lid", &root.transform());
                       }};
    auto& copy = f.runtime.Instantiate(t, {1, 2, 3}, engine::IdentityRotation());
    EXPECT_EQ(seenInAwake, engine::Vector3(1, 2, 3));
    EXPECT_EQ(copy.name(), "Crate");
    EXPECT_NE(copy.transform().Find("Lid"), nullptr);
    EXPECT_EQ(f.runtime.Find("Crate"), &copy);
    EXPECT_EQ(f.runtime.FindGameObjectsWithTag("Box").size(), 1u);
    EXPECT_NE(f.runtime.FindObjectOfType<Probe>(), nullptr);
}

TEST(Object, SingletonKeepsTheFirstInstanceAndClearsItWhenDestroyed) {
    {
        RuntimeFixture f;
        auto& first = f.runtime.CreateGameObject("A").AddComponent<Manager>();
        // Held through a Ref because this object is destroyed during the test, when a plain
        // reference would dangle.
        engine::Ref<engine::GameObject> second = f.runtime.CreateGameObject("B");
        second->AddComponent<Manager>();
        // The second Manager does not take over even for the moment before its object is removed.
        EXPECT_EQ(Manager::instance(), &first);
        f.StepFrames(1);
        EXPECT_FALSE(second);
        EXPECT_EQ(Manager::instance(), &first);
    }
    // The block has ended the runtime, and the static pointer must not keep the address of a dead
    // component for whatever runs next.
    EXPECT_EQ(Manager::instance(), nullptr);
}
