// Slopes: the rising (or falling) swept box and the floor and lane limits it gives the character.
#include "game/track/Slope.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TrackTestSupport.h"

using engine::Vector3;
using Tolvane::Slope;
using tracktest::ExpectNear;

TEST(SlopeTest, TopRisesRowByRowOrFallsWhenInverted) {
    BezierSpline spline;
    spline.Reset(40.0f);
    struct Case {
        float length;
        bool inverted;
        float topHeights[5];  // rows at 10, 11, 12, 12.5, 12.5
    };
    const Case cases[] = {
        {2.5f, false, {0.0f, 0.8f, 1.6f, 2.0f, 2.0f}},
        {-2.5f, true, {2.0f, 1.2f, 0.4f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Slope slope;
        slope.Configure(10.0f, c.length, 2.0f, 3.0f, 0.0f, spline);
        EXPECT_EQ(slope.m_inverted, c.inverted);
        EXPECT_FLOAT_EQ(slope.m_length, 2.5f);
        const engine::Mesh& mesh = slope.mesh();
        ASSERT_EQ(mesh.vertexCount(), 8 * 4);  // no end caps
        EXPECT_EQ(mesh.triangles().size(), 3u * 4u * 2u * 3u);
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(mesh.vertices()[8 * r + 2].y, c.topHeights[r], 1e-5f) << r;  // top right
            EXPECT_NEAR(mesh.vertices()[8 * r + 4].y, c.topHeights[r], 1e-5f) << r;  // top left
            EXPECT_NEAR(mesh.vertices()[8 * r + 0].y, 0.0f, 1e-6f) << r;
            EXPECT_NEAR(mesh.uv()[8 * r + 4].x, 0.25f + c.topHeights[r] + 3.0f, 1e-5f) << r;
        }
        ASSERT_EQ(mesh.tangents().size(), mesh.vertices().size());
        ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    }
}

TEST(SlopeTest, InvertedSlopeFallsFromItsHeightAndBoundsTheLaneBesideIt) {
    BezierSpline spline;
    spline.Reset(60.0f);
    Slope slope;
    slope.Configure(20.0f, -10.0f, 2.0f, 2.0f, -1.0f, spline);  // spans lateral -2 to 0
    EXPECT_FLOAT_EQ(slope.splineEndDist(), 30.0f);
    EXPECT_NEAR(slope.SurfaceHeight(20.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(slope.SurfaceHeight(30.0f), 0.0f, 1e-6f);

    struct Case {
        float posX, posY, dist;
        Vector3 limits;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 22.0f, {0, 3, 0}},        // right of it and below its surface: bounded on the left
        {-2.5f, 0.5f, 25.0f, {-3, -2, 0}},     // left of it and below: bounded on the right
        {-1.0f, 0.0f, 25.0f, {-3, 3, 1}},      // on it: the floor is the surface
        {1.0f, 1.5f, 25.0f, {-3, 3, 1}},       // beside but above the surface height
        {0.0f, 0.0f, 25.0f, {-3, 3, 1}},       // on its right edge
        {-1.0f, 0.0f, 35.0f, {-3, 3, -1}},     // past the end the surface height is not clamped
    };
    for (const Case& c : cases) {
        ExpectNear(slope.GetLimmits(c.posX, c.posY, c.dist), c.limits);
    }

    Slope rising;
    rising.Configure(20.0f, 10.0f, 2.0f, 2.0f, -1.0f, spline);
    ExpectNear(rising.GetLimmits(-1.0f, 0.0f, 27.5f), {-3, 3, 1.5f});
}

TEST(SlopeTest, RefusesAZeroLengthWithoutChangingTheSlope) {
    BezierSpline spline;
    spline.Reset(30.0f);
    Slope slope;
    slope.Configure(5.0f, 4.0f, 2.0f, 1.0f, 1.0f, spline);
    EXPECT_THROW(slope.Configure(8.0f, 0.0f, 1.0f, 1.0f, -1.0f, spline), std::invalid_argument);
    EXPECT_FLOAT_EQ(slope.m_length, 4.0f);
    EXPECT_FLOAT_EQ(slope.m_startDist, 5.0f);
    EXPECT_EQ(slope.mesh().vertexCount(), 8 * 6);
}
