// The draw list: active, enabled renderers with a mesh only, one item per material, with their world
// matrices; renderers leave it when disabled, deactivated or destroyed.
#include "engine/render/RenderWorld.h"
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// Each turn of the loop makes its own material, so an object built with two materials gets two
// different pointers, which the test below relies on to tell its items apart. The mesh is the
// opposite: callers may pass the same one for several objects. The returned reference stays usable
// until the object is destroyed.
GameObject& Drawn(Runtime& runtime, const char* name, std::shared_ptr<Mesh> mesh, int materials = 1) {
    GameObject& go = runtime.CreateGameObject(name);
    go.AddComponent<MeshFilter>(std::move(mesh));
    std::vector<std::shared_ptr<Material>> list;
    for (int i = 0; i < materials; ++i) list.push_back(MakeMaterial("Standard", Color::White()));
    go.AddComponent<MeshRenderer>().setSharedMaterials(list);
    return go;
}

// Gives one name per draw item, not per object, and keeps the list's order. An object with two
// materials therefore shows up twice in a row.
std::vector<std::string> Names(const RenderWorld& world) {
    std::vector<DrawItem> items;
    world.CollectDrawList(items);
    std::vector<std::string> names;
    for (const DrawItem& item : items) names.push_back(item.renderer->gameObject().name());
    return names;
}

}  // namespace

TEST(RenderWorldTest, DrawListHoldsActiveEnabledRenderersWithMeshesOnly) {
    Runtime runtime;
    auto box = Primitives::Box();
    GameObject& shown = Drawn(runtime, "shown", box, 2);
    GameObject& disabled = Drawn(runtime, "disabled", box);
    GameObject& inactive = Drawn(runtime, "inactive", box);
    GameObject& child = Drawn(runtime, "child", box);
    // This renderer is enabled and does have a mesh, but one without any geometry; that alone has
    // to keep it off the list.
    Drawn(runtime, "empty", std::make_shared<Mesh>("nothing"));
    GameObject& destroyed = Drawn(runtime, "destroyed", box);
    GameObject& parent = runtime.CreateGameObject("parent");
    // The child itself is never deactivated. It drops out because its parent is, and comes back
    // with the parent.
    child.transform().SetParent(&parent.transform());
    disabled.GetComponent<MeshRenderer>()->setEnabled(false);
    inactive.SetActive(false);
    parent.SetActive(false);
    // Destroy takes effect at the end of a frame, so the Frame call below is needed before the
    // list is read.
    runtime.Destroy(destroyed);
    runtime.Frame(1.0 / 60);

    const RenderWorld& world = RenderWorld::Of(runtime);
    EXPECT_EQ(Names(world), (std::vector<std::string>{"shown", "shown"}));

    // No frame runs between this move and the collection, so the matrix has to be taken from the
    // transform as it stands now.
    shown.transform().setPosition({1, 2, 3});
    std::vector<DrawItem> items;
    world.CollectDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].mesh, box.get());
    EXPECT_NE(items[0].material, items[1].material);
    // Matrices are stored by column; column 3 holds the translation.
    EXPECT_EQ(Vector3(items[0].localToWorld[3]), Vector3(1, 2, 3));

    // The child is switched on before the disabled renderer, the reverse of their creation order,
    // so the expected list tells the two orders apart.
    parent.SetActive(true);
    disabled.GetComponent<MeshRenderer>()->setEnabled(true);
    EXPECT_EQ(Names(world), (std::vector<std::string>{"shown", "shown", "child", "disabled"})) << "in the order they were enabled";
}

TEST(RenderWorldTest, BillboardsLastOneFrameAndScreenSizeFeedsTheScreen) {
    Runtime runtime;
    RenderWorld& world = RenderWorld::Of(runtime);
    world.SubmitBillboard({{0, 1, 0}, 0.5f, Color::Red()});
    EXPECT_EQ(world.billboards().size(), 1u);
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(world.billboards().empty());
    world.SetScreenSize(1080, 1920);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}
