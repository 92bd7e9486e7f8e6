// Road surface extrusion: one row of cross-section vertices per `precision` units of road.
#include "game/track/RoadMesh.h"

#include <stdexcept>
#include <string>

// m_mesh is declared before m_name, so it reads name before the move empties it. No mesh is built
// here, since m_shape is still empty; the listener captures this, so the object has to stay where
// it is.
RoadMesh::RoadMesh(BezierSpline& spline, std::string name) : m_spline(spline), m_mesh(name), m_name(std::move(name)) {
    ComputeUVXs();
    m_onChange = m_spline.onChange.Subscribe([this](bool regenerate) { GenerateMesh(regenerate); });
}

// A running sum along the cross-section: points (0,0), (3,0), (3,4) give 0, 3, 7. An empty shape
// gives an empty table.
void RoadMesh::ComputeUVXs() {
    m_UVXs.assign(m_shape.size(), 0.0f);
    for (size_t k = 1; k < m_shape.size(); ++k) m_UVXs[k] = m_UVXs[k - 1] + glm::distance(m_shape[k - 1], m_shape[k]);
}

void RoadMesh::GenerateMesh(bool regenerate) {
    if (regenerate) {
        GenerateMesh();
    } else {
        SetDirty();
    }
}

void RoadMesh::LateUpdate() {
    if (!isDirty) return;
    GenerateMesh();
    // Cleared only after the rebuild, so if GenerateMesh throws the flag stays set and the next
    // LateUpdate tries again.
    isDirty = false;
}

void RoadMesh::OnValidate() {
    ComputeUVXs();
    GenerateMesh();
}

void RoadMesh::GenerateMesh() {
    // Written as a negation so that NaN is refused as well.
    if (!(precision > 0.0f)) {
        throw std::invalid_argument("RoadMesh - precision must be above 0, got " + std::to_string(precision));
    }
    if (m_UVXs.size() != m_shape.size()) ComputeUVXs();  // shape replaced in code without OnValidate

    const int a = static_cast<int>(m_shape.size());
    const float start = m_spline.FirstCurveStartDist();
    // The start is above 0 once leading curves have been removed. The division rounds down: 10.5
    // units at precision 2 give n = 5, which is six rows, the last at 10.
    const int n = static_cast<int>((m_spline.TotalLength() - start) / precision);
    const size_t vertexCount = static_cast<size_t>(a) * static_cast<size_t>(n + 1);

    std::vector<engine::Vector3> vertices(vertexCount);
    std::vector<engine::Vector3> normals(vertexCount);
    std::vector<engine::Vector2> uv(vertexCount);
    for (int k = 0; k <= n; ++k) {
        const float d = start + precision * static_cast<float>(k);
        const BezierSpline::RoadFrame frame = m_spline.GetLocalRoadFrameFromDist(d);
        size_t v = static_cast<size_t>(a) * static_cast<size_t>(k);
        for (int j = 0; j < a; ++j, ++v) {
            const engine::Vector2& s = m_shape[static_cast<size_t>(j)];
            // side points left, so a positive shape x lies left of the centre line, the opposite
            // of PointAt's lateral offset.
            vertices[v] = frame.point + frame.up * s.y + frame.side * s.x;
            normals[v] = frame.up;  // one up per row; the surface is shaded as the road's own tilt
            // v is the absolute road distance, so the texture stays in place on the road when the
            // first curve is dropped.
            uv[v] = engine::Vector2(m_UVXs[static_cast<size_t>(j)], d);
        }
    }

    // Fewer than two shape points make no quads; the test also keeps a - 1 from wrapping to a huge
    // size_t when a is 0.
    const size_t quads = a > 1 ? static_cast<size_t>(n) * static_cast<size_t>(a - 1) : 0;
    std::vector<int> triangles(quads * 6);
    int* out = triangles.data();
    for (int k = 0; k < n && a > 1; ++k) {
        for (int j = 0; j < a - 1; ++j, out += 6) {
            // A and B lie on row k, C and D on the next. With a = 3, k = 1, j = 0 they are 3, 4,
            // 6, 7, giving triangles 3-4-6 and 4-7-6.
            const int A = a * k + j, B = A + 1, C = a * (k + 1) + j, D = C + 1;
            out[0] = A;
            out[3] = B;
            if (m_inverted) {
                out[1] = C, out[2] = B, out[4] = C, out[5] = D;
            } else {
                out[1] = B, out[2] = C, out[4] = D, out[5] = C;
            }
        }
    }

    engine::Mesh mesh(m_name);
    mesh.setVertices(std::move(vertices));
    mesh.setNormals(std::move(normals));
    mesh.setTriangles(std::move(triangles));
    mesh.setUv(std::move(uv));
    mesh.RecalculateBounds();
    m_mesh = std::move(mesh);  // the previous mesh's memory goes at once
}
