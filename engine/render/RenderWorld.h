// The render data of one runtime: the renderers, cameras, lights, shadow projectors and labels that are
// enabled on active objects, the global shader parameters, the render settings (fog, sky, ambient), the
// screen size and this frame's billboards. Any renderer (the desktop's GLES3 one, a test) reads it after
// Runtime::Frame; nothing here knows a graphics API.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLights.h"
#include "engine/render/TextLabels.h"

namespace engine {

class Runtime;

// One draw: a mesh with one material. Pointers stay valid until the next frame of the runtime.
struct DrawItem {
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const MaterialPropertyBlock* block = nullptr;  // null when the renderer has no overrides
    Matrix4x4 localToWorld{1.0f};
    Color tint = Color::White();
    bool castShadows = true;
    bool receiveShadows = true;
    bool doubleSided = false;
};

// A camera-facing square of this frame (particles, sparks), size its side in world units.
struct Billboard {
    Vector3 position{0.0f};
    float size = 0.1f;
    Color color = Color::White();
};

struct RenderSettingsData {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    // Shader "Skybox/Gradient": "_SkyColor1" top, "_SkyColor2" horizon. Null: cameras clear to their colour.
    std::shared_ptr<Material> skybox;
};

class RenderWorld : public RuntimeSystem {
public:
    RenderWorld();

    // The runtime's render world, added on first use.
    static RenderWorld& Of(Runtime& runtime);

    void Register(Renderer& r) { m_renderers.Add(r); }
    void Unregister(Renderer& r) { m_renderers.Remove(r); }
    void Register(Camera& c) { m_cameras.Add(c); }
    void Unregister(Camera& c) { m_cameras.Remove(c); }
    void Register(Light& l) { m_lights.Add(l); }
    void Unregister(Light& l) { m_lights.Remove(l); }
    void Register(BlobShadowProjector& p) { m_projectors.Add(p); }
    void Unregister(BlobShadowProjector& p) { m_projectors.Remove(p); }
    void Register(TextLabel3D& t) { m_labels.Add(t); }
    void Unregister(TextLabel3D& t) { m_labels.Remove(t); }
    void Register(ScreenLabel& t) { m_screenLabels.Add(t); }
    void Unregister(ScreenLabel& t) { m_screenLabels.Remove(t); }

    // Fills out (cleared first) with one item per material of every registered renderer that has a mesh,
    // in registration order.
    void CollectDrawList(std::vector<DrawItem>& out) const;
    // Enabled cameras, lowest depth first (registration order among equals).
    std::vector<Camera*> cameras() const;
    std::vector<Light*> lights() const { return m_lights.Live(); }
    std::vector<BlobShadowProjector*> projectors() const { return m_projectors.Live(); }
    std::vector<TextLabel3D*> labels() const { return m_labels.Live(); }
    std::vector<ScreenLabel*> screenLabels() const { return m_screenLabels.Live(); }

    // This frame's billboards: cleared at the start of every frame, filled by effects during it.
    void SubmitBillboard(const Billboard& b) { m_billboards.push_back(b); }
    const std::vector<Billboard>& billboards() const { return m_billboards; }

    MaterialProperties& globals() { return m_globals; }
    const MaterialProperties& globals() const { return m_globals; }
    RenderSettingsData& settings() { return m_settings; }
    const RenderSettingsData& settings() const { return m_settings; }

    // The window's drawable size in pixels, set by the front end (540 x 960 until then).
    void SetScreenSize(int width, int height);
    int screenWidth() const;
    int screenHeight() const;

    void BeginFrame(Runtime&) override { m_billboards.clear(); }
    void ObjectTearingDown(GameObject& object) override;

private:
    RenderRegistry<Renderer> m_renderers;
    RenderRegistry<Camera> m_cameras;
    RenderRegistry<Light> m_lights;
    RenderRegistry<BlobShadowProjector> m_projectors;
    RenderRegistry<TextLabel3D> m_labels;
    RenderRegistry<ScreenLabel> m_screenLabels;
    std::vector<Billboard> m_billboards;
    MaterialProperties m_globals;
    RenderSettingsData m_settings;
};

// Class-level views of the current runtime's render world, named as gameplay code knows them.
class Shader {
public:
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static Color GetGlobalColor(std::string_view name);
    static float GetGlobalFloat(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
};

class RenderSettings {
public:
    static bool fog();
    static void setFog(bool on);
    static Color fogColor();
    static void setFogColor(const Color& c);
    static float fogStartDistance();
    static void setFogStartDistance(float d);
    static float fogEndDistance();
    static void setFogEndDistance(float d);
    static Color ambientLight();
    static void setAmbientLight(const Color& c);
    static std::shared_ptr<Material> skybox();
    static void setSkybox(std::shared_ptr<Material> material);
};

}  // namespace engine
