// The render world: registries, draw-list collection and the class-level views onto it.
#include "engine/render/RenderWorld.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace engine {

RenderWorld::RenderWorld() {
    // Each render world makes its own material, so recolouring one runtime's default sky leaves
    // the others alone.
    m_settings.skybox = std::make_shared<Material>("Skybox/Gradient", "Default Sky");
    m_settings.skybox->SetColor("_SkyColor1", Color(0.33f, 0.55f, 0.86f, 1.0f));
    m_settings.skybox->SetColor("_SkyColor2", Color(0.80f, 0.88f, 0.95f, 1.0f));
}

RenderWorld& RenderWorld::Of(Runtime& runtime) { return runtime.GetOrAddSystem<RenderWorld>(); }

void RenderWorld::CollectDrawList(std::vector<DrawItem>& out) const {
    // Clearing keeps the vector's capacity, so a caller that passes the same one every frame
    // seldom allocates.
    out.clear();
    m_renderers.ForEach([&out](const Renderer& renderer) {
        const Renderer* r = &renderer;
        // Being registered is not enough: the state is asked again at the time of collection.
        if (!r->isActiveAndEnabled()) return;
        DrawItem item;
        // Fills the item's mesh, tint and matrix; a false result leaves the renderer out
        // altogether.
        if (!r->GetDrawMesh(item.mesh, item.tint, item.localToWorld)) return;
        item.renderer = r;
        item.block = r->propertyBlock();
        item.castShadows = r->shadowCasting();
        item.receiveShadows = r->receiveShadows();
        item.doubleSided = r->doubleSided();
        // The item is filled once and copied for each material, with just the material pointer
        // changing. Three slots with one empty give two items; no materials give none.
        for (const auto& material : r->sharedMaterials()) {
            if (!material) continue;
            item.material = material.get();
            out.push_back(item);
        }
    });
}

std::vector<Camera*> RenderWorld::cameras() const {
    std::vector<Camera*> out = m_cameras.Live();
    // Live returns registration order and the stable sort keeps it among equal depths: A at 1, B
    // at 0, C at 1 come out as B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

// The display size is the engine's one class-level Screen, which canvases read too.
void RenderWorld::SetScreenSize(int width, int height) { Screen::SetSize(std::max(width, 1), std::max(height, 1)); }
int RenderWorld::screenWidth() const { return Screen::width(); }
int RenderWorld::screenHeight() const { return Screen::height(); }

// Works from the object's component list, so it has to run while the components still exist.
// Components that were never registered are passed over. A new registry in this class needs its
// line here too.
void RenderWorld::ObjectTearingDown(GameObject& object) {
    m_renderers.DropOwnedBy(object);
    m_cameras.DropOwnedBy(object);
    m_lights.DropOwnedBy(object);
    m_projectors.DropOwnedBy(object);
    m_labels.DropOwnedBy(object);
    m_screenLabels.DropOwnedBy(object);
}

namespace {
// Looked up on every call and not cached, so the static functions below follow whichever runtime
// is current.
RenderWorld& Current() { return RenderWorld::Of(Runtime::Current()); }
}  // namespace

// These write to the same property set that globals() hands to a renderer, so a value set here is
// there at its next read.
void Shader::SetGlobalColor(std::string_view name, const Color& value) { Current().globals().SetColor(name, value); }
void Shader::SetGlobalFloat(std::string_view name, float value) { Current().globals().SetFloat(name, value); }
void Shader::SetGlobalVector(std::string_view name, const Vector4& value) { Current().globals().SetVector(name, value); }
Color Shader::GetGlobalColor(std::string_view name) { return Current().globals().GetColor(name); }
float Shader::GetGlobalFloat(std::string_view name) { return Current().globals().GetFloat(name); }
Vector4 Shader::GetGlobalVector(std::string_view name) { return Current().globals().GetVector(name); }

// The accessors from here on work directly on the world's settings, with no copy held in between.
bool RenderSettings::fog() { return Current().settings().fog; }
void RenderSettings::setFog(bool on) { Current().settings().fog = on; }
Color RenderSettings::fogColor() { return Current().settings().fogColor; }
void RenderSettings::setFogColor(const Color& c) { Current().settings().fogColor = c; }
float RenderSettings::fogStartDistance() { return Current().settings().fogStartDistance; }
void RenderSettings::setFogStartDistance(float d) { Current().settings().fogStartDistance = d; }
float RenderSettings::fogEndDistance() { return Current().settings().fogEndDistance; }
void RenderSettings::setFogEndDistance(float d) { Current().settings().fogEndDistance = d; }
Color RenderSettings::ambientLight() { return Current().settings().ambientLight; }
void RenderSettings::setAmbientLight(const Color& c) { Current().settings().ambientLight = c; }
// The returned pointer shares the material, so changing its colours changes the sky itself.
std::shared_ptr<Material> RenderSettings::skybox() { return Current().settings().skybox; }
// Replaces the pointer only; the former material lives on while someone else holds it. Null is
// accepted and means no sky.
void RenderSettings::setSkybox(std::shared_ptr<Material> material) { Current().settings().skybox = std::move(material); }


}  // namespace engine
