// Slope mesh (a box whose top rises row by row) and its lane limits.
#include "game/track/Slope.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/track/TrackSideSweep.h"

namespace Tolvane {

// The sign of length only selects the direction. The sweep runs before any field is written, so an
// exception from it leaves the previous slope intact.
void Slope::Configure(float startDist, float length, float height, float width, float position,
                      const BezierSpline& spline) {
    if (length == 0.0f) throw std::invalid_argument("Slope - length must not be 0");
    const bool inverted = length < 0.0f;
    length = std::fabs(length);
    const float step = precision;
    // The distance is capped at length so the last row ends exactly at full height. Height 2,
    // length 5 and step 2 give 0, 0.8, 1.6, 2 for rows 0 to 3; inverted, 2, 1.2, 0.4, 0.
    auto heightAt = [=](int row) {
        const float rise = height * std::min(step * static_cast<float>(row), length) / length;
        return inverted ? height - rise : rise;
    };
    detail::SweptRectangle box =
        detail::SweepRectangle("Slope", spline, startDist, length, precision, position, width, heightAt);
    m_startDist = startDist;
    m_length = length;
    m_height = height;
    m_width = width;
    m_position = position;
    m_inverted = inverted;

    engine::Mesh mesh(m_name);
    mesh.setVertices(std::move(box.vertices));
    mesh.setTriangles(std::move(box.triangles));
    mesh.setUv(std::move(box.uv));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.RecalculateTangents();
    m_mesh = std::move(mesh);
}

// Configure must have run, as m_length starts at 0 and is the divisor.
float Slope::SurfaceHeight(float playerDist) const {
    const float t = (playerDist - m_startDist) / m_length;
    return m_inverted ? m_height * (1.0f - t) : m_height * t;
}

engine::Vector3 Slope::GetLimmits(float posX, float posY, float playerDist) const {
    const float hs = SurfaceHeight(playerDist);
    const float hw = m_width * 0.5f;
    // A slope at 0 of width 2 gives a character at x = -1.5 below the surface the lane -3 to -1.
    // Standing exactly on an edge counts as on the slope.
    if (posY < hs && posX < m_position - hw) return {-3.0f, m_position - hw, 0.0f};
    if (posY < hs && posX > m_position + hw) return {m_position + hw, 3.0f, 0.0f};
    return {-3.0f, 3.0f, hs};
}

}  // namespace Tolvane
