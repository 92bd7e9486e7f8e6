// The GLES3 renderer: per-camera passes over the render world's draw list.
#include "apps/gfx/GlesRenderer.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "apps/gfx/GlShaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace gfx {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

// One camera's values for the length of its pass. View space looks along +z, so points in front of
// the camera have a positive z; the culling in DrawMeshes depends on that.
struct GlesRenderer::CameraView {
    Matrix4x4 view{1.0f};
    Matrix4x4 proj{1.0f};
    Matrix4x4 viewProj{1.0f};
    Vector3 position{0.0f};
    Vector3 right{1, 0, 0}, up{0, 1, 0};
    float nearClip = 0.3f, farClip = 1000.0f;
    float tanHalfY = 0.5f, tanHalfX = 0.5f;
};

namespace {

// Gives -1 for a uniform that the variant does not use. GL ignores writes to location -1, which
// lets Bind set the same list for every variant.
GLint U(const GlProgram& p, const char* name) { return glGetUniformLocation(p.get(), name); }
void Set(GLint loc, const Color& c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }
void Set3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

// A colour may be stored as Color or as Vector4; a missing value or one of another type gives the
// fallback.
Color ColorOf(const engine::MaterialProperties::Value* v, const Color& fallback) {
    if (!v) return fallback;
    if (const auto* c = std::get_if<Color>(v)) return *c;
    if (const auto* q = std::get_if<Vector4>(v)) return {q->x, q->y, q->z, q->w};
    return fallback;
}
float FloatOf(const engine::MaterialProperties::Value* v, float fallback) {
    if (const auto* f = v ? std::get_if<float>(v) : nullptr) return *f;
    return fallback;
}

// Names not listed here are drawn as Lit.
MeshMode ModeOf(const std::string& shader) {
    if (shader == "Unlit" || shader == "Sprite") return MeshMode::Unlit;
    if (shader == "Water") return MeshMode::Water;
    return MeshMode::Lit;
}

}  // namespace

// Needs a current GL context. A failure at any step returns null, and the handles made so far
// delete their objects.
std::unique_ptr<GlesRenderer> GlesRenderer::Create(const std::filesystem::path& fontFile, std::string& error) {
    std::unique_ptr<GlesRenderer> r(new GlesRenderer());
    // Building the plainest variant up front makes a broken mesh shader fail here; the others are
    // built when first drawn. Program logs the compiler's message itself, so error just points to
    // the log.
    if (!r->Program(MeshVariant{})) {
        error = "the mesh shader does not build (see the log)";
        return nullptr;
    }
    r->m_sky = BuildSkyProgram(error);
    if (!r->m_sky) return nullptr;
    r->m_text = BuildTextProgram(error);
    if (!r->m_text) return nullptr;
    if (!r->m_font.Load(fontFile, 48.0f, error)) return nullptr;
    // This vertex array stays without attributes, because the sky shader makes its corners from
    // gl_VertexID.
    r->m_skyVao = MakeVertexArray();
    r->m_dynamicVao = MakeVertexArray();
    r->m_dynamicBuffer = MakeBuffer();
    glBindVertexArray(r->m_dynamicVao.get());
    // glVertexAttribPointer records the buffer bound at the time of the call, so the buffer has to
    // be bound before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, r->m_dynamicBuffer.get());
    // Float counts per attribute, in the order of the shader's locations. They add up to
    // kMeshFloats and start at floats 0, 3, 6 and 8 of a vertex.
    const int meshSizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, meshSizes[a], GL_FLOAT, GL_FALSE, kMeshFloats * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(meshSizes[a]);
    }
    r->m_textVao = MakeVertexArray();
    r->m_textBuffer = MakeBuffer();
    glBindVertexArray(r->m_textVao.get());
    glBindBuffer(GL_ARRAY_BUFFER, r->m_textBuffer.get());
    // Position, uv and colour make 9 floats, starting at 0, 3 and 5. The 9 is repeated in
    // AppendText and FlushText and has to change with them.
    const int textSizes[3] = {3, 2, 4};
    offset = 0;
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, textSizes[a], GL_FLOAT, GL_FALSE, 9 * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(textSizes[a]);
    }
    glBindVertexArray(0);
    return r;
}

void GlesRenderer::Render(const engine::RenderWorld& world, int width, int height, float time) {
    // The new number makes Bind send its uniforms afresh and is the one handed to the mesh cache
    // during this frame.
    ++m_frame;
    m_stats = {};
    // glClear obeys the scissor box and the depth mask, so both are reset before the whole surface
    // is cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The list is gathered once and shared by all cameras; DrawMeshes keeps pointers into it, so
    // it must not change during the passes.
    world.CollectDrawList(m_items);

    for (const engine::Camera* camera : world.cameras()) {
        const Vector4 r = camera->pixelRect();
        const GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
        // A collapsed rectangle still gets one pixel, so the sizes handed to GL stay positive.
        const GLsizei w = std::max(1, static_cast<int>(r.z)), h = std::max(1, static_cast<int>(r.w));
        glViewport(x, y, w, h);
        // The viewport does not limit glClear; the scissor box does, and keeps this camera's clear
        // inside its own rectangle.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        CameraView view;
        view.view = camera->worldToCameraMatrix();
        view.proj = camera->projectionMatrix();
        view.viewProj = view.proj * view.view;
        view.position = camera->transform().position();
        view.right = camera->transform().right();
        view.up = camera->transform().up();
        view.nearClip = camera->nearClipPlane;
        view.farClip = camera->farClipPlane;
        // fieldOfView is the full vertical angle in degrees. At 90 the tangent of half of it is 1,
        // and an aspect of 1.5 makes tanHalfX 1.5.
        view.tanHalfY = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        view.tanHalfX = view.tanHalfY * camera->aspect();

        const auto& sky = world.settings().skybox;
        const Color bg = camera->backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        // Clearing depth as well lets this camera draw over whatever earlier cameras left in the
        // same rectangle.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The sky goes after the opaque meshes, at the far plane, so that it shades only the pixels they
        // leave uncovered (a software rasteriser pays for every covered pixel twice otherwise).
        DrawMeshes(world, view, time, camera->clearFlags == engine::CameraClearFlags::Skybox ? sky.get() : nullptr);
        DrawWorldLabels(world, view);
    }
    // Screen labels are placed in pixels of the whole surface, so the last camera's rectangle has
    // to be lifted first.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    DrawScreenLabels(world, width, height);
    glBindVertexArray(0);
    // Trimming waits until the last draw that fetched a mesh under this frame number.
    m_meshes.Trim(m_frame);
}

void GlesRenderer::DrawSky(const engine::Material& sky, const CameraView& view) {
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1, the same as the cleared buffer, so GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    // The sky is tested against depth but writes none. The mask is turned on again at the end, as
    // later clears depend on it.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_sky.get());
    // Takes far-plane points from clip space back to the world, where the shader turns them into
    // view directions.
    const Matrix4x4 inv = glm::inverse(view.viewProj);
    glUniformMatrix4fv(U(m_sky, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3f(U(m_sky, "uCamPos"), view.position.x, view.position.y, view.position.z);
    Set3(U(m_sky, "uTop"), sky.GetColor("_SkyColor1"));
    Set3(U(m_sky, "uBottom"), sky.GetColor("_SkyColor2"));
    glBindVertexArray(m_skyVao.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_stats.drawCalls;
    glDepthMask(GL_TRUE);
}

// Builds a variant on first use and keeps it under its key: Unlit with fog and 3 shadows is 1 | 8
// | 48 = 57. Returns null when the variant does not build, and callers then skip the draw.
GlesRenderer::MeshProgram* GlesRenderer::Program(const MeshVariant& variant) {
    auto it = m_programs.find(variant.Key());
    // A failed build stays in the map as an empty program, so it is logged once and not compiled
    // again for each draw.
    if (it != m_programs.end()) return it->second.program ? &it->second : nullptr;
    MeshProgram& p = m_programs[variant.Key()];
    std::string error;
    p.program = BuildMeshProgram(variant, error);
    if (!p.program) {
        engine::Debug::LogError("GlesRenderer - a mesh shader does not build: " + error);
        return nullptr;
    }
    const GlProgram& g = p.program;
    // The locations that change with each draw are looked up once; Bind looks up the rest by name
    // once per camera pass.
    p.model = U(g, "uModel");
    p.normal = U(g, "uNormalMat");
    p.color = U(g, "uColor");
    p.highlight = U(g, "uHighlight");
    p.amount = U(g, "uAmount");
    return &p;
}

// Uniform values stay with their program, so the shared ones are sent just the first time a
// program is used in a camera pass. Values that differ per item are left to the caller.
void GlesRenderer::Bind(MeshProgram& p, const FrameUniforms& f) {
    // This comes before the early return, because another program may have been bound since the
    // last call.
    glUseProgram(p.program.get());
    if (p.frame == m_frame && p.camera == f.camera) return;
    p.frame = m_frame;
    p.camera = f.camera;
    const GlProgram& g = p.program;
    glUniformMatrix4fv(U(g, "uViewProj"), 1, GL_FALSE, glm::value_ptr(f.view->viewProj));
    glUniform3f(U(g, "uCamPos"), f.view->position.x, f.view->position.y, f.view->position.z);
    glUniform1f(U(g, "uTime"), f.time);
    glUniform1f(U(g, "uInvincible"), f.invincible);
    glUniform3f(U(g, "uLightDir"), f.lightDir.x, f.lightDir.y, f.lightDir.z);
    Set3(U(g, "uLightColor"), f.lightColor);
    Set3(U(g, "uAmbient"), f.ambient);
    Set3(U(g, "uFogColor"), f.fogColor);
    glUniform2f(U(g, "uFogRange"), f.fogStart, f.fogEnd);
    // The full arrays go up whatever the count; the shader loop reads the first SHADOWS entries.
    glUniform4fv(U(g, "uShadows"), kMaxShadows, f.shadows);
    glUniform2fv(U(g, "uShadowParams"), kMaxShadows, f.shadowParams);
    Set3(U(g, "uWaterA"), f.waterA);
    Set3(U(g, "uWaterB"), f.waterB);
    glUniform3f(U(g, "uWaterOrigin"), f.waterOrigin.x, f.waterOrigin.y, f.waterOrigin.z);
    glUniform1f(U(g, "uWaterDistSq"), f.waterDistSq);
}

GlesRenderer::FrameUniforms GlesRenderer::GatherFrame(const engine::RenderWorld& world, const CameraView& view, float time) {
    FrameUniforms f;
    // A pointer, not a copy, so the result must not outlive the camera view it was gathered for.
    f.view = &view;
    // A fresh number for each gathering, which tells Bind that values sent for the previous camera
    // are stale.
    f.camera = ++m_cameraPass;
    f.time = time;
    const engine::MaterialProperties& globals = world.globals();
    const auto& settings = world.settings();
    f.invincible = globals.GetFloat("Invincible");
    // The break makes the first light the one that counts; with no lights, the defaults of
    // FrameUniforms stay.
    for (const engine::Light* light : world.lights()) {
        f.lightDir = glm::normalize(light->direction());
        f.lightColor = light->color * light->intensity;
        break;
    }
    f.ambient = settings.ambientLight;
    f.fog = settings.fog;
    f.fogColor = settings.fogColor;
    f.fogStart = settings.fogStartDistance;
    f.fogEnd = settings.fogEndDistance;
    // The projectors nearest the camera, up to the shader's limit.
    auto projectors = world.projectors();
    // The list was copied with auto, so sorting it leaves the world's own order alone.
    std::sort(projectors.begin(), projectors.end(), [&](const auto* a, const auto* b) {
        return glm::distance(a->transform().position(), view.position) < glm::distance(b->transform().position(), view.position);
    });
    f.shadowCount = std::min<int>(static_cast<int>(projectors.size()), kMaxShadows);
    for (int i = 0; i < f.shadowCount; ++i) {
        const engine::BlobShadowProjector& p = *projectors[static_cast<size_t>(i)];
        const Vector3 at = p.transform().position();
        f.shadows[i * 4 + 0] = at.x;
        f.shadows[i * 4 + 1] = at.y;
        f.shadows[i * 4 + 2] = at.z;
        // The shader wants a radius, so the projector's size is halved.
        f.shadows[i * 4 + 3] = p.size * 0.5f;
        // The shader divides by this reach, so it is kept above zero.
        f.shadowParams[i * 2 + 0] = std::max(p.farClipPlane, 0.01f);
        f.shadowParams[i * 2 + 1] = p.strength;
    }
    // waterB colours the area around waterOrigin and waterA the rest.
    const Color a = globals.GetColor("MainColor"), b = globals.GetColor("SecondaryColor");
    f.waterA = a;
    f.waterB = b;
    const Vector4 origin = globals.GetVector("ColoriseOrigin");
    f.waterOrigin = Vector3(origin);
    f.waterDistSq = globals.GetFloat("ColoriseDistance");
    return f;
}

// Culls and sorts the draw list for one camera, then draws opaque meshes, the sky, transparent
// meshes and billboards. The order matters: blended surfaces need everything behind them, sky
// included, to be in the colour buffer already.
void GlesRenderer::DrawMeshes(const engine::RenderWorld& world, const CameraView& view, float time,
                              const engine::Material* sky) {
    const FrameUniforms frame = GatherFrame(world, view, time);
    struct Pending {
        const engine::DrawItem* item;
        Color color;
        float depth;
        MeshVariant variant;
    };
    std::vector<Pending> opaque, transparent;
    // The cosines of the half angles, which turn an offset from a slanted side plane into a true
    // distance. With tanHalfX 0.75, sx is 0.8.
    const float sx = 1.0f / std::sqrt(1.0f + view.tanHalfX * view.tanHalfX);
    const float sy = 1.0f / std::sqrt(1.0f + view.tanHalfY * view.tanHalfY);
    for (const engine::DrawItem& item : m_items) {
        // Bounding-sphere test against the view volume.
        const engine::Bounds& b = item.mesh->bounds();
        const Vector3 centre = Vector3(item.localToWorld * Vector4(b.center, 1.0f));
        // The longest matrix column is the largest axis scale, so the sphere still encloses a mesh
        // that is stretched unevenly.
        const float scale = std::max({glm::length(Vector3(item.localToWorld[0])), glm::length(Vector3(item.localToWorld[1])),
                                      glm::length(Vector3(item.localToWorld[2]))});
        // The length of the half extents reaches the corners of the box; the small addition gives
        // flat or empty bounds some margin.
        const float radius = glm::length(b.extents) * scale + 0.01f;
        const Vector3 vc = Vector3(view.view * Vector4(centre, 1.0f));
        // The absolute value lets one test serve both the left and right planes, and likewise top
        // and bottom. With tanHalfX 0.75, a centre at x 10, z 10 is (10 - 7.5) * 0.8 = 2 outside,
        // so a radius below 2 is culled.
        if (vc.z + radius < view.nearClip || vc.z - radius > view.farClip ||
            (std::fabs(vc.x) - vc.z * view.tanHalfX) * sx > radius || (std::fabs(vc.y) - vc.z * view.tanHalfY) * sy > radius) {
            ++m_stats.culled;
            continue;
        }
        const Color c = ColorOf(engine::ResolveProperty(engine::Material::kColor, *item.material, item.block, nullptr),
                                Color::White()) * item.tint;
        MeshVariant v;
        v.mode = ModeOf(item.material->shaderName());
        // The shimmer is compiled in just while it has some strength, so at other times meshes use
        // the cheaper variant.
        v.invincible = frame.invincible > 0.0f && v.mode != MeshMode::Water;
        v.shadows = item.receiveShadows ? frame.shadowCount : 0;
        v.fog = frame.fog;
        (c.a < 0.999f ? transparent : opaque).push_back({&item, c, vc.z, v});
    }
    // Blending depends on order, so transparent meshes go far to near, by the view depth of their
    // sphere centres.
    std::sort(transparent.begin(), transparent.end(), [](const Pending& a, const Pending& b) { return a.depth > b.depth; });
    // Near to far, so that the depth test rejects hidden pixels before they are shaded.
    std::sort(opaque.begin(), opaque.end(), [](const Pending& a, const Pending& b) { return a.depth < b.depth; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Triangles that run clockwise on screen count as front faces; culling removes the others.
    glFrontFace(GL_CW);
    auto draw = [&](const Pending& p) {
        MeshProgram* program = Program(p.variant);
        // A variant that does not build costs just its own items; the rest of the list is still
        // drawn.
        if (!program) return;
        Bind(*program, frame);
        const engine::DrawItem& item = *p.item;
        const MeshCache::Gpu& gpu = m_meshes.Get(*item.mesh, m_frame);
        // Culling is set for each item, since the state left by the previous item or by the sky
        // would otherwise carry over.
        if (item.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(item.localToWorld));
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // scales a normal's x by 0.5. The shader restores unit length.
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.localToWorld)));
        glUniformMatrix3fv(program->normal, 1, GL_FALSE, glm::value_ptr(normalMat));
        Set(program->color, p.color);
        Set(program->highlight,
            ColorOf(engine::ResolveProperty("_HighlightColor", *item.material, item.block, nullptr), Color::White()));
        // With no _Amount the mix is 0, so the white fallback of the highlight does not show.
        glUniform1f(program->amount, FloatOf(engine::ResolveProperty("_Amount", *item.material, item.block, nullptr), 0.0f));
        glBindVertexArray(gpu.vao.get());
        // The index buffer binding belongs to the vertex array, so nullptr means offset 0 in that
        // buffer.
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_stats.drawCalls;
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Pending& p : opaque) draw(p);
    if (sky) DrawSky(*sky, view);
    // The sky pass changes depth, blend and cull state, so what the transparent pass relies on is
    // set again.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are hidden by opaque ones but write no depth, so they cannot block
    // blended surfaces drawn after them.
    glDepthMask(GL_FALSE);
    for (const Pending& p : transparent) draw(p);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawBillboards(world, view, frame);
}

void GlesRenderer::DrawBillboards(const engine::RenderWorld& world, const CameraView& view, const FrameUniforms& frame) {
    const auto& billboards = world.billboards();
    if (billboards.empty()) return;
    // The scratch buffer is reused between calls and keeps its capacity.
    m_scratch.clear();
    // Two triangles per quad. The corners run from -1 to 1 and are scaled by half the size, so
    // size is the full edge length; (k + 1) / 2 gives the uv.
    const Vector3 corners[6] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, -1, 0}};
    // Points back at the viewer: right (1,0,0) and up (0,1,0) have the cross product (0,0,1),
    // which is the view direction.
    const Vector3 normal = -glm::cross(view.right, view.up);
    for (const engine::Billboard& b : billboards) {
        for (const Vector3& k : corners) {
            const Vector3 p = b.position + (view.right * k.x + view.up * k.y) * (b.size * 0.5f);
            const float v[kMeshFloats] = {p.x, p.y, p.z, normal.x, normal.y, normal.z, (k.x + 1) * 0.5f, (k.y + 1) * 0.5f,
                                          b.color.r, b.color.g, b.color.b, b.color.a};
            m_scratch.insert(m_scratch.end(), v, v + kMeshFloats);
        }
    }
    MeshVariant variant;
    variant.mode = MeshMode::Unlit;
    variant.fog = frame.fog;
    MeshProgram* program = Program(variant);
    if (!program) return;
    Bind(*program, frame);
    // The vertices are already in world space. Meshes may have used the same program before, so
    // their matrices, colour and amount have to be overwritten.
    const Matrix4x4 identity(1.0f);
    glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(identity));
    const glm::mat3 normalMat(1.0f);
    glUniformMatrix3fv(program->normal, 1, GL_FALSE, glm::value_ptr(normalMat));
    Set(program->color, Color::White());
    // At 0 the highlight has no influence, so a uHighlight left over from a mesh does no harm.
    glUniform1f(program->amount, 0.0f);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_dynamicVao.get());
    glBindBuffer(GL_ARRAY_BUFFER, m_dynamicBuffer.get());
    // Respecifying the whole store lets the driver hand out new memory instead of waiting for
    // draws that still use the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_scratch.size() * sizeof(float)), m_scratch.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_scratch.size() / kMeshFloats));
    ++m_stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Adds a line's quads to m_textVertices without clearing it, so several labels gather into one
// FlushText. It overwrites m_glyphs.
void GlesRenderer::AppendText(std::string_view text, const Matrix4x4& place, const Color& color) {
    float width = 0.0f;
    m_font.Layout(text, m_glyphs, width);
    // Centred on the origin of place: the line spans -width/2 .. width/2 and -0.5 .. 0.5.
    for (const GlyphQuad& q : m_glyphs) {
        const float x0 = q.min.x - width * 0.5f, x1 = q.max.x - width * 0.5f;
        const float y0 = q.min.y - 0.5f, y1 = q.max.y - 0.5f;
        const float corners[6][4] = {{x0, y0, q.uvMin.x, q.uvMin.y}, {x0, y1, q.uvMin.x, q.uvMax.y},
                                     {x1, y1, q.uvMax.x, q.uvMax.y}, {x0, y0, q.uvMin.x, q.uvMin.y},
                                     {x1, y1, q.uvMax.x, q.uvMax.y}, {x1, y0, q.uvMax.x, q.uvMin.y}};
        for (const auto& c : corners) {
            // Placing vertices on the CPU leaves one matrix for the whole batch, whatever the
            // labels' own positions and sizes.
            const Vector4 p = place * Vector4(c[0], c[1], 0.0f, 1.0f);
            const float v[9] = {p.x, p.y, p.z, c[2], c[3], color.r, color.g, color.b, color.a};
            m_textVertices.insert(m_textVertices.end(), v, v + 9);
        }
    }
}

// Draws and empties the gathered text. Depth testing and the depth mask are left to the caller,
// since world and screen labels differ there.
void GlesRenderer::FlushText(const Matrix4x4& mvp) {
    if (m_textVertices.empty()) return;
    glUseProgram(m_text.get());
    glUniformMatrix4fv(U(m_text, "uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_font.texture());
    glUniform1i(U(m_text, "uFont"), 0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_textVao.get());
    glBindBuffer(GL_ARRAY_BUFFER, m_textBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_textVertices.size() * sizeof(float)), m_textVertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_textVertices.size() / 9));
    ++m_stats.drawCalls;
    glDisable(GL_BLEND);
    m_textVertices.clear();
}

void GlesRenderer::DrawWorldLabels(const engine::RenderWorld& world, const CameraView& view) {
    m_textVertices.clear();
    for (const engine::TextLabel3D* label : world.labels()) {
        if (label->text.empty()) continue;
        const engine::Transform& t = label->transform();
        Matrix4x4 place(1.0f);
        if (label->facesCamera) {
            // Right and up of the camera, so the text reads upright and faces the viewer.
            place[0] = Vector4(view.right * label->size, 0.0f);
            place[1] = Vector4(view.up * label->size, 0.0f);
            place[2] = Vector4(glm::cross(view.right, view.up), 0.0f);
            place[3] = Vector4(t.position(), 1.0f);
        } else {
            // size multiplies the transform's own scale, so the line's height follows both.
            place = glm::scale(t.localToWorldMatrix(), Vector3(label->size));
        }
        AppendText(label->text, place, label->color);
    }
    // Meshes in front hide the text, but it writes no depth, so overlapping glyph quads do not cut
    // into one another.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    FlushText(view.viewProj);
    glDepthMask(GL_TRUE);
}

void GlesRenderer::DrawScreenLabels(const engine::RenderWorld& world, int width, int height) {
    m_textVertices.clear();
    for (const engine::ScreenLabel* label : world.screenLabels()) {
        if (label->text.empty()) continue;
        float textWidth = 0.0f;
        // The pivot offset needs the width before the line can be placed; AppendText lays the same
        // text out again.
        m_font.Layout(label->text, m_glyphs, textWidth);
        // A laid-out line is 1 unit high, so fontSize is its height in pixels. With pivot (0, 1),
        // width 5 and size 20 the centre moves by (50, -10), which puts the line's top left corner
        // on the position.
        const float s = label->fontSize;
        // Move the centred line so that its pivot lands on the label's position.
        const Vector3 centre(label->position.x + (0.5f - label->pivot.x) * textWidth * s,
                             label->position.y + (0.5f - label->pivot.y) * s, 0.0f);
        const Matrix4x4 place = glm::scale(glm::translate(Matrix4x4(1.0f), centre), Vector3(s, s, 1.0f));
        AppendText(label->text, place, label->color);
    }
    // Labels lie on top of the scene. The test stays off afterwards, and DrawMeshes turns it on
    // again for the next camera pass.
    glDisable(GL_DEPTH_TEST);
    // One unit per pixel, with the origin at the bottom left and y upwards.
    FlushText(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height)));
}

}  // namespace gfx
