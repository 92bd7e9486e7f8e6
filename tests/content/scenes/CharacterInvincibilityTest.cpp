// The shipped character while invincible: a star's bounce swells the model and lets it settle back to its
// size, and neither a star nor the grace after a revive lets spikes hurt it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "content/HeadlessGame.h"
#include "content/templates/ContentEditorValues.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/objects/StarPickup.h"
#include "game/player/Player.h"

namespace {

using content_test::HeadlessGame;
using Tolvane::Player;

// The saved level running: a slide started it and the finger is up again.
Player* StartRun(HeadlessGame& game) {
    Tolvane::Level* level = game.LevelReady();
    if (!level || !level->player()) return nullptr;
    engine::EventSystem& events = engine::EventSystem::current();
    const engine::Vector2 at(540.0f, 700.0f);
    events.BeginPointer(0, at);
    game.Frames(1);
    events.MovePointer(0, at + engine::Vector2(0.0f, 8.0f));
    game.Frames(1);
    events.EndPointer(0, at + engine::Vector2(0.0f, 8.0f));
    if (!game.FramesUntil([&] { return level->player()->currentSpeed() > 0.0f; }, 30)) return nullptr;
    return level->player();
}

TEST(CharacterInvincibility, AStarsBounceSettlesBackToTheModelsSize) {
    HeadlessGame game;
    Player* player = StartRun(game);
    ASSERT_NE(player, nullptr) << "the run never started";
    const engine::Transform& model = Tolvane::EditorValues<Player>::m_model(*player)->transform();
    const float rest = model.localScale().x;

    Tolvane::StarPickup::onStarCollect.Invoke();
    ASSERT_TRUE(player->Invincible());
    float peak = rest;
    for (int frame = 0; frame < 45; ++frame) {   // the 0.5 s bounce and a little more
        game.Frames(1);
        peak = std::max(peak, model.localScale().x);
    }
    EXPECT_GT(peak, rest + 0.2f) << "the model swells with the star";
    EXPECT_NEAR(model.localScale().x, rest, 1e-3f) << "and is back to its size when the bounce is over";
}

TEST(CharacterInvincibility, SpikesNeverHurtAnInvincibleCharacter) {
    // Each call is a second's worth of a spike field at twice its rate: a hurt every call.
    auto spikes = [](Player& p) { p.TakeSpikeDamages(2.0f); };
    struct Row {
        const char* name;
        std::function<void(HeadlessGame&, Player&)> makeInvincible;
    };
    const Row rows[] = {
        {"a star", [](HeadlessGame&, Player&) { Tolvane::StarPickup::onStarCollect.Invoke(); }},
        {"the grace after a revive",
         [&](HeadlessGame& game, Player& p) {
             // Spikes kill a vulnerable character (once the first level's forgiven death and its moment of
             // invincibility have passed).
             for (int i = 0; i < 400 && !p.isDead(); ++i) {
                 spikes(p);
                 game.Frames(1);
             }
             ASSERT_TRUE(p.isDead());
             p.Revive(1000.0f);
             game.Frames(66);   // it stands for a second, then the grace begins
         }},
    };
    for (const Row& row : rows) {
        HeadlessGame game;
        Player* player = StartRun(game);
        ASSERT_NE(player, nullptr) << "the run never started";
        const float healthy = player->Health();
        spikes(*player);
        ASSERT_LT(player->Health(), healthy) << "spikes hurt a vulnerable character";

        row.makeInvincible(game, *player);
        ASSERT_TRUE(player->Invincible()) << row.name;
        const float before = player->Health();
        for (int i = 0; i < 5; ++i) spikes(*player);
        EXPECT_EQ(player->Health(), before) << row.name;
        EXPECT_FALSE(player->isDead()) << row.name;
    }
}

}  // namespace
