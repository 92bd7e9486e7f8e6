// The shipped bonus level "bonus_02_feast" run straight ahead with its start star's magnet on: the magnet
// leaves the brick walls where they stand, and each wall bursts when the body itself reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/boss/BrickWallArea.h"
#include "game/core/ApplicationManager.h"
#include "game/player/Player.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;

// The walls' starting places are recorded before the run begins and compared after it ends, while
// a subscription measures the gap between body and wall at each impact as it happens.
TEST(BonusMagnet, OnTheFeastTheMagnetMovesNoWallAndTheBodyItselfBreaksThem) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
    const auto& bonus = Tolvane::ApplicationManager::assets().bossLevelInfos;
    // Looked up by name, so the level's place in the list may change; −1 survives when no entry
    // matches and stops the test before the load.
    int index = -1;
    for (size_t i = 0; i < bonus.size(); ++i)
        if (bonus[i] && bonus[i]->name == "bonus_02_feast") index = static_cast<int>(i);
    ASSERT_GE(index, 0);
    Tolvane::GameManager::instance()->LoadSpecificLevel(index, true);
    Tolvane::Level* level = nullptr;
    // The current level may be null or still the previous one for some frames, so the name is
    // checked on each poll and `level` is refreshed until it matches.
    ASSERT_TRUE(game.FramesUntil([&] {
        level = Tolvane::GameManager::level();
        return level && level->currentLevelInfo() && level->currentLevelInfo()->name == "bonus_02_feast" &&
               level->bossZone();
    }, 600));
    game.Frames(2);

    struct Placed {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 at;
    };
    std::vector<Placed> standing;
    std::vector<Tolvane::BrickWallArea*> walls = level->gameObject().GetComponentsInChildren<Tolvane::BrickWallArea>();
    for (auto* wall : walls) standing.push_back({wall->gameObject(), wall->transform().position()});
    ASSERT_FALSE(walls.empty());

    Tolvane::Player* player = level->player();
    engine::Transform* body = player->transform().Find("Body");
    ASSERT_NE(body, nullptr);
    // At each impact: how far the body still is from the nearest wall, along that wall's forward.
    std::vector<float> gaps;
    auto impact = Tolvane::BrickWallArea::onBrickWallEntered.Subscribe([&](int) {
        float best = 1e9f;
        for (auto* wall : walls) {
            // Signed distance along the wall's forward, so a sideways offset drops out: 1.5 and
            // −0.5 are the same wall on either side of the body, and the smaller magnitude wins.
            const float along = glm::dot(wall->transform().position() - body->position(), wall->transform().forward());
            if (std::abs(along) < std::abs(best)) best = along;
        }
        gaps.push_back(best);
    });

    engine::EventSystem& events = engine::EventSystem::current();
    // Press and release share one point, so no sideways slide enters the run.
    events.BeginPointer(0, engine::Vector2(540.0f, 700.0f));
    game.Frames(1);
    events.EndPointer(0, engine::Vector2(540.0f, 700.0f));
    // Death ends the wait as well as the boss; the checks below cover whichever walls were reached
    // by then.
    ASSERT_TRUE(game.FramesUntil([&] { return player->bossReached() || player->isDead(); }, 60 * 90));

    for (const Placed& p : standing) {
        ASSERT_TRUE(p.object);
        EXPECT_LT(glm::length(p.object->transform().position() - p.at), 1e-3f) << p.object->name() << " was pulled";
    }
    // With no impacts recorded the loop below would pass without checking anything.
    ASSERT_FALSE(gaps.empty()) << "no wall was reached";
    for (float gap : gaps) EXPECT_LT(std::abs(gap), 2.0f) << "a wall burst " << gap << " units ahead of the body";
}

}  // namespace
