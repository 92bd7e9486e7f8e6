// Materials, per-renderer overrides and global parameters: which value a renderer reads, and that a
// renderer's own materials never leak into the shared ones.
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

using namespace engine;

// A value is looked up in the renderer's block, then its material, then the runtime's globals, and
// the first test removes levels to watch the next one answer. The others check that colours and
// vectors share storage by component, that a renderer copies a shared material when its own is
// asked for, and that global values end with their runtime. Materials are held by shared pointer,
// so sharing is tested by comparing pointers.
TEST(MaterialTest, BlockBeatsMaterialBeatsGlobalAndMissingReadsZero) {
    Material material("Standard");
    material.SetColor("_Color", Color(1, 0, 0));
    material.SetFloat("_Amount", 0.25f);
    MaterialPropertyBlock block;
    block.SetFloat("_Amount", 0.75f);
    MaterialProperties globals;
    globals.SetFloat("Invincible", 1.0f);
    globals.SetFloat("_Amount", 0.1f);

    // -1 stands for "not found" and is none of the values set above. std::get throws if the
    // property is not a float, so this helper suits float names only.
    auto read = [&](const char* name) {
        const auto* v = ResolveProperty(name, material, &block, &globals);
        return v ? std::get<float>(*v) : -1.0f;
    };
    EXPECT_FLOAT_EQ(read("_Amount"), 0.75f);
    // The cleared block is still passed in, so an empty block must let the lookup go on to the
    // material's 0.25, ahead of the global 0.1.
    block.Clear();
    EXPECT_FLOAT_EQ(read("_Amount"), 0.25f);
    EXPECT_FLOAT_EQ(read("Invincible"), 1.0f);
    EXPECT_EQ(ResolveProperty("_Missing", material, &block, &globals), nullptr);

    // The getters turn a missing value into zeros; only HasProperty or a null from ResolveProperty
    // tells unset from zero.
    EXPECT_EQ(material.GetColor("_Missing"), Color::Clear());
    EXPECT_EQ(material.GetFloat("_Color"), 0.0f);  // a colour is not a float
    EXPECT_FALSE(material.HasProperty("_Missing"));
}

TEST(MaterialTest, ColoursAndVectorsReadAsEachOther) {
    Material material;
    material.SetVector("ColoriseOrigin", Vector4(1, 2, 3, 0));
    material.SetColor("_Color", Color(0.1f, 0.2f, 0.3f, 0.4f));
    // x, y, z, w map to r, g, b, a, and components above 1 are not clamped.
    EXPECT_EQ(material.GetColor("ColoriseOrigin"), Color(1, 2, 3, 0));
    EXPECT_EQ(material.GetVector("_Color"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(MaterialTest, OwnMaterialsAreCopiesAndSharedOnesStayUntouched) {
    Runtime runtime;
    auto shared = MakeMaterial("Standard", Color(1, 1, 1));
    GameObject& a = runtime.CreateGameObject("a");
    GameObject& b = runtime.CreateGameObject("b");
    auto& ra = a.AddComponent<MeshRenderer>();
    auto& rb = b.AddComponent<MeshRenderer>();
    ra.setSharedMaterial(shared);
    rb.setSharedMaterial(shared);

    auto own = ra.material();
    own->setColor(Color(0, 1, 0));
    EXPECT_NE(own, shared);
    EXPECT_EQ(ra.material(), own) << "the copy is made once";
    EXPECT_EQ(shared->color(), Color(1, 1, 1));
    EXPECT_EQ(rb.sharedMaterial(), shared);

    MaterialPropertyBlock block;
    block.SetColor("_HighlightColor", Color(1, 0, 0));
    rb.SetPropertyBlock(block);
    MaterialPropertyBlock read;
    rb.GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_HighlightColor"), Color(1, 0, 0));
    // Setting an empty block removes the override altogether.
    rb.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(rb.HasPropertyBlock());
}

TEST(MaterialTest, GlobalParametersAndRenderSettingsBelongToTheCurrentRuntime) {
    {
        // The static calls below name no runtime and act on the current one, so this runtime must
        // be gone before the next is made.
        Runtime runtime;
        Shader::SetGlobalFloat("Invincible", 1.0f);
        RenderSettings::setFogEndDistance(75.0f);
        EXPECT_FLOAT_EQ(RenderWorld::Of(runtime).globals().GetFloat("Invincible"), 1.0f);
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 75.0f);
    }
    Runtime next;
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("Invincible"), 0.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 300.0f);
}
