// Primitive meshes: outward unit normals that agree with each triangle's winding, texture coordinates in
// range, and bounds of the asked-for size.
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// A table pairs each shape's factory with the bounding size it should have, and one loop applies
// the same checks to all of them: per vertex first, then per triangle, then the bounds. The loop
// never recalculates anything, so a factory must return a mesh with normals, texture coordinates
// and bounds already filled in. The second test fixes which way the two flat shapes face.
struct Case {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;
};

}  // namespace

TEST(PrimitivesTest, NormalsFaceOutwardAlongTheWindingAndBoundsMatchTheSize) {
    const Case cases[] = {
        {"box", [] { return Primitives::Box({2, 1, 3}); }, {2, 1, 3}},
        {"sphere", [] { return Primitives::Sphere(0.5f); }, {1, 1, 1}},
        {"capsule", [] { return Primitives::Capsule(0.5f, 3.0f); }, {1, 3, 1}},
        {"cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f); }, {1, 2, 1}},
        {"cone", [] { return Primitives::Cone(0.5f, 1.0f); }, {1, 1, 1}},
        {"plane", [] { return Primitives::Plane(10, 4, 3); }, {10, 0, 4}},
        {"quad", [] { return Primitives::Quad(); }, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        ASSERT_FALSE(mesh->triangles().empty());
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
        for (size_t v = 0; v < mesh->vertices().size(); ++v) {
            EXPECT_NEAR(glm::length(mesh->normals()[v]), 1.0f, 1e-4f);
            EXPECT_GE(mesh->uv()[v].x, 0.0f);
            EXPECT_LE(mesh->uv()[v].x, 1.0f);
            EXPECT_GE(mesh->uv()[v].y, 0.0f);
            EXPECT_LE(mesh->uv()[v].y, 1.0f);
        }
        const auto& t = mesh->triangles();
        const auto& p = mesh->vertices();
        for (size_t k = 0; k < t.size(); k += 3) {
            // The winding decides which way this points and its length is twice the area, so a
            // zero length means a collapsed triangle.
            const Vector3 face = glm::cross(p[t[k + 1]] - p[t[k]], p[t[k + 2]] - p[t[k]]);
            ASSERT_GT(glm::length(face), 0.0f) << "triangle " << k / 3 << " is degenerate";
            // Only the same side is required, not the same direction, because smooth normals on
            // curved shapes lean away from the flat face.
            for (int j = 0; j < 3; ++j) EXPECT_GT(glm::dot(face, mesh->normals()[t[k + j]]), 0.0f) << "triangle " << k / 3;
            // Outward: a solid's faces point away from its centre (flat shapes are checked below).
            const Vector3 centroid = (p[t[k]] + p[t[k + 1]] + p[t[k + 2]]) / 3.0f;
            // In a flat shape the centre lies in the triangle's own plane, so the dot product
            // would be 0 and the check would fail. For the solids it works because they are
            // convex.
            if (c.size.x > 0 && c.size.y > 0 && c.size.z > 0) {
                EXPECT_GT(glm::dot(face, centroid - mesh->bounds().center), 0.0f) << "triangle " << k / 3;
            }
        }
        const Vector3 size = mesh->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f);
        // The capsule's height includes its round ends: radius 0.5 and height 3 give 1 by 3 by 1.
        EXPECT_NEAR(size.y, c.size.y, 1e-4f);
        EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    }
}

TEST(PrimitivesTest, PlaneFacesUpAndQuadFacesTheCamera) {
    EXPECT_EQ(Primitives::Plane()->normals()[0], Vector3(0, 1, 0));
    // A normal along -z faces a viewer who looks along +z.
    EXPECT_EQ(Primitives::Quad()->normals()[0], Vector3(0, 0, -1));
}
