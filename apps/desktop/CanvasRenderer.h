// Draws the runtime's UI canvases over the 3D picture with OpenGL ES 3.0: images as antialiased procedural
// shapes (engine/ui/ShapeSprites.h: rounded cards, circles, rings, stars...), partly filled images, texts with
// alignment, best fit, wrapping, shadows and outlines, canvas-group fades and RectMask2D clipping. Root
// canvases are drawn by sorting order, each hierarchy in order (later siblings on top).
// Construct and destroy it with the window's context current.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/gfx/FontAtlas.h"
#include "apps/gfx/GlObjects.h"
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
class Runtime;
class Text;
class Canvas;
class Image;
class RectTransform;
}  // namespace engine

namespace Tolvane::Desktop {

class CanvasRenderer {
public:
    // Null with a message when the program or the fonts cannot be made. `fontFile` is the regular face; a
    // "-Bold" file beside it is used for bold text when it exists.
    static std::unique_ptr<CanvasRenderer> Create(const std::filesystem::path& fontFile, std::string& error);

    // Draws every enabled root canvas of the runtime into the current framebuffer of width x height pixels.
    void Draw(engine::Runtime& runtime, int width, int height);

private:
    CanvasRenderer() = default;
    struct Vertex {
        float x, y;            // screen pixels
        float u, v;            // local units from the rectangle's centre, or atlas coordinates for glyphs
        float hx, hy;          // half size in local units
        float r, g, b, a;
        float kind, param, pixelsPerUnit;
        float fillMethod, fillAmount, fillOrigin;
    };
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Clip&) const = default;
    };

    // Sets m_fix for a world-space canvas; false when it cannot be seen (no main camera, behind it).
    bool WorldCanvasOnScreen(engine::Runtime& runtime, const engine::Canvas& canvas);
    void Walk(engine::GameObject& object, Clip clip);
    void DrawImage(const engine::Image& image, const engine::RectTransform& rect);
    void DrawText(const engine::Text& text, const engine::RectTransform& rect);
    void AppendText(const gfx::FontAtlas& font, const std::vector<std::string>& lines, const engine::Matrix4x4& toScreen,
                    const engine::Vector2& origin, float size, float boxWidth, int alignColumn, const engine::Color& colour);
    void Quad(const engine::Matrix4x4& toScreen, const engine::Vector2& min, const engine::Vector2& max, const Vertex& style);
    void Use(const Clip& clip, GLuint texture);
    void Flush();

    gfx::GlProgram m_program;
    gfx::GlVertexArray m_vao;
    gfx::GlBuffer m_buffer;
    gfx::FontAtlas m_regular, m_bold;
    GLint m_screen = -1, m_font = -1;
    std::vector<Vertex> m_vertices;
    Clip m_clip;
    GLuint m_texture = 0;
    int m_width = 0, m_height = 0;
    // Put before every quad's own matrix: identity for screen canvases; for a world-space canvas, its layout
    // swapped for where the main camera sees the canvas (a billboard at the perspective's size there).
    engine::Matrix4x4 m_fix{1.0f};
};

}  // namespace Tolvane::Desktop
