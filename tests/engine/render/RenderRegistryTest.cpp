// The render world's lists: registration order survives removals (including the packing that follows
// many of them), adding twice registers once, an object's entries go with it, destroyed entries are skipped.
#include "engine/render/RenderRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

class Marker : public Component {};

std::vector<std::string> Names(const RenderRegistry<Marker>& registry) {
    std::vector<std::string> names;
    for (const Marker* m : registry.Live()) names.push_back(m->gameObject().name());
    return names;
}

}  // namespace

TEST(RenderRegistryTest, KeepsRegistrationOrderThroughRemovalsAndPacking) {
    Runtime runtime;
    RenderRegistry<Marker> registry;
    std::vector<Marker*> markers;
    for (int i = 0; i < 100; ++i)
        markers.push_back(&runtime.CreateGameObject(std::to_string(i)).AddComponent<Marker>());
    for (Marker* m : markers) registry.Add(*m);
    registry.Add(*markers[3]);   // already there: stays in its place

    // Every index but the multiples of ten goes: well past half the list, so it is packed on the way.
    for (int i = 0; i < 100; ++i)
        if (i % 10 != 0) registry.Remove(*markers[static_cast<size_t>(i)]);
    registry.Add(*markers[5]);   // back again, now last
    registry.Remove(*markers[20]);
    registry.Remove(*markers[20]);   // gone already: nothing happens
    EXPECT_EQ(Names(registry), (std::vector<std::string>{"0", "10", "30", "40", "50", "60", "70", "80", "90", "5"}));
}

TEST(RenderRegistryTest, DropsAnObjectsOwnEntriesAndSkipsDestroyedOnes) {
    Runtime runtime;
    RenderRegistry<Marker> registry;
    GameObject& a = runtime.CreateGameObject("a");
    GameObject& b = runtime.CreateGameObject("b");
    GameObject& c = runtime.CreateGameObject("c");
    GameObject& child = runtime.CreateGameObject("child");
    child.transform().SetParent(&a.transform());
    for (GameObject* go : {&a, &a, &b, &c, &child}) registry.Add(go->AddComponent<Marker>());

    registry.DropOwnedBy(a);
    EXPECT_EQ(Names(registry), (std::vector<std::string>{"b", "c", "child"})) << "both of a's, not its child's";

    runtime.DestroyImmediate(b);   // never removed from the list
    EXPECT_EQ(Names(registry), (std::vector<std::string>{"c", "child"}));
    registry.Add(runtime.CreateGameObject("d").AddComponent<Marker>());
    EXPECT_EQ(Names(registry), (std::vector<std::string>{"c", "child", "d"}));
}
