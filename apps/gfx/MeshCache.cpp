// Mesh uploads: interleaved position, normal, uv and colour; 32-bit indices.
#include "apps/gfx/MeshCache.h"

#include <vector>

#include "apps/gfx/GlShaders.h"

namespace gfx {

// Keeps one GPU copy per mesh, keyed by the mesh's address. Get compares what the entry recorded
// at its last upload with the mesh as it is now, calls Upload on a difference, and stamps the
// entry with the frame. Trim goes by that stamp, so a mesh that is still drawn must pass through
// Get to keep its copy. The returned reference holds until Trim erases the entry.
const MeshCache::Gpu& MeshCache::Get(const engine::Mesh& mesh, int64_t frame) {
    Gpu& gpu = m_entries[&mesh];
    const bool stale = !gpu.vao || gpu.revision != mesh.revision() || gpu.data != mesh.vertices().data() ||
                       gpu.vertexCount != mesh.vertices().size() ||
                       gpu.indexCount != static_cast<GLsizei>(mesh.triangles().size());
    if (stale) Upload(mesh, gpu);
    gpu.lastUsed = frame;
    return gpu;
}

// An entry last used in frame 100 with a maxAge of 120 survives frame 220 and goes in frame 221.
void MeshCache::Trim(int64_t frame, int64_t maxAge) {
    std::erase_if(m_entries, [&](const auto& e) { return frame - e.second.lastUsed > maxAge; });
}

void MeshCache::Upload(const engine::Mesh& mesh, Gpu& gpu) {
    const size_t n = mesh.vertices().size();
    std::vector<float> data(n * kMeshFloats);
    // An attribute array counts only when it has one element per vertex; otherwise zeros, or white
    // for colour, fill its place.
    const bool normals = mesh.normals().size() == n, uv = mesh.uv().size() == n, colors = mesh.colors().size() == n;
    for (size_t i = 0; i < n; ++i) {
        float* v = &data[i * kMeshFloats];
        const engine::Vector3& p = mesh.vertices()[i];
        const engine::Vector3 nn = normals ? mesh.normals()[i] : engine::Vector3(0.0f);
        const engine::Vector2 t = uv ? mesh.uv()[i] : engine::Vector2(0.0f);
        const engine::Color c = colors ? mesh.colors()[i] : engine::Color::White();
        const float values[kMeshFloats] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + kMeshFloats, v);
    }
    // A repeated upload keeps the GL objects and only replaces their contents.
    if (!gpu.vao) {
        gpu.vao = MakeVertexArray();
        gpu.vertices = MakeBuffer();
        gpu.indices = MakeBuffer();
    }
    glBindVertexArray(gpu.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = kMeshFloats * sizeof(float);
    // Floats per attribute, in the order of values above: the offsets come to 0, 3, 6 and 8.
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[a]);
    }
    // The element buffer binding belongs to the vertex array, so this must happen before the array
    // is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(int)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Get compares against these; left unset, the next call would upload again.
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    gpu.revision = mesh.revision();
    gpu.data = mesh.vertices().data();
    gpu.vertexCount = n;
}

}  // namespace gfx
