// GPU copies of the engine's meshes, uploaded on first draw and again whenever a mesh changes (its
// revision, data or sizes differ); copies not drawn for a while are released.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "apps/gfx/GlObjects.h"
#include "engine/render/Mesh.h"

namespace gfx {

class MeshCache {
public:
    struct Gpu {
        GlVertexArray vao;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
        uint64_t revision = 0;
        const void* data = nullptr;
        size_t vertexCount = 0;
        int64_t lastUsed = 0;
    };
    // The uploaded copy of mesh, current as of now.
    const Gpu& Get(const engine::Mesh& mesh, int64_t frame);
    // Drops copies unused for more than maxAge frames.
    void Trim(int64_t frame, int64_t maxAge = 120);
    size_t size() const { return m_entries.size(); }

private:
    static void Upload(const engine::Mesh& mesh, Gpu& gpu);
    std::unordered_map<const engine::Mesh*, Gpu> m_entries;
};

}  // namespace gfx
