// The engine's triangle mesh as plain data: per-vertex arrays, an index list and bounds.
// Procedural generators (road, tube, walls, slopes) fill it; renderers and materials are added around it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

// Axis-aligned box given by its centre and half-size.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const;
};

// Per-vertex arrays (normals, uv, colors, tangents) are either empty or hold one entry per vertex;
// every index of `triangles` names an existing vertex. Setters that would break this throw
// std::invalid_argument naming the mesh and the fault, and leave the mesh as it was.
// Front faces are clockwise seen from the viewer (left-handed world), so a triangle (a, b, c) faces
// along cross(b - a, c - a).
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    int vertexCount() const { return static_cast<int>(m_vertices.size()); }

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    // A new vertex count resizes the other per-vertex arrays that are in use (new entries zero),
    // as long as every triangle still names an existing vertex.
    void setVertices(std::vector<Vector3> vertices);

    const std::vector<Vector3>& normals() const { return m_normals; }
    void setNormals(std::vector<Vector3> normals);

    const std::vector<Vector2>& uv() const { return m_uv; }
    void setUv(std::vector<Vector2> uv);

    const std::vector<Color>& colors() const { return m_colors; }
    void setColors(std::vector<Color> colors);

    // xyz the tangent, w = ±1 the handedness: bitangent = cross(normal, tangent.xyz) * w.
    const std::vector<Vector4>& tangents() const { return m_tangents; }
    void setTangents(std::vector<Vector4> tangents);

    // Three indices per triangle.
    const std::vector<int>& triangles() const { return m_triangles; }
    void setTriangles(std::vector<int> triangles);

    const Bounds& bounds() const { return m_bounds; }
    // Counts the changes to the vertex data and indices, so that a renderer can tell when to upload again.
    uint64_t revision() const { return m_revision; }
    void setBounds(const Bounds& bounds) { m_bounds = bounds; }

    // Drops every vertex, index and attribute and zeroes the bounds; the name stays.
    void Clear();

    // Smooth normals per vertex index: the sum of the faces' normals weighted by their area, normalised.
    // A vertex used by no triangle, or only by degenerate ones, gets a zero normal.
    void RecalculateNormals();
    // The box around every vertex; an empty mesh gets a zero box at the origin.
    void RecalculateBounds();
    // Tangents along increasing u, from the texture coordinates and normals, which must both be set
    // (std::logic_error otherwise).
    void RecalculateTangents();

private:
    void RequirePerVertex(size_t count, const char* what) const;

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<Vector4> m_tangents;
    std::vector<int> m_triangles;
    Bounds m_bounds;
    uint64_t m_revision = 0;
};

}  // namespace engine
