// Draws one runtime's render data (engine/render/RenderWorld.h) with OpenGL ES 3.0: a gradient sky, lit
// meshes with flash colour, the global invincible shimmer, water coloured from the global water
// parameters, linear fog, blob shadows, camera-facing billboards, and text in the world and on screen.
//
// Parameters it reads, by name:
//   material / property block: "_Color", "_HighlightColor" (flash colour), "_Amount" (flash strength 0..1)
//   shader names: "Unlit" and "Sprite" draw without light, "Water" takes its colour from the globals below,
//                 anything else is lit
//   globals (Shader::SetGlobal...): "Invincible" 0..1; water "MainColor", "SecondaryColor",
//                 "ColoriseOrigin" (x, y, z, 0), "ColoriseDistance" (a squared world distance: fragments
//                 nearer than it to the origin show SecondaryColor, 0 = no spread)
//   sky material: "_SkyColor1" top, "_SkyColor2" horizon
// Construct and destroy it with the window's context current.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/gfx/FontAtlas.h"
#include "apps/gfx/GlObjects.h"
#include "apps/gfx/GlShaders.h"
#include "apps/gfx/MeshCache.h"
#include "engine/render/RenderWorld.h"

namespace gfx {

struct RenderStats {
    int drawCalls = 0;
    int culled = 0;
};

class GlesRenderer {
public:
    // Compiles the programs and bakes the font; null with a message when that fails.
    static std::unique_ptr<GlesRenderer> Create(const std::filesystem::path& fontFile, std::string& error);

    // Draws every camera of world into the current framebuffer of width × height pixels; time (seconds)
    // animates the water and the shimmer.
    void Render(const engine::RenderWorld& world, int width, int height, float time);
    // Writes the back buffer as it is now (call before presenting it) to a PNG file.
    bool SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) const;
    const RenderStats& stats() const { return m_stats; }

private:
    GlesRenderer() = default;
    struct CameraView;
    // A compiled mesh variant with the locations it is fed per draw; frame and camera say for which camera
    // pass its per-frame uniforms were last set.
    struct MeshProgram {
        GlProgram program;
        GLint model = -1, normal = -1, color = -1, highlight = -1, amount = -1;
        int64_t frame = -1;
        int64_t camera = -1;
    };
    // What every mesh program of one camera pass receives.
    struct FrameUniforms {
        const CameraView* view = nullptr;
        int64_t camera = 0;
        float time = 0.0f, invincible = 0.0f;
        engine::Vector3 lightDir{0.26f, -0.86f, 0.43f};
        engine::Color lightColor = engine::Color::White(), ambient, fogColor;
        bool fog = false;
        float fogStart = 0.0f, fogEnd = 300.0f;
        int shadowCount = 0;
        float shadows[16] = {}, shadowParams[8] = {};
        engine::Color waterA, waterB;
        engine::Vector3 waterOrigin{0.0f};
        float waterDistSq = 0.0f;
    };
    MeshProgram* Program(const MeshVariant& variant);  // null when it does not build (logged once)
    void Bind(MeshProgram& program, const FrameUniforms& frame);
    FrameUniforms GatherFrame(const engine::RenderWorld& world, const CameraView& view, float time);
    void DrawSky(const engine::Material& sky, const CameraView& view);
    // Opaque meshes near to far, then the sky (when given) behind them, then transparent ones far to near.
    void DrawMeshes(const engine::RenderWorld& world, const CameraView& view, float time, const engine::Material* sky);
    void DrawBillboards(const engine::RenderWorld& world, const CameraView& view, const FrameUniforms& frame);
    void DrawWorldLabels(const engine::RenderWorld& world, const CameraView& view);
    void DrawScreenLabels(const engine::RenderWorld& world, int width, int height);
    void AppendText(std::string_view text, const engine::Matrix4x4& place, const engine::Color& color);
    void FlushText(const engine::Matrix4x4& mvp);

    std::map<int, MeshProgram> m_programs;  // by MeshVariant::Key()
    GlProgram m_sky, m_text;
    GlVertexArray m_skyVao;
    GlVertexArray m_dynamicVao, m_textVao;
    GlBuffer m_dynamicBuffer, m_textBuffer;
    FontAtlas m_font;
    MeshCache m_meshes;
    std::vector<engine::DrawItem> m_items;
    std::vector<float> m_scratch;
    std::vector<float> m_textVertices;
    std::vector<GlyphQuad> m_glyphs;
    RenderStats m_stats;
    int64_t m_frame = 0;
    int64_t m_cameraPass = 0;
};

}  // namespace gfx
