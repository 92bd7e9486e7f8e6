// Primitive mesh builders. Every triangle is emitted through one helper that winds it to face along its
// vertices' normals, so the builders only have to get positions and normals right.
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Collects one mesh. The three vertex arrays grow together through Add, so one index names the
// same vertex in each. Finish moves them out, so a builder serves for a single mesh.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    // The counts are added to what is already there, so several surfaces can share a builder. This
    // sets capacity only and adds no entries.
    void Reserve(size_t moreVertices, size_t moreIndices) {
        vertices.reserve(vertices.size() + moreVertices);
        normals.reserve(normals.size() + moreVertices);
        uv.reserve(uv.size() + moreVertices);
        triangles.reserve(triangles.size() + moreIndices);
    }
    int Add(const Vector3& p, const Vector3& n, const Vector2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int>(vertices.size()) - 1;
    }
    // A triangle (a, b, c) faces along cross(b - a, c - a); flip it when that disagrees with the normals.
    // Degenerate triangles (at the poles) are dropped.
    void Triangle(int a, int b, int c) {
        // Swapping b and c reverses the cross product. For a = (0, 0, 0), b = (1, 0, 0), c = (0,
        // 0, 1) it is (0, -1, 0); against upward normals the dot is -3, so the triangle is stored
        // as a, c, b.
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (glm::dot(face, face) < 1e-12f) return;
        const Vector3 n = normals[a] + normals[b] + normals[c];
        if (glm::dot(face, n) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // Split along the diagonal from a to c, so the corners must follow the outline, in either
    // direction. Each half is tested on its own: where one side of the quad shrinks to a point,
    // one triangle remains.
    void Quad(int a, int b, int c, int d) {  // a b c d around the quad
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        // Vertices go in first because the mesh checks the other arrays and the indices against
        // their count. Bounds come last, from the stored positions.
        auto mesh = std::make_shared<Mesh>(name);
        mesh->setVertices(std::move(vertices));
        mesh->setNormals(std::move(normals));
        mesh->setUv(std::move(uv));
        mesh->setTriangles(std::move(triangles));
        mesh->RecalculateBounds();
        return mesh;
    }
};

// A ring-by-ring surface of revolution about y; profile entries are (radius, y, normal radial part,
// normal y part, v).
struct ProfilePoint {
    // The normal parts need no unit length, since Revolve normalises them, but they must not both
    // be zero.
    float radius, y, nr, ny, v;
};

void Revolve(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    // Earlier surfaces may already be in the builder, so indices start from its current size.
    const int first = static_cast<int>(b.vertices.size());
    // One vertex more than there are segments: the last repeats the first one's position but has u
    // = 1 instead of 0. Sharing them would run the texture backwards across the last segment. 24
    // segments give rows of 25.
    const int row = segments + 1;
    // Level templates build their figures' meshes on every copy, so the growth and the trigonometry
    // are done once per call, not per vertex.
    b.Reserve(static_cast<size_t>(row) * profile.size(),
              profile.empty() ? 0 : 6 * static_cast<size_t>(segments) * (profile.size() - 1));
    std::vector<Vector3> dirs(static_cast<size_t>(row));
    for (int s = 0; s <= segments; ++s) {
        const float a = static_cast<float>(s) / static_cast<float>(segments) * kTau;
        // Angle 0 points along +z and a quarter turn along +x.
        dirs[static_cast<size_t>(s)] = Vector3(std::sin(a), 0.0f, std::cos(a));
    }
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const Vector3& dir = dirs[static_cast<size_t>(s)];
            const Vector3 normal = glm::normalize(dir * p.nr + Vector3(0.0f, p.ny, 0.0f));
            b.Add(dir * p.radius + Vector3(0.0f, p.y, 0.0f), normal, {u, p.v});
        }
    }
    // Written as r + 1 < size so that an empty profile makes no pass; size - 1 would wrap around.
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            // With 24 segments and first = 0, r = 1 and s = 2 give a = 27, next to 28 in its ring
            // and below them 52 and 53 in the next.
            const int a = first + static_cast<int>(r) * row + s;
            b.Quad(a, a + 1, a + row + 1, a + row);
        }
}

// A flat disc with vertices of its own, because its normal differs from that of the side it meets.
// The texture coordinates trace a circle centred at (0.5, 0.5).
void Cap(Builder& b, float radius, float y, float ny, int segments) {
    const int centre = b.Add({0.0f, y, 0.0f}, {0.0f, ny, 0.0f}, {0.5f, 0.5f});
    const int first = static_cast<int>(b.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = static_cast<float>(s) / static_cast<float>(segments) * kTau;
        b.Add({std::sin(a) * radius, y, std::cos(a) * radius}, {0.0f, ny, 0.0f},
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // The same order serves top and bottom caps: Triangle turns it to suit the sign of ny.
    for (int s = 0; s < segments; ++s) b.Triangle(centre, first + s, first + s + 1);
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    // For each face: its normal and two axes spanning it.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    // Corners are not shared between faces, so the box has 24 vertices and each face keeps a flat
    // normal and its own texture square.
    for (const auto& f : faces) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        int idx[4];
        const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
            // The sum is a corner of a cube from -1 to 1, scaled per axis by h. For size (2, 4,
            // 6), the first corner of the +x face is (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
            const Vector3 p = (n + u * corners[k].x + v * corners[k].y) * h;
            idx[k] = b.Add(p, n, {(corners[k].x + 1.0f) * 0.5f, (corners[k].y + 1.0f) * 0.5f});
        }
        b.Quad(idx[0], idx[1], idx[2], idx[3]);
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    // Three segments are the fewest that enclose a volume; two rings give both poles and an
    // equator.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = t * std::numbers::pi_v<float>;  // 0 at the top
        const float s = std::sin(polar), c = std::cos(polar);
        // On a sphere the normal parts are the sine and cosine that place the point. With 16
        // rings, r = 8 gives the equator: full radius, y = 0, v = 0.5.
        profile.push_back({radius * s, radius * c, s, c, 1.0f - t});
    }
    Builder b;
    Revolve(b, profile, segments);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // Half the straight part's length. Height 2 with radius 0.5 gives 0.5; height 0.6 would give
    // -0.2 and is clamped to 0, which leaves a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const float total = 2.0f * (half + radius);
    std::vector<ProfilePoint> profile;
    auto push = [&](float polar, float centreY) {
        const float s = std::sin(polar), c = std::cos(polar);
        const float y = centreY + radius * c;
        // v follows the height, not the ring number, so the texture is spread evenly along y. The
        // test avoids 0 / 0 when radius and height are both zero.
        profile.push_back({radius * s, y, s, c, total > 0.0f ? (y + half + radius) / total : 0.0f});
    };
    // The upper half runs from the pole to the equator around +half, the lower one from the
    // equator to the pole around -half. Both equator rings are emitted, and the quads between them
    // form the straight side; when half is 0 those quads are degenerate and dropped.
    for (int r = 0; r <= rings; ++r) push(static_cast<float>(r) / rings * std::numbers::pi_v<float> * 0.5f, half);
    for (int r = 0; r <= rings; ++r)
        push((1.0f + static_cast<float>(r) / rings) * std::numbers::pi_v<float> * 0.5f, -half);
    Builder b;
    Revolve(b, profile, segments);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Builder b;
    // Two rings with a purely radial normal make the side. The caps add their own rim vertices,
    // which keeps the edge sharp.
    Revolve(b, {{radius, h, 1.0f, 0.0f, 1.0f}, {radius, -h, 1.0f, 0.0f, 0.0f}}, segments);
    Cap(b, radius, h, 1.0f, segments);
    Cap(b, radius, -h, -1.0f, segments);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    // The side's normal leans up by the slope; the tip ring has zero radius (its triangles degenerate
    // on one side only).
    const float slant = std::sqrt(radius * radius + height * height);
    // Radius 3 and height 4 give a slant of 5 and the normal (0.8, 0.6), perpendicular to the
    // side's direction (3, -4). A cone of no size falls back to a radial normal, avoiding a
    // division by zero.
    const float nr = slant > 0.0f ? height / slant : 1.0f;
    const float ny = slant > 0.0f ? radius / slant : 0.0f;
    Builder b;
    // The tip is a ring of vertices at one point, each with the normal of its own direction, so
    // the shading still turns around the axis there.
    Revolve(b, {{0.0f, height, nr, ny, 1.0f}, {radius, 0.0f, nr, ny, 0.0f}}, segments);
    Cap(b, radius, 0.0f, -1.0f, segments);
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder b;
    // One vertex more than cells per side: 10 subdivisions give 121 vertices and 200 triangles.
    const int row = subdivisions + 1;
    for (int z = 0; z <= subdivisions; ++z)
        for (int x = 0; x <= subdivisions; ++x) {
            const float u = static_cast<float>(x) / subdivisions, v = static_cast<float>(z) / subdivisions;
            b.Add({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    for (int z = 0; z < subdivisions; ++z)
        for (int x = 0; x < subdivisions; ++x) {
            const int a = z * row + x;
            b.Quad(a, a + 1, a + row + 1, a + row);
        }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Primitives::Quad() {
    Builder b;
    // The four corners are added around the square, as the Quad helper needs; the -z normals
    // decide the winding.
    const int a = b.Add({-0.5f, -0.5f, 0.0f}, {0, 0, -1}, {0, 0});
    const int c = b.Add({0.5f, -0.5f, 0.0f}, {0, 0, -1}, {1, 0});
    const int d = b.Add({0.5f, 0.5f, 0.0f}, {0, 0, -1}, {1, 1});
    const int e = b.Add({-0.5f, 0.5f, 0.0f}, {0, 0, -1}, {0, 1});
    b.Quad(a, c, d, e);
    return b.Finish("Quad");
}

}  // namespace engine
