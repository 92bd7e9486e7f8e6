// Mesh data model: attribute validation and the recalculation of normals, bounds and tangents.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Unit vector, or zero for vectors too short to have a direction (as the engine's normalisation does).
Vector3 NormalizedOrZero(const Vector3& v) {
    // The cutoff of 0.00001 avoids a division by zero. Returning an exact zero matters too:
    // RecalculateTangents compares against it to see that no direction was found.
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3(0.0f);
}

// Any unit vector perpendicular to n (n a unit vector).
Vector3 AnyPerpendicular(const Vector3& n) {
    // The chosen axis must not be nearly parallel to n, or the subtraction below would leave
    // almost nothing to normalise. When |n.x| is 0.9 or more, |n.y| is at most about 0.44, so the
    // y axis will do. For n = (0, 0, 1) the result is (1, 0, 0); for n = (1, 0, 0) it is (0, 1,
    // 0).
    const Vector3 axis = std::fabs(n.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return glm::normalize(axis - n * glm::dot(n, axis));
}

std::string Describe(const std::string& name) { return "Mesh '" + name + "' - "; }

}  // namespace

bool Bounds::Contains(const Vector3& p) const {
    // Points exactly on a face count as inside, so a zero box contains just its centre. A NaN
    // coordinate fails its comparisons and gives false.
    const Vector3 lo = min();
    const Vector3 hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Zero passes because an empty array means the attribute is not in use. With 4 vertices, 0 or 4
// entries are accepted and 3 throws. Setters call this before they move anything in, which is what
// leaves the mesh untouched on failure.
void Mesh::RequirePerVertex(size_t count, const char* what) const {
    if (count != 0 && count != m_vertices.size()) {
        throw std::invalid_argument(Describe(m_name) + std::to_string(count) + " " + what + " for " +
                                    std::to_string(m_vertices.size()) + " vertices");
    }
}

void Mesh::setVertices(std::vector<Vector3> vertices) {
    // Checked before any member changes, so a throw keeps the old mesh whole. With triangle (0, 1,
    // 2), two new vertices fail because index 2 needs at least three.
    for (size_t k = 0; k < m_triangles.size(); ++k) {
        if (static_cast<size_t>(m_triangles[k]) >= vertices.size()) {
            throw std::invalid_argument(Describe(m_name) + "triangle index " + std::to_string(m_triangles[k]) +
                                        " would name no vertex among " + std::to_string(vertices.size()) +
                                        "; set the triangles first");
        }
    }
    // Taken before the move, after which the argument's size can no longer be relied on.
    const size_t count = vertices.size();
    m_vertices = std::move(vertices);
    ++m_revision;
    // Existing entries are kept and not recomputed: going from 4 to 6 vertices keeps 4 normals and
    // appends 2 zero ones, and going down cuts the tail. Arrays not in use stay empty. Normals,
    // tangents and bounds that depend on positions need their Recalculate call afterwards.
    if (!m_normals.empty()) m_normals.resize(count, Vector3(0.0f));
    if (!m_uv.empty()) m_uv.resize(count, Vector2(0.0f));
    if (!m_colors.empty()) m_colors.resize(count, Color());
    if (!m_tangents.empty()) m_tangents.resize(count, Vector4(0.0f));
}

void Mesh::setNormals(std::vector<Vector3> normals) {
    RequirePerVertex(normals.size(), "normals");
    m_normals = std::move(normals);
    ++m_revision;
}

void Mesh::setUv(std::vector<Vector2> uv) {
    RequirePerVertex(uv.size(), "texture coordinates");
    m_uv = std::move(uv);
    ++m_revision;
}

void Mesh::setColors(std::vector<Color> colors) {
    RequirePerVertex(colors.size(), "colours");
    m_colors = std::move(colors);
    ++m_revision;
}

void Mesh::setTangents(std::vector<Vector4> tangents) {
    RequirePerVertex(tangents.size(), "tangents");
    m_tangents = std::move(tangents);
    ++m_revision;
}

void Mesh::setTriangles(std::vector<int> triangles) {
    // An empty list passes, which is how all triangles are removed before the vertices are cut
    // down.
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument(Describe(m_name) + std::to_string(triangles.size()) +
                                    " triangle indices is not a multiple of 3");
    }
    // One branch-free pass finds whether any index is out of range; only then look for the first one.
    const unsigned limit = static_cast<unsigned>(std::min<size_t>(m_vertices.size(), 0xFFFFFFFFu));
    bool inRange = true;
    // The cast lets one comparison catch both faults: -1 becomes 4294967295, which is never below
    // the limit.
    for (int index : triangles) inRange &= static_cast<unsigned>(index) < limit;
    for (size_t k = 0; !inRange && k < triangles.size(); ++k) {
        if (triangles[k] < 0 || static_cast<size_t>(triangles[k]) >= m_vertices.size()) {
            throw std::invalid_argument(Describe(m_name) + "triangle index " + std::to_string(triangles[k]) +
                                        " at position " + std::to_string(k) + " names no vertex among " +
                                        std::to_string(m_vertices.size()));
        }
    }
    m_triangles = std::move(triangles);
    ++m_revision;
}

// The arrays are emptied directly because setVertices would refuse an empty list while triangles
// still name vertices. The revision moves on, so a renderer can see that the content is gone.
void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_tangents.clear();
    m_triangles.clear();
    m_bounds = Bounds{};
    ++m_revision;
}

void Mesh::RecalculateNormals() {
    // Built from positions and triangles alone, so no earlier normals are needed and any present
    // are replaced.
    std::vector<Vector3> normals(m_vertices.size(), Vector3(0.0f));
    for (size_t k = 0; k + 2 < m_triangles.size(); k += 3) {
        const int a = m_triangles[k], b = m_triangles[k + 1], c = m_triangles[k + 2];
        // The cross product's length is twice the face's area, which gives the area weighting for free.
        const Vector3 face = glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        // A right-angled face with legs 2 and 1 adds a vector of length 2, one with legs 1 and 1
        // adds length 1, so the first pulls a shared vertex's normal twice as hard.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) n = NormalizedOrZero(n);
    m_normals = std::move(normals);
    ++m_revision;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds{};
    ++m_revision;
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box of a mesh that
    // lies away from it. For x from 1 to 5 the centre is 3 and the extent 2.
    Vector3 lo = m_vertices.front();
    Vector3 hi = lo;
    for (const Vector3& v : m_vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    m_bounds.center = (lo + hi) * 0.5f;
    m_bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateTangents() {
    const size_t count = m_vertices.size();
    // An empty mesh passes both checks, since 0 equals 0, and ends up with no tangents.
    if (m_uv.size() != count) throw std::logic_error(Describe(m_name) + "tangents need one texture coordinate per vertex");
    if (m_normals.size() != count) throw std::logic_error(Describe(m_name) + "tangents need one normal per vertex");

    // Per face, the directions in which u and v grow; summed per vertex and then made perpendicular to
    // the vertex normal.
    std::vector<Vector3> alongU(count, Vector3(0.0f));
    std::vector<Vector3> alongV(count, Vector3(0.0f));
    for (size_t k = 0; k + 2 < m_triangles.size(); k += 3) {
        const int i0 = m_triangles[k], i1 = m_triangles[k + 1], i2 = m_triangles[k + 2];
        const Vector3 e1 = m_vertices[i1] - m_vertices[i0];
        const Vector3 e2 = m_vertices[i2] - m_vertices[i0];
        const Vector2 d1 = m_uv[i1] - m_uv[i0];
        const Vector2 d2 = m_uv[i2] - m_uv[i0];
        // Twice the face's signed area in texture space. Near zero, the edges' texture steps are
        // parallel or vanish and the equations below have no usable solution.
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::fabs(det) < 1e-12f) continue;  // no usable texture mapping on this face
        const float r = 1.0f / det;
        // Solves e1 = u * d1.x + v * d1.y and e2 = u * d2.x + v * d2.y. With d1 = (2, 0) and d2 =
        // (0, 1), det is 2, so u is e1 / 2 and v is e2.
        const Vector3 u = (e1 * d2.y - e2 * d1.y) * r;
        const Vector3 v = (e2 * d1.x - e1 * d2.x) * r;
        for (int i : {i0, i1, i2}) {
            alongU[i] += u;
            alongV[i] += v;
        }
    }
    std::vector<Vector4> tangents(count);
    for (size_t i = 0; i < count; ++i) {
        const Vector3& n = m_normals[i];
        // Removing the part along n leaves the tangent in the surface plane; this relies on n
        // having unit length.
        Vector3 t = NormalizedOrZero(alongU[i] - n * glm::dot(n, alongU[i]));
        // Reached when the faces gave no direction or cancelled out. The length test leaves
        // vertices with a zero normal at a zero tangent, as no perpendicular can be picked for
        // them.
        if (t == Vector3(0.0f) && glm::dot(n, n) > 0.5f) t = AnyPerpendicular(n);
        // Mirrored texture coordinates give -1: with n = (0, 0, 1) and t = (1, 0, 0) the cross
        // product is (0, 1, 0), and v growing along (0, -1, 0) makes the dot negative. A dot of
        // zero gives +1, so w is never 0.
        const float w = glm::dot(glm::cross(n, t), alongV[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = Vector4(t, w);
    }
    m_tangents = std::move(tangents);
    ++m_revision;
}

}  // namespace engine
