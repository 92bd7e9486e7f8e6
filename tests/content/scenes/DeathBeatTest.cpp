// A death on the road holds a beat before the lose popup: the world nearly stops at the hit and comes back
// to full pace, and only then the level ends and the popup opens, half a second of the runtime's clock after
// the hit. A revive during the beat (nothing offers one then, but the character must survive it) ends the
// beat: the level does not end behind the revived run.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/objects/Trap.h"
#include "game/player/Player.h"
#include "game/ui/results/LosePopup.h"

namespace {

using content_test::HeadlessGame;

bool LosePopupShown(engine::Runtime& runtime) {
    return runtime.FindObjectOfType<Tolvane::UI::LosePopup>() != nullptr;   // active ones only
}

// The first level forgives one death on the road; the tests' deaths come after it.
void SpendTheFirstLevelsForgiveness(HeadlessGame& game, Tolvane::Player& player) {
    Tolvane::Trap::onCollide.Invoke();
    ASSERT_FALSE(player.isDead());
    game.Frames(100);   // its moment of invincibility passes
    ASSERT_FALSE(player.Invincible());
}

TEST(DeathBeat, ARoadDeathHoldsTheWorldBeforeTheLevelEndsAndThePopupOpens) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << content_test::Joined(game.problems);
    game.DragToStartTheRun();
    game.Frames(30);
    SpendTheFirstLevelsForgiveness(game, *level->player());
    int endedAt = -1;
    auto ended = Tolvane::GameManager::OnLevelEnd.Subscribe([&](bool won) {
        if (!won) endedAt = static_cast<int>(engine::Time::frameCount());
    });

    const int hitAt = static_cast<int>(engine::Time::frameCount());
    Tolvane::Trap::onCollide.Invoke();   // a saw
    ASSERT_TRUE(level->player()->isDead());
    float slowest = engine::Time::timeScale();
    int popupAt = -1;
    for (int f = 0; f < 90; ++f) {
        game.Frames(1);
        slowest = std::min(slowest, engine::Time::timeScale());
        if (popupAt < 0 && LosePopupShown(*game.runtime)) popupAt = static_cast<int>(engine::Time::frameCount());
    }
    EXPECT_LE(slowest, 0.2f) << "the hit does not hold the world";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the world does not come back to its pace";
    ASSERT_GE(endedAt, 0) << "the level never ended";
    EXPECT_NEAR(endedAt - hitAt, 30, 2) << "the level ends half a second (30 frames) after the hit";
    EXPECT_GE(popupAt, endedAt) << "the lose popup opened before the beat was over";
}

TEST(DeathBeat, ARevivalDuringTheBeatEndsItAndTheLevelGoesOn) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << content_test::Joined(game.problems);
    game.DragToStartTheRun();
    game.Frames(30);
    bool ended = false;
    SpendTheFirstLevelsForgiveness(game, *level->player());
    auto end = Tolvane::GameManager::OnLevelEnd.Subscribe([&](bool) { ended = true; });
    Tolvane::Trap::onCollide.Invoke();
    ASSERT_TRUE(level->player()->isDead());
    game.Frames(5);
    Tolvane::UI::LosePopup::onRetry.Invoke();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    game.Frames(60);
    EXPECT_FALSE(ended) << "the beat ended the revived run's level";
}

}  // namespace
