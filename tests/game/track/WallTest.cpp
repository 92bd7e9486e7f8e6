// Walls: the swept box with its caps, and the lane limits the obstacle manager merges every step.
#include "game/track/Wall.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TrackTestSupport.h"

using engine::Vector3;
using Tolvane::Wall;
using tracktest::ExpectNear;

TEST(WallTest, RowsEndExactlyAtTheWallsEndAndCapsCloseTheBox) {
    BezierSpline spline;
    spline.Reset(40.0f);
    Wall wall;
    wall.Configure(10.0f, -2.5f, 2.0f, 1.0f, 1.0f, spline);  // a negative length counts as its size

    EXPECT_FLOAT_EQ(wall.m_length, 2.5f);
    EXPECT_FLOAT_EQ(wall.splineStartDist(), 10.0f);
    EXPECT_FLOAT_EQ(wall.splineEndDist(), 12.5f);
    const engine::Mesh& mesh = wall.mesh();
    ASSERT_EQ(mesh.vertexCount(), 32 + 8);
    // Four faces between each of the three pairs of rows, plus two triangles per cap.
    EXPECT_EQ(mesh.triangles().size(), (3u * 4u * 2u + 4u) * 3u);
    const float rowDist[4] = {10.0f, 11.0f, 12.0f, 12.5f};
    for (int r = 0; r < 4; ++r) {
        for (int v = 0; v < 8; ++v) EXPECT_NEAR(mesh.uv()[8 * r + v].y, rowDist[r], 1e-5f) << r << " " << v;
    }
    // Corners of a row: bottom right, top right, top left, bottom left (right is +x on this road).
    ExpectNear(mesh.vertices()[0], {1.5f, 0, 10});
    ExpectNear(mesh.vertices()[2], {1.5f, 2, 10});
    ExpectNear(mesh.vertices()[4], {0.5f, 2, 10});
    ExpectNear(mesh.vertices()[6], {0.5f, 0, 10});
    ExpectNear(mesh.vertices()[24 + 5], {0.5f, 2, 12.5f});
    // Texture u runs round the box: 0.25, + height, + width, + height.
    EXPECT_NEAR(mesh.uv()[7].x, 5.25f, 1e-5f);

    // Every face of the convex box faces away from its centre.
    const Vector3 centre(1.0f, 1.0f, 11.25f);
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t k = 0; k < t.size(); k += 3) {
        const Vector3 a = v[t[k]], b = v[t[k + 1]], c = v[t[k + 2]];
        const Vector3 normal = glm::cross(b - a, c - a);
        if (glm::length(normal) < 1e-6f) continue;
        EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << k / 3;
    }
    ExpectNear(mesh.normals()[40 - 8], {0, 0, -1});  // start cap
    ExpectNear(mesh.normals()[40 - 1], {0, 0, 1});   // end cap
    ExpectNear(mesh.normals()[3], {0, 1, 0});        // top face at the top-right corner
}

TEST(WallTest, FollowsTheBankedRoadFrameFromTheSplinesLocalPoints) {
    BezierSpline spline;
    tracktest::MakeStraightThenRightTurn(spline);
    spline.angles = {10.0f, 10.0f, 10.0f};
    Wall wall;
    wall.precision = 2.0f;
    wall.Configure(18.0f, 9.0f, 1.5f, 0.5f, -2.0f, spline);

    const engine::Mesh& mesh = wall.mesh();
    ASSERT_EQ(mesh.vertexCount(), 8 * 6 + 8);
    for (int r = 0; r < 6; ++r) {
        const float d = std::min(18.0f + 2.0f * static_cast<float>(r), 27.0f);
        const BezierSpline::RoadFrame f = spline.GetLocalRoadFrameFromDist(d);
        ExpectNear(mesh.vertices()[8 * r + 2], f.PointAt(-1.75f, 1.5f));
        ExpectNear(mesh.vertices()[8 * r + 6], f.PointAt(-2.25f, 0.0f));
    }
}

TEST(WallTest, LimitsCloseTheLaneBesideTheWallAndOfferItsTopAsFloor) {
    BezierSpline spline;
    spline.Reset(30.0f);
    Wall wall;
    wall.Configure(5.0f, 10.0f, 2.0f, 1.0f, 1.0f, spline);  // spans lateral 0.5 to 1.5
    struct Case {
        float posX, posY;
        Vector3 limits;
    };
    const Case cases[] = {
        {0.0f, 0.0f, {-3, 0.5f, 0}},    // left of the wall: bounded on the right at its left face
        {1.0f, 0.0f, {1.5f, 3, 0}},     // at the centre counts as the right side
        {2.5f, 1.79f, {1.5f, 3, 0}},    // right of it, still below the top
        {1.0f, 1.8f, {-3, 3, 2}},       // 0.2 below the top over the wall: runs on it
        {0.6f, 2.5f, {-3, 3, 2}},
        {0.5f, 2.0f, {-3, 3, 0}},       // on the edge is beside, not on top
        {2.0f, 1.8f, {-3, 3, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(wall.GetLimmits(c.posX, c.posY, 123.0f), c.limits);
    }
}

TEST(WallTest, RefusesANonPositivePrecisionWithoutChangingTheWall) {
    BezierSpline spline;
    spline.Reset(30.0f);
    Wall wall;
    wall.Configure(5.0f, 4.0f, 2.0f, 1.0f, 1.0f, spline);
    wall.precision = 0.0f;
    EXPECT_THROW(wall.Configure(8.0f, 6.0f, 1.0f, 1.0f, -1.0f, spline), std::invalid_argument);
    EXPECT_FLOAT_EQ(wall.m_startDist, 5.0f);
    EXPECT_FLOAT_EQ(wall.m_position, 1.0f);
    EXPECT_EQ(wall.mesh().vertexCount(), 8 * 6 + 8);
}
