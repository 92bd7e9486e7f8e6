// The UI canvases' drawing: one shader draws every shape by its signed distance (antialiased at any scale)
// and every glyph from the font atlas; vertices are batched until the clip rectangle or the font changes.
#include "apps/desktop/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "apps/gfx/GlShaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace Tolvane::Desktop {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector4;

// Shape kinds run from 0 to 7, so 100 stays well clear of them and the fragment shader can pick
// out glyphs with a plain "above 99.5" test.
constexpr float kGlyph = 100.0f;   // the kind of a glyph vertex
// A negative fill method makes the shader's Filled() accept the whole quad; the methods in use are
// 0, 1 and 4.
constexpr float kNoFill = -1.0f;

// Positions arrive in pixels with y upwards and become clip space here: on a screen 540 wide, x =
// 270 gives 270 / 540 * 2 - 1 = 0, the centre. The attribute order and sizes must match the fields
// of Vertex, because Create() derives the byte offsets from that order. The flat outputs hold the
// same value at each corner of a quad, so they need no interpolation.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aShape;
layout(location = 5) in vec3 aFill;
uniform vec2 uScreen;
out vec2 vLocal;
flat out vec2 vHalf;
out vec4 vColor;
flat out vec3 vShape;
flat out vec3 vFill;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each shape yields d, its distance in local units, negative inside. Multiplying by pixels per
// unit makes the edge one pixel wide at any scale: d = 0 gives alpha 0.5, half a pixel inwards
// gives 1, half a pixel outwards gives 0. Kinds are floats, hence the comparisons at halves. A
// horizontal fill of 0.25 on a half width of 50 keeps p.x + 50 <= 25, the left quarter. Corner
// radii are capped at half the shorter side. Glyphs leave before the fill test because their
// vLocal holds atlas coordinates.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
flat in vec2 vHalf;
in vec4 vColor;
flat in vec3 vShape;
flat in vec3 vFill;
uniform sampler2D uFont;
out vec4 oColor;

float sdBox(vec2 p, vec2 h, float r) {
    vec2 q = abs(p) - h + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float sdEllipse(vec2 p, vec2 h) {
    float m = min(h.x, h.y);
    return (length(p / h) - 1.0) * m;
}
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float sdStar5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float sdRhombus(vec2 p, vec2 b) {
    p = abs(p);
    vec2 q = b - 2.0 * p;
    float h = clamp((q.x * b.x - q.y * b.y) / dot(b, b), -1.0, 1.0);
    float d = length(p - 0.5 * b * vec2(1.0 - h, 1.0 + h));
    return d * sign(p.x * b.y + p.y * b.x - b.x * b.y);
}
bool Filled(vec2 p, vec2 h) {
    float method = vFill.x, amount = vFill.y, origin = vFill.z;
    if (method < 0.0) return true;
    if (method < 0.5) return (origin < 0.5 ? p.x + h.x : h.x - p.x) <= amount * 2.0 * h.x;
    if (method < 1.5) return (origin < 0.5 ? p.y + h.y : h.y - p.y) <= amount * 2.0 * h.y;
    // Radial: the angle swept from the origin side, clockwise unless the origin carries +10.
    bool clockwise = origin < 9.5;
    float side = mod(origin, 10.0);
    float start = side < 0.5 ? -1.5707963 : side < 1.5 ? 0.0 : side < 2.5 ? 1.5707963 : 3.1415926;
    float a = atan(p.y, p.x) - start;
    if (clockwise) a = -a;
    a = mod(a, 6.2831853);
    return a <= amount * 6.2831853;
}
void main() {
    float kind = vShape.x, param = vShape.y, ppu = vShape.z;
    if (kind > 99.5) {
        float a = texture(uFont, vLocal).r * vColor.a;
        if (a < 0.01) discard;
        oColor = vec4(vColor.rgb, a);
        return;
    }
    vec2 p = vLocal, h = vHalf;
    if (!Filled(p, h)) discard;
    float d;
    float alpha;
    if (kind < 0.5) d = sdBox(p, h, 0.0);
    else if (kind < 1.5) d = sdBox(p, h, min(param, min(h.x, h.y)));
    else if (kind < 2.5) d = sdEllipse(p, h);
    else if (kind < 3.5) d = abs(sdEllipse(p, h) + param * 0.5) - param * 0.5;
    else if (kind < 4.5) d = sdTriangle(p, vec2(-h.x, -h.y), vec2(h.x, 0.0), vec2(-h.x, h.y));
    else if (kind < 5.5) { float m = min(h.x, h.y); d = sdStar5(p / m, 1.0, 0.46) * m; }
    else if (kind < 6.5) d = sdRhombus(p, h);
    else {
        float r = min(param, min(h.x, h.y));
        d = sdBox(p, h, r);
        alpha = clamp(-d / max(r, 1.0), 0.0, 1.0);
        alpha = alpha * alpha * (3.0 - 2.0 * alpha);
        if (alpha * vColor.a < 0.004) discard;
        oColor = vec4(vColor.rgb, vColor.a * alpha);
        return;
    }
    alpha = clamp(0.5 - d * ppu, 0.0, 1.0);
    if (alpha * vColor.a < 0.004) discard;
    oColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// These numbers are a contract with the thresholds in kFragment: Star is 5 because the shader
// tests for a kind below 5.5 after ruling out those below 4.5. A new kind needs a change in both
// places.
float KindOf(engine::ShapeSprites::Kind kind) {
    using K = engine::ShapeSprites::Kind;
    switch (kind) {
    case K::None: return 0.0f;
    case K::Rounded: return 1.0f;
    case K::Circle: return 2.0f;
    case K::Ring: return 3.0f;
    case K::Triangle: return 4.0f;
    case K::Star: return 5.0f;
    case K::Diamond: return 6.0f;
    case K::Soft: return 7.0f;
    }
    // Reached only by a value outside the listed kinds, which then draws as a plain box.
    return 0.0f;
}

// The result has at least one entry, even for empty text, and a trailing newline adds an empty
// one: "a\n" gives "a" and "". DrawText relies on this when it computes lines.size() - 1 on an
// unsigned size.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

}  // namespace

// Builds the program, then the fonts, then the vertex layout. A failure in the shader or the
// regular face returns null, and the partly built renderer is released by its unique_ptr.
std::unique_ptr<CanvasRenderer> CanvasRenderer::Create(const std::filesystem::path& fontFile, std::string& error) {
    std::unique_ptr<CanvasRenderer> r(new CanvasRenderer());
    r->m_program = gfx::BuildProgram(kVertex, kFragment, error);
    if (!r->m_program.get()) {
        error = "canvas shader: " + error;
        return nullptr;
    }
    r->m_screen = glGetUniformLocation(r->m_program.get(), "uScreen");
    r->m_font = glGetUniformLocation(r->m_program.get(), "uFont");
    // Big enough for the largest titles at phone resolutions; the atlas holds Latin-1 at this size.
    constexpr float kBake = 72.0f;
    if (!r->m_regular.Load(fontFile, kBake, error)) return nullptr;
    std::filesystem::path bold = fontFile;
    // The bold face is looked up by name in the same folder: "Sans.ttf" leads to "Sans-Bold.ttf".
    bold.replace_filename(fontFile.stem().string() + "-Bold" + fontFile.extension().string());
    std::string ignored;
    // A missing or unreadable bold file isn't an error: its message goes to `ignored` and the
    // regular face is loaded a second time in its place, so bold text still has an atlas to draw
    // from.
    if (!std::filesystem::exists(bold) || !r->m_bold.Load(bold, kBake, ignored)) r->m_bold.Load(fontFile, kBake, error);

    r->m_vao = gfx::MakeVertexArray();
    r->m_buffer = gfx::MakeBuffer();
    glBindVertexArray(r->m_vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, r->m_buffer.get());
    const GLsizei stride = sizeof(Vertex);
    // Float counts of the six shader attributes. They add up to 16, the number of floats in
    // Vertex, and any field added to Vertex must be added here in the same position.
    const int sizes[] = {2, 2, 2, 4, 3, 3};
    size_t offset = 0;
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        // With a buffer bound, the last argument is a byte offset into it rather than an address:
        // 0, 8, 16, 24, 40 and 52. The call also records the bound buffer in the vertex array, so
        // both must be bound before this loop.
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(sizes[i]) * sizeof(float);
    }
    glBindVertexArray(0);
    return r;
}

// Sets up the GL state once, lets Walk() queue quads for each root canvas, and draws whatever is
// still queued at the end. Depth testing is off, so the order in which quads are queued is the
// order in which they cover each other.
void CanvasRenderer::Draw(engine::Runtime& runtime, int width, int height) {
    auto* canvases = runtime.GetSystem<engine::CanvasSystem>();
    // Returning here leaves the GL state untouched, and a zero size never reaches the division by
    // uScreen in the shader.
    if (!canvases || width <= 0 || height <= 0) return;
    m_width = width;
    m_height = height;
    glUseProgram(m_program.get());
    glUniform2f(m_screen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(m_font, 0);
    glActiveTexture(GL_TEXTURE0);
    // m_texture has to name the texture that is really bound, because Use() skips the bind when
    // the two agree.
    m_texture = m_regular.texture();
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour is weighted by the source alpha, but alpha itself is accumulated with a factor of
    // one. Drawing alpha 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1, so the picture stays
    // opaque; the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_vao.get());
    // The array buffer binding isn't part of the vertex array state, so it is set separately for
    // the glBufferData call in Flush().
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer.get());
    // The remembered clip and the scissor switch are reset together, since Use() compares only
    // against the remembered one.
    m_clip = Clip{};
    glDisable(GL_SCISSOR_TEST);
    for (engine::Canvas* canvas : canvases->RootCanvasesInDrawOrder()) {
        // Reset for each canvas so that the placement of a world-space canvas doesn't carry over
        // to the next one. Quad() applies m_fix on the CPU, so changing it needs no flush and a
        // batch may span several canvases.
        m_fix = Matrix4x4(1.0f);
        if (canvas->renderMode() == engine::RenderMode::WorldSpace && !WorldCanvasOnScreen(runtime, *canvas)) continue;
        Walk(canvas->gameObject(), Clip{});
    }
    m_fix = Matrix4x4(1.0f);
    // Use() flushes only when something changes, so the last batch is still waiting here. It must
    // be drawn before the scissor test goes off, or it would lose its clip.
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// The canvas is drawn facing the screen: only its position and its x scale are taken from the
// world, not its rotation. When several cameras carry the tag, the last one in the list is used.
bool CanvasRenderer::WorldCanvasOnScreen(engine::Runtime& runtime, const engine::Canvas& canvas) {
    const engine::Camera* camera = nullptr;
    if (auto* world = runtime.GetSystem<engine::RenderWorld>())
        for (const engine::Camera* c : world->cameras())
            if (c->CompareTag("MainCamera")) camera = c;
    const auto* root = canvas.gameObject().GetComponent<engine::RectTransform>();
    if (!camera || !root) return false;
    const engine::Transform& t = canvas.transform();
    const engine::Vector3 seen = camera->WorldToScreenPoint(t.position());
    // The depth is a divisor below, so a canvas at or in front of the near plane is rejected
    // before it can give an infinite or negative scale.
    if (seen.z <= camera->nearClipPlane) return false;
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    // A perspective camera sees a height of 2 * z * tan(fov / 2) at depth z. With a 60 degree
    // view, z = 10 and 960 pixels that is about 11.55 units, or 83 pixels per unit; a canvas scale
    // of 0.01 then gives 0.83 pixels per canvas unit.
    const float pixelsPerUnit = camera->pixelHeight() / (2.0f * seen.z * tanHalf) * t.lossyScale().x;
    // Read from right to left: the inverse takes screen positions back to the root's local units,
    // the scale sizes them for the distance, and the translation moves them to the seen point.
    // Quad() puts this in front of each element's own matrix, so children keep their layout
    // relative to the root.
    m_fix = glm::translate(Matrix4x4(1.0f), engine::Vector3(seen.x, seen.y, 0.0f)) *
            glm::scale(Matrix4x4(1.0f), engine::Vector3(pixelsPerUnit, pixelsPerUnit, 1.0f)) *
            glm::inverse(root->localToScreenMatrix());
    return true;
}

// Draws an object's own graphics, then its children, so children cover their parent. The clip is
// passed by value: a mask narrows it for its own subtree and siblings aren't affected.
void CanvasRenderer::Walk(engine::GameObject& object, Clip clip) {
    // Leaving here skips the whole subtree, not just this object.
    if (!object.activeSelf() || object.isTornDown()) return;
    const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    // An object without a RectTransform draws nothing, but its children are still visited with the
    // clip unchanged.
    if (rect) {
        // The clip must be current before anything is queued. The texture stays as it is because
        // shapes don't sample it, so an image drawn after a text needs no new batch.
        Use(clip, m_texture);
        for (const auto& component : object.components()) {
            if (component->isTornDown() || !component->enabled()) continue;
            if (const auto* image = dynamic_cast<const engine::Image*>(component.get()))
                DrawImage(*image, *rect);
            else if (const auto* text = dynamic_cast<const engine::Text*>(component.get()))
                DrawText(*text, *rect);
            else if (const auto* raw = dynamic_cast<const engine::RawImage*>(component.get())) {
                // The kind stays 0 from the zero initialisation, which the shader draws as a plain
                // box.
                Vertex style{};
                const Color c = raw->drawnColor();
                style.r = c.r, style.g = c.g, style.b = c.b, style.a = c.a;
                style.pixelsPerUnit = 1.0f;
                style.fillMethod = kNoFill;
                if (c.a > 0.002f) {
                    const engine::Rect r = rect->rect();
                    Quad(rect->localToScreenMatrix(), r.min(), r.max(), style);
                }
            }
        }
        // The mask is applied after the object's own components have been drawn, so it clips the
        // children and not the graphics beside it.
        if (const auto* mask = object.GetComponent<engine::RectMask2D>(); mask && mask->enabled()) {
            const engine::Rect s = rect->screenRect();
            // Rounded outwards so that partly covered pixels stay visible: an extent from 10.4 to
            // 20.2 becomes 10 to 21.
            int x0 = static_cast<int>(std::floor(s.x)), y0 = static_cast<int>(std::floor(s.y));
            int x1 = static_cast<int>(std::ceil(s.x + s.width)), y1 = static_cast<int>(std::ceil(s.y + s.height));
            if (clip.on) {
                // Nested masks intersect, so an inner mask can only shrink the visible area.
                x0 = std::max(x0, clip.x), y0 = std::max(y0, clip.y);
                x1 = std::min(x1, clip.x + clip.w), y1 = std::min(y1, clip.y + clip.h);
            }
            // Masks that don't overlap would give a negative size, which glScissor rejects as an
            // error. Clamped to zero, the clip hides the whole subtree instead.
            clip = Clip{true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
    }
    for (engine::Transform* child : object.transform().children()) Walk(child->gameObject(), clip);
}

// Translates an image into one styled quad. Nearly transparent images are dropped first, so they
// cost no vertices.
void CanvasRenderer::DrawImage(const engine::Image& image, const engine::RectTransform& rect) {
    const Color c = image.drawnColor();
    if (c.a <= 0.002f) return;
    const engine::ShapeSprites::Shape shape = engine::ShapeSprites::Parse(image.sprite());
    Vertex style{};
    style.r = c.r, style.g = c.g, style.b = c.b, style.a = c.a;
    style.kind = KindOf(shape.kind);
    style.param = shape.parameter;
    // A named picture the renderer has no texture for shows as a rounded tile of its colour.
    if (shape.kind == engine::ShapeSprites::Kind::None && !image.sprite().empty()) {
        style.kind = 1.0f;
        // The corner radius is a fifth of the shorter side: 12 for a tile of 100 x 60.
        style.param = 0.2f * std::min(rect.rect().width, rect.rect().height);
    }
    style.fillMethod = kNoFill;
    if (image.type() == engine::Image::Type::Filled) {
        using M = engine::Image::FillMethod;
        const M method = image.fillMethod();
        // Every method other than horizontal and vertical is sent as 4, which falls past the
        // shader's linear tests into the angle sweep.
        style.fillMethod = method == M::Horizontal ? 0.0f : method == M::Vertical ? 1.0f : 4.0f;
        style.fillAmount = image.fillAmount();
        // For the angle sweep, origin and direction share one float: origin 2 swept anticlockwise
        // is sent as 12, and the shader recovers the side with mod 10 and the direction from the
        // value being above 9.5.
        style.fillOrigin = static_cast<float>(image.fillOrigin()) + (image.fillClockwise() ? 0.0f : 10.0f);
        // The shader's test is "less than or equal", so an amount of zero could still light
        // fragments exactly on the starting edge.
        if (style.fillAmount <= 0.0f) return;
    }
    const engine::Rect r = rect.rect();
    Quad(rect.localToScreenMatrix(), r.min(), r.max(), style);
}

// Appends one rectangle as six vertices already in screen pixels. For shapes the local coordinates
// and half size are worked out here; for glyphs the same fields of `style` carry atlas
// coordinates, which is why the two are handled apart.
void CanvasRenderer::Quad(const Matrix4x4& ownMatrix, const Vector2& min, const Vector2& max, const Vertex& style) {
    const Matrix4x4 toScreen = m_fix * ownMatrix;
    Vertex v = style;
    // The length of the first matrix column is the number of pixels one local unit covers along x.
    // At a scale of 2 it is 2, and the shader's one-pixel edge then spans half a local unit.
    // Rotation doesn't change this length.
    const float ppu = glm::length(engine::Vector3(toScreen[0]));
    // The lower bound keeps the factor positive for an element scaled to nothing. The glyph branch
    // of the shader doesn't use it.
    v.pixelsPerUnit = style.kind == kGlyph ? 1.0f : std::max(ppu, 1e-4f);
    const Vector2 centre = (min + max) * 0.5f;
    if (style.kind != kGlyph) {
        v.hx = (max.x - min.x) * 0.5f;
        v.hy = (max.y - min.y) * 0.5f;
    }
    const Vector2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    Vertex out[4];
    for (int i = 0; i < 4; ++i) {
        const Vector4 p = toScreen * Vector4(corners[i].x, corners[i].y, 0.0f, 1.0f);
        out[i] = v;
        out[i].x = p.x;
        out[i].y = p.y;
        if (style.kind != kGlyph) {
            // Measured from the centre because the distance functions are symmetric about the
            // origin: a rectangle 100 wide runs from -50 to 50, whatever its pivot.
            out[i].u = corners[i].x - centre.x;
            out[i].v = corners[i].y - centre.y;
        }
    }
    if (style.kind == kGlyph) {
        // The glyph's atlas rectangle arrives in hx, hy (min) and u, v (max).
        const float u0 = style.hx, v0 = style.hy, u1 = style.u, v1 = style.v;
        // The corners run from min along the bottom, then back along the top, so min pairs with
        // the atlas minimum and max with the atlas maximum. The values come from `style`, since
        // the same fields in `out` are overwritten here.
        out[0].u = u0, out[0].v = v0;
        out[1].u = u1, out[1].v = v0;
        out[2].u = u1, out[2].v = v1;
        out[3].u = u0, out[3].v = v1;
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2; there is no index buffer, so
    // both ends are stored twice.
    for (int i : {0, 1, 2, 0, 2, 3}) m_vertices.push_back(out[i]);
}

// Chooses the face, wraps and sizes the lines, finds the top of the block, then hands the same
// lines to AppendText once for each shadow or outline copy and once for the text itself. All
// lengths are in the rectangle's local units.
void CanvasRenderer::DrawText(const engine::Text& text, const engine::RectTransform& rect) {
    const Color c = text.drawnColor();
    const std::string plain = text.plainText();
    if (c.a <= 0.002f || plain.empty()) return;
    const gfx::FontAtlas& font =
        text.fontStyle() == engine::FontStyle::Bold || text.fontStyle() == engine::FontStyle::BoldAndItalic ? m_bold : m_regular;
    const engine::Rect box = rect.rect();
    std::vector<gfx::GlyphQuad> scratch;
    // The width is for a font size of 1, so callers multiply it by the size they are trying.
    auto measure = [&](const std::string& line) {
        float w = 0.0f;
        font.Layout(line, scratch, w);
        return w;
    };
    const float spacing = 1.12f * std::max(0.5f, text.lineSpacing());
    // Greedy word wrap at size s, then best fit shrinks s until the block fits the box.
    auto wrap = [&](float s) {
        std::vector<std::string> lines;
        for (const std::string& paragraph : SplitLines(plain)) {
            std::string line, word;
            size_t i = 0;
            auto flushWord = [&] {
                if (word.empty()) return;
                const std::string candidate = line.empty() ? word : line + " " + word;
                // A word is accepted on an empty line without a check, so one wider than the box
                // sticks out instead of being broken up.
                if (!line.empty() && measure(candidate) * s > box.width) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                word.clear();
            };
            for (; i < paragraph.size(); ++i) {
                // Empty words are ignored in flushWord, so a run of spaces counts as one and
                // leading spaces vanish.
                if (paragraph[i] == ' ')
                    flushWord();
                else
                    word += paragraph[i];
            }
            flushWord();
            // Also pushes the empty line of an empty paragraph, which keeps blank lines in the
            // text.
            lines.push_back(line);
        }
        return lines;
    };
    float size = static_cast<float>(text.resizeTextForBestFit() ? text.resizeTextMaxSize() : text.fontSize());
    const float minSize = static_cast<float>(text.resizeTextForBestFit() ? text.resizeTextMinSize() : text.fontSize());
    std::vector<std::string> lines = wrap(size);
    // Each step takes off 2 but stops at the minimum: from 40 down to 15 it tries 40, 38 and so on
    // to 16, then settles on 15 without a further check, so text may still overflow at the
    // minimum. Wrapping is repeated because smaller words may fit on fewer lines.
    while (text.resizeTextForBestFit() && size > minSize) {
        float widest = 0.0f;
        for (const std::string& l : lines) widest = std::max(widest, measure(l) * size);
        const float height = size * (1.0f + spacing * static_cast<float>(lines.size() - 1));
        // Half a unit of tolerance keeps rounding from costing a whole size step.
        if (widest <= box.width + 0.5f && height <= box.height + 0.5f) break;
        size = std::max(minSize, size - 2.0f);
        lines = wrap(size);
    }
    const int anchor = static_cast<int>(text.alignment());
    // The nine alignments are numbered row by row from the upper left: 5 gives column 2 and row 1,
    // the right side at middle height.
    const int column = anchor % 3, row = anchor / 3;
    const float block = size * (1.0f + spacing * static_cast<float>(lines.size() - 1));
    // y grows upwards, so this is the block's upper edge. For a box from 0 to 100 and a block 40
    // high it is 100 at the top, 70 in the middle and 40 at the bottom.
    float top = row == 0 ? box.y + box.height : row == 1 ? box.y + box.height * 0.5f + block * 0.5f : box.y + block;
    const Vector2 origin(box.x, top);
    const Matrix4x4 toScreen = rect.localToScreenMatrix();
    auto pass = [&](Vector2 offset, const Color& colour) {
        AppendText(font, lines, toScreen, origin + offset, size, box.width, column, colour);
    };
    // Effects are queued before the text so that it covers them.
    for (const auto& component : text.gameObject().components()) {
        const auto* shadow = dynamic_cast<const engine::Shadow*>(component.get());
        if (!shadow || !shadow->enabled()) continue;
        Color e = shadow->effectColor();
        // Makes the effect fade together with its text.
        if (shadow->useGraphicAlpha()) e.a *= c.a;
        const Vector2 d = shadow->effectDistance();
        // An Outline is also a Shadow, so the cast above accepts both and this one separates them.
        // The outline is made of four copies, one towards each diagonal.
        if (dynamic_cast<const engine::Outline*>(shadow))
            for (const Vector2 o : {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)}) pass(o, e);
        else
            pass(d, e);
    }
    pass(Vector2(0.0f), c);
}

// Lays out each line again at size 1 and queues one quad per glyph. `origin` is the left end of
// the block's upper edge.
void CanvasRenderer::AppendText(const gfx::FontAtlas& font, const std::vector<std::string>& lines,
                                const Matrix4x4& toScreen, const Vector2& origin, float size, float boxWidth,
                                int alignColumn, const Color& colour) {
    // Passing the current clip means only a change of font can end the batch here.
    Use(m_clip, font.texture());
    const float spacing = size * 1.12f;
    std::vector<gfx::GlyphQuad> quads;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = 0.0f;
        font.Layout(lines[i], quads, width);
        const float lineWidth = width * size;
        // In a box 200 wide, a line of 120 starts at 0, 40 or 80 for left, centre and right. A
        // line wider than the box gets a negative offset when centred or right-aligned.
        const float x = origin.x + (alignColumn == 0 ? 0.0f : alignColumn == 1 ? (boxWidth - lineWidth) * 0.5f : boxWidth - lineWidth);
        // The first baseline lies one font size below the top, and later lines go down from there.
        const float baseY = origin.y - size - spacing * static_cast<float>(i);
        for (const gfx::GlyphQuad& q : quads) {
            Vertex style{};
            style.r = colour.r, style.g = colour.g, style.b = colour.b, style.a = colour.a;
            style.kind = kGlyph;
            style.fillMethod = kNoFill;
            // Glyphs have no use for a half size, so hx and hy are free to carry the atlas minimum
            // to Quad().
            style.hx = q.uvMin.x, style.hy = q.uvMin.y, style.u = q.uvMax.x, style.v = q.uvMax.y;
            Quad(toScreen, Vector2(x, baseY) + q.min * size, Vector2(x, baseY) + q.max * size, style);
        }
    }
}

// Gate for changes of clip and texture. Queued vertices belong to the old state, so they must be
// drawn before either changes; the remembered values are updated last, to match what GL now has.
void CanvasRenderer::Use(const Clip& clip, GLuint texture) {
    if (clip == m_clip && texture == m_texture) return;
    Flush();
    if (clip.on)
        glEnable(GL_SCISSOR_TEST), glScissor(clip.x, clip.y, clip.w, clip.h);
    else
        glDisable(GL_SCISSOR_TEST);
    if (texture != m_texture) glBindTexture(GL_TEXTURE_2D, texture);
    m_clip = clip;
    m_texture = texture;
}

void CanvasRenderer::Flush() {
    if (m_vertices.empty()) return;
    // Specifies a new store for each batch, so GL can go on reading an earlier batch while this
    // one is written.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    // Clearing keeps the vector's capacity, so later batches can reuse the memory.
    m_vertices.clear();
}

}  // namespace Tolvane::Desktop
