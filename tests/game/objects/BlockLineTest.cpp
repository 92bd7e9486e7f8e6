// Block lines: the even tiling of the road, each block's size and edge markers, the free lane around the
// character with broken and standing blocks, the zone trigger, and the authoring variant's reuse.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/objects/ObjectEditorValues.h"
#include "game/objects/ObjectsFixture.h"

namespace objects_test {
namespace {

using Tolvane::Block;
using Tolvane::BlockLine;
using Tolvane::EditorValues;

// A block as its template builds it: body renderer, break effect and the two edge markers.
engine::TemplateRef BlockTemplate() {
    // The function runs for each block built from the template, so every block gets its own body,
    // effect and markers and its fields point at its own children.
    return std::make_shared<engine::Template>(engine::Template{"Block", [](engine::GameObject& root) {
        auto& block = root.AddComponent<Block>();
        auto& rt = root.runtime();
        EditorValues<Block>::renderer(block) = &rt.CreateGameObject("body", &root.transform()).AddComponent<engine::MeshRenderer>();
        auto& fx = rt.CreateGameObject("fx", &root.transform()).AddComponent<engine::ParticleSystem>();
        // With play on awake the effect would be running from the start, and its playing after a
        // break would prove nothing.
        fx.main().playOnAwake = false;
        EditorValues<Block>::particles(block) = &fx;
        EditorValues<Block>::left(block) = &rt.CreateGameObject("left", &root.transform());
        EditorValues<Block>::right(block) = &rt.CreateGameObject("right", &root.transform());
    }});
}

class BlockLineTest : public ObjectsTest {
protected:
    BlockLine& MakeLine() {
        auto& line = Make("BlockLine").AddComponent<BlockLine>();
        // Configure builds its blocks from this template, so it is assigned before a test calls
        // Configure.
        EditorValues<BlockLine>::blockTemplate(line) = BlockTemplate();
        return line;
    }
    float Ratio() const { return Tolvane::ApplicationManager::config().game.healthToScaleRatio; }
};

// The road spans −3 to 3, so n blocks are 6 / n wide and block i is centred at −3 + (i + 0.5) ×
// width. Four blocks are 1.5 wide, with the first at −3 + 0.75 = −2.25.
TEST_F(BlockLineTest, BlocksTileTheRoadEvenlyAndStandOnItAtTheirHeight) {
    struct Case {
        std::vector<float> heights;
        std::vector<float> centres;
        float width;
    };
    for (const Case& c : {Case{{500, 1000, 2000}, {-2, 0, 2}, 2}, Case{{800}, {0}, 6}, Case{{1, 2, 3, 4}, {-2.25f, -0.75f, 0.75f, 2.25f}, 1.5f}}) {
        BlockLine& line = MakeLine();
        line.Configure(12.0f, c.heights);
        ASSERT_EQ(line.blocks().size(), c.heights.size());
        EXPECT_FLOAT_EQ(line.dist(), 12.0f);
        for (size_t i = 0; i < c.heights.size(); ++i) {
            Block& b = *line.blocks()[i];
            const engine::Vector3 p = b.transform().localPosition();
            const engine::Vector3 s = b.transform().localScale();
            EXPECT_NEAR(p.x, c.centres[i], 1e-5f);
            // The block's origin is its middle, so it is raised by half its scaled height to stand
            // on the road.
            EXPECT_NEAR(p.y, c.heights[i] * 1.82f * 0.5f * Ratio(), 1e-5f);
            // The body is drawn at 95% of its slot, which leaves a gap between neighbours, while
            // width() still reports the full slot used for the lane.
            EXPECT_NEAR(s.x, c.width * 0.95f, 1e-5f);
            EXPECT_NEAR(s.y, c.heights[i] * Ratio() * 1.82f, 1e-5f);
            EXPECT_FLOAT_EQ(s.z, 0.5f);
            EXPECT_FLOAT_EQ(b.height(), c.heights[i]);
            EXPECT_FLOAT_EQ(b.width(), c.width);
            EXPECT_FLOAT_EQ(b.splineDist(), 12.0f);
            // The edge markers land on the road's edges in the line's space.
            const auto& lt = EditorValues<Block>::left(b)->transform();
            const auto& rt = EditorValues<Block>::right(b)->transform();
            // Markers are children of the scaled block, so their local x is multiplied by its
            // scale. For the block at −2 with scale 1.9, the right marker needs (3 + 2) / 1.9 ≈
            // 2.63.
            EXPECT_NEAR(p.x + lt.localPosition().x * s.x, -3.0f, 1e-4f);
            EXPECT_NEAR(p.x + rt.localPosition().x * s.x, 3.0f, 1e-4f);
            engine::MaterialPropertyBlock block;
            EditorValues<Block>::renderer(b)->GetPropertyBlock(block);
            EXPECT_EQ(block.GetVector("_Tiling"), engine::Vector4(-s.x, -s.y, 0, 0));
        }
    }
}

// Blocks are centred at −2, 0 and 2. One centred left of the character gives its right edge as the
// minimum, one to the right its left edge as the maximum, and the nearest on each side wins. At
// 0.5 both limits are 1: the middle block's right edge and the last block's left edge.
TEST_F(BlockLineTest, TheLaneIsBoundedByTheNearestStandingBlockOnEachSide) {
    BlockLine& line = MakeLine();
    line.Configure(0.0f, {1000, 1000, 1000});
    struct Case {
        float posX;
        bool middleBroken;
        float min, max;
    };
    for (const Case c : {Case{0.5f, false, 1, 1}, Case{-2.5f, false, -3, -3}, Case{2.5f, false, 3, 3},
                         Case{0.0f, false, -1, 1},          // at a block's centre: no bound from that block
                         Case{0.5f, true, -1, 1}, Case{-1.0f, true, -1, 1}}) {
        Block& middle = *line.blocks()[1];
        // Set in both directions on every pass, since the cases share one line.
        middle.setCanCollide(!c.middleBroken);
        const engine::Vector3 lane = line.GetLimmits(c.posX, 123.0f);
        EXPECT_FLOAT_EQ(lane.x, c.min) << "posX " << c.posX << (c.middleBroken ? " middle broken" : "");
        EXPECT_FLOAT_EQ(lane.y, c.max) << "posX " << c.posX << (c.middleBroken ? " middle broken" : "");
        EXPECT_FLOAT_EQ(lane.z, 0.0f);
    }
    for (const auto& b : line.blocks()) b->setCanCollide(false);
    EXPECT_EQ(line.GetLimmits(0.3f, 0.0f), engine::Vector3(-3, 3, 0)) << "broken blocks leave their slots open";
}

// Breaking a block turns off its collision and body and plays the effect but keeps the object, so
// the line can go on reading its slot.
TEST_F(BlockLineTest, ABrokenBlockStaysButNoLongerReactsOrShows) {
    BlockLine& line = MakeLine();
    line.Configure(0.0f, {300});
    Block& block = *line.blocks()[0];
    std::vector<Block*> touched;
    auto sub = Block::onCollide.Subscribe([&](Block& b) { touched.push_back(&b); });
    auto& player = MakeCollider("Player");
    // A collider without the Player tag touches first; the list must then hold the one entry from
    // the player.
    Enter(block, MakeCollider("Unit"));
    Enter(block, player);
    ASSERT_EQ(touched, std::vector<Block*>{&block});

    block.Destroy();
    EXPECT_FALSE(block.canCollide());
    EXPECT_FALSE(EditorValues<Block>::renderer(block)->enabled());
    EXPECT_TRUE(EditorValues<Block>::particles(block)->isPlaying());
    Enter(block, player);
    EXPECT_EQ(touched.size(), 1u);
    // Gives a deferred destroy time to show itself before the check that none was requested.
    StepFrames(2);
    EXPECT_FALSE(block.gameObject().destroyRequested());
}

TEST_F(BlockLineTest, TheZoneTriggerReportsThePlayerEnteringAndLeaving) {
    BlockLine& line = MakeLine();
    int entered = 0, left = 0;
    auto in = BlockLine::onBlockZoneEntered.Subscribe([&] { ++entered; });
    auto out = BlockLine::onBlockZoneExit.Subscribe([&] { ++left; });
    auto& other = MakeCollider("Brick");
    auto& player = MakeCollider("Player");
    Enter(line, other);
    Exit(line, other);
    EXPECT_EQ(entered + left, 0);
    Enter(line, player);
    Exit(line, player);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

// A slot width is 6 divided by the number of blocks, so an empty list has none; Configure logs it
// and builds nothing, and the limits stay at the road's full width.
TEST_F(BlockLineTest, AnEmptyHeightListBuildsNothingAndLeavesTheRoadOpen) {
    BlockLine& line = MakeLine();
    line.Configure(7.0f, {});
    EXPECT_TRUE(line.blocks().empty());
    EXPECT_EQ(line.GetLimmits(0.0f, 0.0f), engine::Vector3(-3, 3, 0));
    EXPECT_TRUE(LogContains("BlockLine - no block heights"));
}

TEST_F(BlockLineTest, TheAuthoringVariantReusesBlocksAndDropsTheSurplusAtOnce) {
    BlockLine& line = MakeLine();
    line.ConfigureFake(0.0f, {1000, 1000, 1000});
    ASSERT_EQ(line.blocks().size(), 3u);
    Block* first = line.blocks()[0].get();
    // A reference that turns false when its object goes, so the surplus block can be checked
    // without touching freed memory.
    engine::Ref<Block> last = line.blocks()[2];
    line.ConfigureFake(0.0f, {2000, 500});
    ASSERT_EQ(line.blocks().size(), 2u);
    // The same address shows that the block was resized in place and not built anew.
    EXPECT_EQ(line.blocks()[0].get(), first);
    EXPECT_FALSE(last) << "the surplus block is gone without waiting for the end of the frame";
    EXPECT_NEAR(first->transform().localScale().y, 2000 * 0.001f * 1.82f, 1e-5f) << "ratio fixed at 0.001";
    // Two blocks are 3 wide each, so the reused one moves from −2 to −3 + 1.5 = −1.5.
    EXPECT_NEAR(first->transform().localPosition().x, -1.5f, 1e-5f);
}

}  // namespace
}  // namespace objects_test
