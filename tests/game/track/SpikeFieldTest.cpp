// Spike fields: the zigzag of reusable spikes along the road and the standing-in-the-field test.
#include "game/track/SpikeField.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "TrackTestSupport.h"

using engine::Vector3;
using Tolvane::SpikeField;
using tracktest::ExpectNear;

namespace {

// The fields a spike field reads from a pattern element.
struct FieldElement {
    // Configure reads these members by name, so their spelling has to match what it expects.
    float lenght;
    float positionX;
    int32_t value;
};

// Spikes dropped by a shorter field stay in m_spikes with active cleared, so the size of the
// vector does not tell how many are in use.
int ActiveSpikes(const SpikeField& field) {
    int n = 0;
    for (const SpikeField::Spike& s : field.m_spikes) n += s.active ? 1 : 0;
    return n;
}

}  // namespace

TEST(SpikeFieldTest, ZigzagsSpikesAlongTheRoadAndReusesThemWhenShortened) {
    BezierSpline spline;
    spline.Reset(40.0f);
    SpikeField field;
    field.Configure(10.0f, FieldElement{3.0f, 1.0f, 3}, spline);

    // At the default spacing of 0.5 a length of 3 gives 3 / 0.5 = 6 spikes, at 10 to 12.5. The end
    // distance 13 carries none.
    EXPECT_FLOAT_EQ(field.m_width, 2.0f);
    EXPECT_FLOAT_EQ(field.splineEndDist(), 13.0f);
    ASSERT_EQ(field.m_spikes.size(), 6u);
    EXPECT_EQ(ActiveSpikes(field), 6);
    for (int j = 0; j < 6; ++j) {
        // Half a unit to the right, then to the left of the field's centre, just below the surface.
        const float x = j % 2 == 0 ? 1.5f : 0.5f;
        ExpectNear(field.m_spikes[j].position, {x, -0.1f, 10.0f + 0.5f * static_cast<float>(j)});
        ExpectNear(field.m_spikes[j].rotation * engine::kVectorForward, {0, 0, 1});
    }

    // Length 1 needs only the first two spikes. The other four are switched off and kept for a
    // later, longer field.
    field.Configure(10.0f, FieldElement{1.0f, 1.0f, 3}, spline);
    EXPECT_EQ(field.m_spikes.size(), 6u);
    EXPECT_EQ(ActiveSpikes(field), 2);
    EXPECT_TRUE(field.m_spikes[1].active);
    EXPECT_FALSE(field.m_spikes[2].active);
}

TEST(SpikeFieldTest, SpikesTakeTheRoadFrameInWorldSpaceOnACurve) {
    BezierSpline spline;
    tracktest::MakeStraightThenRightTurn(spline);
    // Raising the road by 5 separates world from local space: spikes belong near y = 4.9, while
    // local positions would leave them at -0.1.
    spline.SetLocalToWorld(glm::translate(engine::Matrix4x4(1.0f), Vector3(0, 5, 0)));
    SpikeField field;
    // Distance 22 lies past the 20 unit straight, so every spike stands on the turn and needs the
    // frame of its own distance.
    field.Configure(22.0f, 2.0f, -1.0f, 0.0f, spline);
    ASSERT_EQ(ActiveSpikes(field), 4);
    for (int j = 0; j < 4; ++j) {
        const BezierSpline::RoadFrame f = spline.GetRoadFrameFromDist(22.0f + 0.5f * static_cast<float>(j));
        ExpectNear(field.m_spikes[j].position, f.PointAt(j % 2 == 0 ? -0.5f : -1.5f, -0.1f));
        ExpectNear(field.m_spikes[j].rotation * engine::kVectorForward, f.forward);
        EXPECT_GT(field.m_spikes[j].position.y, 4.0f);
    }
}

TEST(SpikeFieldTest, DamageIsAtLeastSixAndTheFieldCatchesWithinItsInnerWidthPlusRadius) {
    BezierSpline spline;
    spline.Reset(40.0f);
    SpikeField field;
    // A value of 3 is raised to the minimum damage of 6, while 15 passes through unchanged.
    field.Configure(5.0f, FieldElement{2.0f, 1.0f, 3}, spline);
    EXPECT_FLOAT_EQ(field.damages(), 6.0f);
    field.Configure(5.0f, FieldElement{2.0f, 1.0f, 15}, spline);
    EXPECT_FLOAT_EQ(field.damages(), 15.0f);

    struct Case {
        float posX;
        bool inside;
    };
    // Width 2 and radius 0.5 catch anything strictly within 1.2 of the centre at x = 1.
    const Case cases[] = {{1.0f, true}, {2.19f, true}, {2.2f, false}, {-0.19f, true}, {-0.2f, false}, {5.0f, false}};
    // The height of -100 does not keep a position from counting as inside.
    for (const Case& c : cases) EXPECT_EQ(field.IsInside(c.posX, -100.0f, 0.5f), c.inside) << c.posX;
}

TEST(SpikeFieldTest, RefusesANonPositiveSpacingWithoutChangingTheField) {
    BezierSpline spline;
    spline.Reset(40.0f);
    SpikeField field;
    field.Configure(5.0f, FieldElement{2.0f, 1.0f, 3}, spline);
    field.m_distBetweenSpike = 0.0f;
    // The refused call differs in start, length, position and value, so a partial update would
    // show up below as start 9 or damage 8.
    EXPECT_THROW(field.Configure(9.0f, FieldElement{4.0f, 0.0f, 8}, spline), std::invalid_argument);
    // UpdateSpikes can be called directly, so it has to refuse the spacing as well.
    EXPECT_THROW(field.UpdateSpikes(spline), std::invalid_argument);
    EXPECT_FLOAT_EQ(field.m_startDist, 5.0f);
    EXPECT_FLOAT_EQ(field.damages(), 6.0f);
    EXPECT_EQ(ActiveSpikes(field), 4);
}
