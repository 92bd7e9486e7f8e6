// Mesh data model: attribute validation, area-weighted normals, bounds and tangents.
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Small hand-made meshes are given vertices and triangles, the derived data is recalculated, and
// the results are compared with values worked out by hand. Derived arrays are not refreshed by the
// setters, so each test calls the recalculation it needs after the data is in place, normals
// before tangents. The last two tests cover the array rules: what the setters refuse, and what a
// new vertex count or Clear does to the other attributes.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(MeshTest, NormalsAreAreaWeightedPerSharedVertexAndFollowTheWinding) {
    Mesh mesh("normals");
    // Vertex 0 is shared by a floor triangle of area 2 (clockwise from above, so facing +y) and a wall
    // triangle of area 0.5 facing -z; vertex 6 is used by no triangle.
    mesh.setVertices({{0, 0, 0}, {-2, 0, 0}, {0, 0, 2}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {5, 5, 5}});
    mesh.setTriangles({0, 1, 2, 0, 4, 5});
    mesh.RecalculateNormals();

    ASSERT_EQ(mesh.normals().size(), 7u);
    // The cross product of two edges is twice the triangle's area long: (0, 4, 0) for the floor
    // and (0, 0, -1) for the wall. Their sum gives about (0, 0.97, -0.24), much nearer the larger
    // triangle than a plain average would be.
    ExpectNear(mesh.normals()[0], glm::normalize(Vector3(0, 4, 0) + Vector3(0, 0, -1)));
    ExpectNear(mesh.normals()[1], {0, 1, 0});
    ExpectNear(mesh.normals()[4], {0, 0, -1});
    // An unused vertex has nothing to sum, and normalising that zero vector would give NaN; zero
    // is expected instead.
    ExpectNear(mesh.normals()[6], {0, 0, 0});
}

TEST(MeshTest, BoundsEncloseEveryVertexAndAnEmptyMeshHasAZeroBox) {
    Mesh mesh;
    mesh.setVertices({{1, -2, 3}, {-1, 4, 3}, {0, 0, 7}});
    mesh.RecalculateBounds();
    ExpectNear(mesh.bounds().center, {0, 1, 5});
    // Extents are half sizes: y runs from -2 to 4, so the centre is 1 and the extent 3.
    ExpectNear(mesh.bounds().extents, {1, 3, 2});
    // This corner is not a vertex, but it lies exactly on the box's surface, which counts as
    // inside.
    EXPECT_TRUE(mesh.bounds().Contains({1, 4, 7}));
    EXPECT_FALSE(mesh.bounds().Contains({1.1f, 0, 5}));

    mesh.Clear();
    mesh.RecalculateBounds();
    ExpectNear(mesh.bounds().center, {0, 0, 0});
    ExpectNear(mesh.bounds().extents, {0, 0, 0});
}

TEST(MeshTest, TangentsRunAlongUAndTheirSignRecoversTheVDirection) {
    struct Case {
        const char* name;
        Vector2 uvAlongX;  // texture coordinate step along +x
        Vector2 uvAlongZ;  // texture coordinate step along +z
        Vector3 tangent;
        Vector3 bitangent;
    };
    const Case cases[] = {
        {"v along +z", {1, 0}, {0, 1}, {1, 0, 0}, {0, 0, 1}},
        {"v along -z", {1, 0}, {0, -1}, {1, 0, 0}, {0, 0, -1}},
        {"u along +z", {0, 1}, {1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        // A floor quad facing +y.
        mesh.setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}});
        mesh.setTriangles({0, 1, 2, 2, 1, 3});
        // The order must match the vertices above: origin, +z, +x, then both steps together.
        mesh.setUv({{0, 0}, c.uvAlongZ, c.uvAlongX, c.uvAlongX + c.uvAlongZ});
        mesh.RecalculateNormals();
        mesh.RecalculateTangents();
        for (int i = 0; i < 4; ++i) {
            const Vector4 t = mesh.tangents()[i];
            ExpectNear(Vector3(t), c.tangent);
            // In the first case normal × tangent is (0, 1, 0) × (1, 0, 0) = (0, 0, -1), so w must
            // be -1 to give +z. In the mirrored second case w is +1.
            ExpectNear(glm::cross(mesh.normals()[i], Vector3(t)) * t.w, c.bitangent);
        }
    }
}

TEST(MeshTest, RejectsInconsistentArraysWithoutChangingTheMesh) {
    Mesh mesh("road");
    mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh.setTriangles({0, 2, 1});

    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(mesh.setTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(mesh.setTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.setTriangles({0, -1, 2}), std::invalid_argument);
    EXPECT_THROW(mesh.setNormals({{0, 1, 0}}), std::invalid_argument);
    EXPECT_THROW(mesh.setUv({{0, 0}, {1, 0}}), std::invalid_argument);
    EXPECT_THROW(mesh.setColors({{}, {}, {}, {}}), std::invalid_argument);
    EXPECT_THROW(mesh.setTangents({{}}), std::invalid_argument);
    // Two vertices would leave the existing triangle pointing at a missing index 2.
    EXPECT_THROW(mesh.setVertices({{0, 0, 0}, {1, 0, 0}}), std::invalid_argument);
    // The mesh has neither normals nor texture coordinates to build tangents from.
    EXPECT_THROW(mesh.RecalculateTangents(), std::logic_error);

    // Every refused call must leave the earlier data whole, so validation has to come before
    // assignment.
    EXPECT_EQ(mesh.vertexCount(), 3);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(mesh.normals().empty());

    try {
        mesh.setTriangles({0, 1, 7});
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("road"), std::string::npos) << message;
        EXPECT_NE(message.find("7"), std::string::npos) << message;
    }
}

TEST(MeshTest, NewVertexCountResizesTheAttributesInUseAndClearKeepsTheName) {
    Mesh mesh("tube");
    mesh.setVertices({{0, 0, 0}, {1, 0, 0}});
    mesh.setColors({engine::Color::Red(), engine::Color::Blue()});
    mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // Colours already set are kept and the array grows to match the vertices; an attribute never
    // set stays empty.
    ASSERT_EQ(mesh.colors().size(), 3u);
    EXPECT_EQ(mesh.colors()[1], engine::Color::Blue());
    EXPECT_TRUE(mesh.uv().empty());

    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_TRUE(mesh.colors().empty());
    EXPECT_EQ(mesh.name(), "tube");
}
