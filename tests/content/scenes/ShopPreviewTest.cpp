// A shop preview is a pose for the shop's camera only. An unlock finished by leaving the shop equips, and so
// previews, its item after the shop has taken its previews off; left on, a finisher pose replaced every punch
// of the next duel (the character tapped and never struck) and a dance every move. The run clears them.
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
    game.DragToStartTheRun();
    EXPECT_FALSE(animator->GetBool("Finisher")) << "a finisher pose would take every punch of the duel";
    EXPECT_FALSE(animator->GetBool("Dance"));
}

}  // namespace
