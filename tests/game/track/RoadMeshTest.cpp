// Road surface extrusion: rows along the road, the cross-section across it, winding, and the deferred
// rebuild that keeps a burst of spline growth to one rebuild.
#include "game/track/RoadMesh.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TrackTestSupport.h"

using engine::Vector2;
using engine::Vector3;
using tracktest::ExpectNear;

namespace {

// Facing of triangle k along the given direction.
float Facing(const engine::Mesh& mesh, size_t k, const Vector3& direction) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    const Vector3 a = v[t[3 * k]], b = v[t[3 * k + 1]], c = v[t[3 * k + 2]];
    return glm::dot(glm::cross(b - a, c - a), direction);
}

}  // namespace

TEST(RoadMeshTest, OneRowPerWholeUnitAndTheCrossSectionLaidAlongSideAndUp) {
    BezierSpline spline;
    spline.Reset(10.5f);
    RoadMesh road(spline, "Level road");
    road.m_shape = {{-3, 0}, {0, 0.5f}, {3, 0}};
    road.OnValidate();

    const engine::Mesh& mesh = road.mesh();
    EXPECT_EQ(mesh.name(), "Level road");
    // Rows at 0 .. 10; the half unit past the last row carries no geometry.
    ASSERT_EQ(mesh.vertexCount(), 3 * 11);
    EXPECT_EQ(mesh.triangles().size(), 2u * 10u * 6u);
    const float crossLength = std::sqrt(9.0f + 0.25f);
    ASSERT_EQ(road.m_UVXs.size(), 3u);
    EXPECT_NEAR(road.m_UVXs[2], 2.0f * crossLength, 1e-5f);

    for (int k : {0, 4, 10}) {
        const float d = static_cast<float>(k);
        // Shape x runs along the frame's side (left of travel), y along its up.
        ExpectNear(mesh.vertices()[3 * k + 0], {3, 0, d});
        ExpectNear(mesh.vertices()[3 * k + 1], {0, 0.5f, d});
        ExpectNear(mesh.vertices()[3 * k + 2], {-3, 0, d});
        for (int j = 0; j < 3; ++j) {
            ExpectNear(mesh.normals()[3 * k + j], {0, 1, 0});
            EXPECT_NEAR(mesh.uv()[3 * k + j].x, road.m_UVXs[j], 1e-5f);
            EXPECT_NEAR(mesh.uv()[3 * k + j].y, d, 1e-5f);
        }
    }
    ExpectNear(mesh.bounds().min(), {-3, 0, 0});
    ExpectNear(mesh.bounds().max(), {3, 0.5f, 10});
}

TEST(RoadMeshTest, InvertingFlipsEveryTriangleWithoutMovingAVertex) {
    BezierSpline spline;
    tracktest::MakeStraightThenRightTurn(spline);
    RoadMesh road(spline);
    road.m_shape = {{-3, 0}, {-1, 0}, {1, 0}, {3, 0}};
    road.GenerateMesh();
    const engine::Mesh upright = road.mesh();

    road.m_inverted = true;
    road.GenerateMesh();
    const engine::Mesh& inverted = road.mesh();

    ASSERT_EQ(inverted.vertices(), upright.vertices());
    ASSERT_EQ(inverted.triangles().size(), upright.triangles().size());
    for (size_t k = 0; k < upright.triangles().size() / 3; ++k) {
        EXPECT_GT(Facing(upright, k, {0, 1, 0}), 0.0f) << k;  // a flat road faces the sky
        EXPECT_LT(Facing(inverted, k, {0, 1, 0}), 0.0f) << k;
    }
}

TEST(RoadMeshTest, RowsFollowTheBankedTurnFromTheSplinesStart) {
    BezierSpline spline;
    tracktest::MakeStraightThenRightTurn(spline);
    spline.angles = {0.0f, 0.0f, 20.0f};
    spline.RemoveFirstCurve();  // the road now starts at distance 20
    RoadMesh road(spline);
    road.m_shape = {{-2, 0}, {2, 0.25f}};
    road.precision = 2.0f;
    road.GenerateMesh();

    const engine::Mesh& mesh = road.mesh();
    const int rows = static_cast<int>((spline.TotalLength() - 20.0f) / 2.0f) + 1;
    ASSERT_EQ(mesh.vertexCount(), 2 * rows);
    EXPECT_EQ(mesh.triangles().size(), static_cast<size_t>(rows - 1) * 6u);
    for (int k = 0; k < rows; ++k) {
        const float d = 20.0f + 2.0f * static_cast<float>(k);
        const BezierSpline::RoadFrame f = spline.GetLocalRoadFrameFromDist(d);
        ExpectNear(mesh.vertices()[2 * k], f.point + f.side * -2.0f);
        ExpectNear(mesh.vertices()[2 * k + 1], f.point + f.side * 2.0f + f.up * 0.25f);
        ExpectNear(mesh.normals()[2 * k], f.up);
        EXPECT_NEAR(mesh.uv()[2 * k].y, d, 1e-4f);
    }
    // The banked end tilts the surface's normal away from +y.
    EXPECT_LT(mesh.normals().back().y, 0.95f);
}

TEST(RoadMeshTest, SinglePointCrossSectionGivesVerticesButNoTriangles) {
    BezierSpline spline;
    spline.Reset(5.0f);
    RoadMesh road(spline);
    road.m_shape = {{0, 0}};
    road.GenerateMesh();
    EXPECT_EQ(road.mesh().vertexCount(), 6);
    EXPECT_TRUE(road.mesh().triangles().empty());
}

TEST(RoadMeshTest, GrowthInOneFrameRebuildsOnceAfterTheFrameAndEditsRebuildAtOnce) {
    BezierSpline spline;
    spline.Reset(20.0f);
    RoadMesh road(spline);
    road.m_shape = {{-3, 0}, {3, 0}};
    road.GenerateMesh();
    ASSERT_EQ(road.mesh().vertexCount(), 2 * 21);

    for (int k = 1; k <= 3; ++k) {
        const float z = 20.0f + 9.0f * static_cast<float>(k);
        spline.AddCurveAtEnd({0, 0, z - 6}, {0, 0, z - 3}, {0, 0, z}, 0.0f);
    }
    EXPECT_TRUE(road.isDirty);
    EXPECT_EQ(road.mesh().vertexCount(), 2 * 21);  // nothing rebuilt during the frame

    road.LateUpdate();
    EXPECT_FALSE(road.isDirty);
    EXPECT_EQ(road.mesh().vertexCount(), 2 * 48);

    // A clean road does not rebuild again after the next frame.
    road.precision = 2.0f;
    road.LateUpdate();
    EXPECT_EQ(road.mesh().vertexCount(), 2 * 48);

    // Editing raises an immediate rebuild.
    spline.SetControlPointAngle(3, 45.0f);
    EXPECT_FALSE(road.isDirty);
    EXPECT_EQ(road.mesh().vertexCount(), 2 * 24);
}

TEST(RoadMeshTest, RejectsANonPositivePrecisionKeepingItsMeshAndLeavesTheSplineWhenDestroyed) {
    BezierSpline spline;
    spline.Reset(8.0f);
    {
        RoadMesh road(spline);
        road.m_shape = {{-1, 0}, {1, 0}};
        road.GenerateMesh();
        for (float bad : {0.0f, -1.0f}) {
            road.precision = bad;
            EXPECT_THROW(road.GenerateMesh(), std::invalid_argument) << bad;
            EXPECT_EQ(road.mesh().vertexCount(), 18);
        }
        EXPECT_EQ(spline.onChange.ListenerCount(), 1u);
    }
    EXPECT_EQ(spline.onChange.ListenerCount(), 0u);
    spline.AddCurveAtEnd({0, 0, 9}, {0, 0, 10}, {0, 0, 11}, 0.0f);  // nobody left to call
}
