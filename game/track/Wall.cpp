// Wall mesh (a box swept along the road, with end caps) and its lane limits.
#include "game/track/Wall.h"

#include <cmath>

#include "game/track/TrackSideSweep.h"

namespace Tolvane {

// Builds the wall as a swept box closed by two end caps, and answers how it bounds a character
// from the stored position, width and height alone. Configure must run before the limits mean
// anything, since the sizes start at zero.
void Wall::Configure(float startDist, float length, float height, float width, float position,
                     const BezierSpline& spline) {
    length = std::fabs(length);
    // Swept into a local before any member is assigned, so an exception here leaves the previous
    // wall whole.
    detail::SweptRectangle box = detail::SweepRectangle("Wall", spline, startDist, length, precision, position,
                                                         width, [height](int) { return height; });
    m_startDist = startDist;
    m_length = length;
    m_height = height;
    m_width = width;
    m_position = position;

    // End caps get their own four corners each, so their normals face along the road.
    const int base = static_cast<int>(box.vertices.size());
    // First vertex of the final row: with 4 rows it is 24, and the caps start at 32. Each corner
    // has two equal copies, so stepping by 2 reads each corner once.
    const int lastRow = 8 * (box.rows - 1);
    const engine::Vector2 startUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const engine::Vector2 endUv[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int c = 0; c < 4; ++c) {
        box.vertices.push_back(box.vertices[static_cast<size_t>(2 * c)]);
        box.uv.push_back(startUv[c]);
    }
    for (int c = 0; c < 4; ++c) {
        box.vertices.push_back(box.vertices[static_cast<size_t>(lastRow + 2 * c)]);
        box.uv.push_back(endUv[c]);
    }
    const int s = base, e = base + 4;
    // The two caps are wound in opposite directions, because they face opposite ways along the
    // road.
    box.triangles.insert(box.triangles.end(), {s, s + 2, s + 1, s + 2, s, s + 3});
    box.triangles.insert(box.triangles.end(), {e, e + 1, e + 2, e, e + 2, e + 3});

    engine::Mesh mesh(m_name);
    mesh.setVertices(std::move(box.vertices));
    mesh.setTriangles(std::move(box.triangles));
    mesh.setUv(std::move(box.uv));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    m_mesh = std::move(mesh);
}

engine::Vector3 Wall::GetLimmits(float posX, float posY, float /*playerDist*/) const {
    const float hw = m_width * 0.5f;
    // With height 1 the switch is at 0.8: at 0.7 the wall blocks its side, at 0.85 it counts as
    // floor.
    if (posY < m_height - 0.2f) {
        // A character exactly at the centre is sent to the right side.
        if (posX < m_position) return {-3.0f, m_position - hw, 0.0f};
        return {m_position + hw, 3.0f, 0.0f};
    }
    // Both edges are excluded: a character exactly on one gets floor height 0.
    const bool onTop = m_position - hw < posX && posX < m_position + hw;
    return {-3.0f, 3.0f, onTop ? m_height : 0.0f};
}

}  // namespace Tolvane
