// Tube sweep: ring placement, closing the ring, and the mesh's attributes.
#include "game/track/TubeMesh.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TrackTestSupport.h"

using engine::Vector3;
using tracktest::ExpectNear;

// Sweeps a ring of vertices along short straight roads and checks the mesh: where each ring sits,
// how many faces join neighbouring rings, and what inversion and refused settings do. Each test
// gives a spline its length with Reset, hands it to a TubeMesh and sets the public fields before
// GenerateMesh, which works from their values at that moment. Vertices lie ring by ring, so vertex
// v of ring k has index definition * k + v.
TEST(TubeMeshTest, RingsCircleTheRoadFromDistanceZeroToOnePastTheEnd) {
    BezierSpline spline;
    spline.Reset(10.0f);
    TubeMesh tube(spline);
    tube.m_radius = 2.0f;
    tube.m_definition = 4;
    tube.GenerateMesh();

    const engine::Mesh& mesh = tube.mesh();
    ASSERT_EQ(mesh.vertexCount(), 4 * 12);  // rings at 0 .. 11, the last clamped to the end
    for (int k : {0, 5, 10}) {
        const float z = static_cast<float>(k);
        // Ring vertex 0 starts on the right (-90 degrees from up about +z) and turns towards up.
        ExpectNear(mesh.vertices()[4 * k + 0], {2, 0, z});
        ExpectNear(mesh.vertices()[4 * k + 1], {0, 2, z});
        ExpectNear(mesh.vertices()[4 * k + 2], {-2, 0, z});
        ExpectNear(mesh.vertices()[4 * k + 3], {0, -2, z});
        EXPECT_NEAR(mesh.uv()[4 * k + 1].x, 0.25f, 1e-6f);
        EXPECT_NEAR(mesh.uv()[4 * k + 1].y, z, 1e-6f);
    }
    ExpectNear(mesh.vertices()[4 * 11], {2, 0, 10});
    ASSERT_EQ(mesh.colors().size(), mesh.vertices().size());
    for (const engine::Color& c : mesh.colors()) EXPECT_EQ(c, engine::Color::Red());
    EXPECT_EQ(mesh.normals().size(), mesh.vertices().size());
    EXPECT_NEAR(mesh.bounds().extents.x, 2.0f, 1e-5f);
}

TEST(TubeMeshTest, RingsCloseOnlyWithMoreThanTwoVertices) {
    struct Case {
        int definition;
        size_t quadsPerRing;
    };
    // One vertex gives no quad, two give a single strip, and from three up the ring closes with as
    // many quads as vertices. Definition 3 gives 5 gaps * 3 quads * 6 indices = 90.
    const Case cases[] = {{1, 0}, {2, 1}, {3, 3}, {8, 8}};
    for (const Case& c : cases) {
        BezierSpline spline;
        spline.Reset(4.0f);
        TubeMesh tube(spline);
        tube.m_definition = c.definition;
        tube.GenerateMesh();
        // Five gaps between the six rings at 0 .. 5.
        EXPECT_EQ(tube.mesh().triangles().size(), 5u * c.quadsPerRing * 6u) << c.definition;
    }
}

TEST(TubeMeshTest, InvertingFlipsTheFacesAndBadSettingsAreRefused) {
    BezierSpline spline;
    spline.Reset(3.0f);
    TubeMesh tube(spline);
    tube.GenerateMesh();
    // A copy, not a reference, so the outward mesh is still there to compare with after the tube
    // is generated again.
    const engine::Mesh outward = tube.mesh();
    tube.m_inverted = true;
    tube.GenerateMesh();
    ASSERT_EQ(tube.mesh().vertices(), outward.vertices());
    // Each vertex normal flips.
    for (size_t k = 0; k < outward.normals().size(); ++k) {
        ExpectNear(tube.mesh().normals()[k], -outward.normals()[k]);
    }

    tube.m_definition = 0;
    EXPECT_THROW(tube.GenerateMesh(), std::invalid_argument);
    tube.m_definition = 8;
    tube.precision = 0.0f;
    EXPECT_THROW(tube.GenerateMesh(), std::invalid_argument);
    // Neither refused call has replaced the mesh: its vertices are still those of the last good
    // one.
    EXPECT_EQ(tube.mesh().vertices(), outward.vertices());
}
