// Tube sweep: rings of m_definition vertices every `precision` units from distance 0.
#include "game/track/TubeMesh.h"

#include <stdexcept>
#include <string>

void TubeMesh::GenerateMesh() {
    if (!(precision > 0.0f)) {
        throw std::invalid_argument("TubeMesh - precision must be above 0, got " + std::to_string(precision));
    }
    if (m_definition < 1) {
        throw std::invalid_argument("TubeMesh - m_definition must be at least 1, got " + std::to_string(m_definition));
    }
    const int m = m_definition;
    // Rings run from 0, not from the spline's start, one unit past the end; the spline clamps the last.
    const int n = static_cast<int>((m_spline.TotalLength() + 1.0f) / precision);
    const size_t count = static_cast<size_t>(m) * static_cast<size_t>(n + 1);

    std::vector<engine::Vector3> vertices(count);
    std::vector<engine::Vector2> uv(count);
    std::vector<engine::Color> colors(count, engine::Color::Red());
    // Carried from ring to ring and only made perpendicular to the road, so the rings do not twist;
    // never renormalised, so the tube narrows where the road climbs steeply.
    engine::Vector3 reference(0.0f, 1.0f, 0.0f);
    for (int k = 0; k <= n; ++k) {
        const float d = precision * static_cast<float>(k);
        const engine::Vector3 p = m_spline.GetPointFromDist(d);
        const engine::Vector3 f = m_spline.GetDirectionFromDist(d);
        const float bank = m_spline.GetAngleFromdist(d);
        reference = -glm::cross(glm::cross(reference, f), f);
        for (int j = 0; j < m; ++j) {
            const float degrees = bank - 90.0f + 360.0f * static_cast<float>(j) / static_cast<float>(m);
            const size_t v = static_cast<size_t>(m) * static_cast<size_t>(k) + static_cast<size_t>(j);
            vertices[v] = p + (glm::angleAxis(glm::radians(degrees), f) * reference) * m_radius;
            uv[v] = engine::Vector2(static_cast<float>(j) / static_cast<float>(m), d);
        }
    }

    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(n) * static_cast<size_t>(m) * 6);
    auto quad = [&](int A, int B, int C, int D) {
        if (m_inverted) {
            triangles.insert(triangles.end(), {A, C, B, B, C, D});
        } else {
            triangles.insert(triangles.end(), {A, B, C, B, D, C});
        }
    };
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < m - 1; ++j) {
            const int A = m * k + j, C = m * (k + 1) + j;
            quad(A, A + 1, C, C + 1);
        }
        if (m > 2) quad(m * k + m - 1, m * k, m * (k + 1) + m - 1, m * (k + 1));
    }

    engine::Mesh mesh(m_name);
    mesh.setVertices(std::move(vertices));
    mesh.setColors(std::move(colors));
    mesh.setTriangles(std::move(triangles));
    mesh.setUv(std::move(uv));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    m_mesh = std::move(mesh);
}
