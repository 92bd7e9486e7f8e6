// The shipped finisher wall as the finisher camera sees it in the first level's arena: every part's panel and
// separator reach the draw list in the part's colours, the wall stands behind the boss with its panels, labels
// and gems towards the camera and fits a portrait screen across, no label hides behind the gems in front of
// the parts, and a gem the boss collects leaves nothing drawn behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "content/templates/ContentEditorValues.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabels.h"
#include "game/boss/Boss.h"
#include "game/boss/BossZone.h"
#include "game/boss/FinisherPart.h"
#include "game/boss/FinisherWall.h"
#include "game/objects/Gem.h"
#include "content/HeadlessGame.h"

namespace {

using Tolvane::BossZone;
using Tolvane::EditorValues;
using Tolvane::FinisherPart;
using Tolvane::FinisherWall;

struct View {
    engine::Vector3 position{0.0f};
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    engine::Vector3 right{1.0f, 0.0f, 0.0f};
    float Depth(const engine::Vector3& p) const { return glm::dot(p - position, forward); }
    float Across(const engine::Vector3& p) const { return glm::dot(p - position, right) / Depth(p); }
};

std::set<const engine::Renderer*> Drawn(engine::Runtime& runtime) {
    std::vector<engine::DrawItem> items;
    engine::RenderWorld::Of(runtime).CollectDrawList(items);
    std::set<const engine::Renderer*> drawn;
    for (const auto& item : items) drawn.insert(item.renderer);
    return drawn;
}

class FinisherWallLook : public ::testing::Test {
protected:
    void SetUp() override {
        Tolvane::Level* level = game.LevelReady();
        ASSERT_NE(level, nullptr);
        zone = level->bossZone();
        ASSERT_NE(zone, nullptr);
        game.Frames(2);   // the arena's first frame aims its cameras
        wall = EditorValues<BossZone>::m_finisherWall(*zone).get();
        camera = EditorValues<BossZone>::m_finisherVCamera(*zone).get();
        ASSERT_NE(wall, nullptr);
        ASSERT_NE(camera, nullptr);
        // What the fight's start does: the boss walks to its place, the closing ring brings the wall up to
        // its own, and the duel builds it for a finishing blow of 60.
        engine::Transform& walker = EditorValues<BossZone>::m_bossTransform(*zone)->transform();
        walker.setPosition(EditorValues<BossZone>::m_bossTargetPosition(*zone)->transform().position());
        wall->transform().setLocalPosition(engine::Vector3(0.0f));
        wall->Init(60.0f);
        // The knock-out makes the finisher camera live; without damping it lands on its place at once.
        camera->setPriority(100);
        camera->ResetDamping();
        game.Frames(1);
        view.position = camera->transform().position();
        view.forward = camera->transform().forward();
        view.right = camera->transform().right();
    }

    content_test::HeadlessGame game;
    BossZone* zone = nullptr;
    FinisherWall* wall = nullptr;
    engine::VirtualCamera* camera = nullptr;
    View view;
};

TEST_F(FinisherWallLook, EveryPartsPanelAndSeparatorIsDrawnInItsColours) {
    const auto drawn = Drawn(*game.runtime);
    ASSERT_FALSE(wall->finisherParts().empty());
    for (const auto& ref : wall->finisherParts()) {
        FinisherPart* part = ref.get();
        ASSERT_NE(part, nullptr);
        SCOPED_TRACE(part->index());
        engine::SpriteRenderer* panel = EditorValues<FinisherPart>::m_backGround(*part).get();
        engine::SpriteRenderer* separator = EditorValues<FinisherPart>::m_limitSprte(*part).get();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(drawn.count(panel)) << "the panel is not drawn";
        EXPECT_GT(panel->color.r + panel->color.g + panel->color.b, 0.5f) << "the pale panel colour is lost";
        if (part->index() > 0) {
            EXPECT_TRUE(drawn.count(separator)) << "the separator is not drawn";
        }
        EXPECT_FALSE(EditorValues<FinisherPart>::m_amountText(*part)->text.empty());
        if (HasFailure()) break;   // one broken part tells it all
    }
}

TEST_F(FinisherWallLook, TheWallStandsBehindTheBossFacingTheCameraAndFitsAPortraitScreen) {
    const engine::Vector3 boss = zone->boss->transform().position();
    for (const auto& ref : wall->finisherParts()) {
        FinisherPart* part = ref.get();
        SCOPED_TRACE(part->index());
        const engine::Transform& panel = EditorValues<FinisherPart>::m_backGround(*part)->transform();
        const engine::Transform& label = EditorValues<FinisherPart>::m_amountText(*part)->transform();
        EXPECT_GT(view.Depth(panel.position()), view.Depth(boss) + 1.0f) << "the boss is not in front of the wall";
        // Sprites and flat labels show their face on their -z side.
        EXPECT_GT(glm::dot(-panel.forward(), view.position - panel.position()), 0.0f) << "the panel faces away";
        EXPECT_GT(glm::dot(-label.forward(), view.position - label.position()), 0.0f) << "the label reads mirrored";
        EXPECT_LT(view.Depth(label.position()), view.Depth(panel.position())) << "the label is behind its panel";
        if (HasFailure()) break;
    }
    // The column only backs the panels: its front face is behind them.
    const engine::Transform& column = EditorValues<FinisherWall>::m_wall(*wall)->transform();
    const engine::Transform& firstPanel = EditorValues<FinisherPart>::m_backGround(*wall->finisherParts()[0])->transform();
    const auto* columnLook = column.gameObject().GetComponent<engine::MeshFilter>();
    ASSERT_NE(columnLook, nullptr);
    const float columnFront =
        view.Depth(column.position()) - columnLook->sharedMesh()->bounds().extents.z * column.lossyScale().z;
    EXPECT_GT(columnFront, view.Depth(firstPanel.position())) << "the column hides the panels";

    // Across a 9:16 portrait screen the panels' whole width is in view.
    const float tanHalfX = std::tan(glm::radians(camera->lens().fieldOfView * 0.5f)) * 9.0f / 16.0f;
    const engine::Vector3 centre = firstPanel.position();
    const float halfWidth = 0.5f * firstPanel.lossyScale().x;
    for (float side : {-1.0f, 1.0f}) {
        const engine::Vector3 edge = centre + firstPanel.right() * (side * halfWidth);
        EXPECT_LT(std::fabs(view.Across(edge)), tanHalfX) << "an edge of the wall is off screen";
    }
}

TEST_F(FinisherWallLook, NoLabelHidesBehindTheGemsInFrontOfTheParts) {
    for (const auto& ref : wall->finisherParts()) {
        FinisherPart* part = ref.get();
        const engine::TextLabel3D& label = *EditorValues<FinisherPart>::m_amountText(*part);
        const float labelX = view.Across(label.transform().position());
        // Half a label of five characters (about half a line high each), in screen units at its depth.
        const float labelHalf = 0.5f * 5.0f * 0.5f * label.size / view.Depth(label.transform().position());
        for (const auto& gemRef : wall->gems()) {
            const engine::Transform& gem = gemRef->transform();
            if (gem.parent() != &part->transform()) continue;
            if (std::fabs(gem.position().y - label.transform().position().y) > 0.5f * wall->partHeight) continue;
            const float gemHalf = 0.35f / view.Depth(gem.position());   // the gem's radius
            EXPECT_GT(std::fabs(view.Across(gem.position()) - labelX), labelHalf + gemHalf)
                << "a gem covers the label of part " << part->index();
        }
        if (HasFailure()) break;
    }
}

TEST_F(FinisherWallLook, ACollectedGemLeavesNothingDrawn) {
    ASSERT_FALSE(wall->gems().empty());
    Tolvane::Gem* gem = wall->gems().front().get();
    auto drawnUnderGem = [&] {
        const auto drawn = Drawn(*game.runtime);
        return std::count_if(drawn.begin(), drawn.end(), [&](const engine::Renderer* r) {
            for (const engine::Transform* t = &r->transform(); t; t = t->parent())
                if (t == &gem->transform()) return true;
            return false;
        });
    };
    ASSERT_GT(drawnUnderGem(), 0);
    gem->BossCollect(0.2f);
    game.Frames(1);
    EXPECT_EQ(drawnUnderGem(), 0) << "part of the collected gem stays in the wall";
}

}  // namespace
