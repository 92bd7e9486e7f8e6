// A shop preview is a pose for the shop's camera only. An unlock finished by leaving the shop equips, and so
// previews, its item after the shop has taken its previews off. A dance kept on played through the next run,
// and the character, never in its fighting stance, tapped through the duel without striking once. The run
// clears the previews, and a dance switched off ends.
#include <gtest/gtest.h>

#include "content/HeadlessGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/UnlockableContent.h"
#include "game/player/Player.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;

TEST(ShopPreview, APreviewStillOnTheCharacterEndsWhenTheRunStarts) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << Joined(game.problems);
    Tolvane::Player& player = *level->player();
    auto* animator = player.gameObject().GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    player.PreviewSelectedItem(Tolvane::UnlockableContentType::Finisher, 1);
    player.PreviewSelectedItem(Tolvane::UnlockableContentType::Danse, 2);
    ASSERT_TRUE(animator->GetBool("Finisher"));
    ASSERT_TRUE(animator->GetBool("Dance"));
    game.Frames(30);
    ASSERT_EQ(animator->GetCurrentAnimatorStateInfo().name.rfind("Dance", 0), 0u) << "the preview dances";
    game.DragToStartTheRun();
    EXPECT_FALSE(animator->GetBool("Finisher")) << "a finisher pose would take every punch of the duel";
    EXPECT_FALSE(animator->GetBool("Dance"));
    game.Frames(60);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Run")
        << "a character still dancing never takes its fighting stance at the boss";
}

}  // namespace
