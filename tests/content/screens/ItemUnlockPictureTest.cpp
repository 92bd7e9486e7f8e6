// The item unlock popup shows the finisher won, painted as the shop paints it (its own badge colour and
// glyph), not a picture shared by every reward.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "content/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/results/ItemUnlockPopup.h"
#include "game/ui/shop/ItemIcon.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;
using namespace Tolvane;

using content_test::FindUnder;

TEST(ItemUnlockPicture, ThePopupShowsTheFinisherWonInItsOwnColours) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
    auto* ui = game.runtime->FindObjectOfType<UI::MainSceneUIManager>();
    auto& popup = ui->OpenPopup<UI::ItemUnlockPopup>();
    engine::GameObject* showcase = FindUnder(popup.gameObject(), "Showcase");
    ASSERT_NE(showcase, nullptr);
    const auto& finishers = ApplicationManager::datas().GetUnlockableContentArray(UnlockableContentType::Finisher);
    // The loop reads entries 0 and 1, so a shorter list has to stop the test here before it is
    // indexed out of range.
    ASSERT_GE(finishers.size(), 2u);
    // A set keeps equal colours only once, so its size at the end is the number of different
    // badges seen.
    std::set<std::tuple<float, float, float>> badges;
    for (int index : {0, 1}) {
        // The same open popup is filled twice, so the second round also checks that the first
        // finisher's picture gives way to the next.
        popup.Init(ClaimType::Boss, UnlockableContentType::Finisher, index);
        game.Frames(2);
        // The badge is searched for again after each Init, since one found in the round before may
        // belong to the replaced picture.
        engine::GameObject* badge = FindUnder(*showcase, "Icon_Badge");
        ASSERT_NE(badge, nullptr) << "finisher " << index << " is shown without its picture";
        const engine::Color colour = badge->GetComponent<engine::Image>()->color();
        EXPECT_EQ(colour, UI::ItemIcon::BadgeColour(finishers[static_cast<size_t>(index)].icon)) << index;
        badges.insert({colour.r, colour.g, colour.b});
        // Only the finisher's picture: no other icon stands in the showcase.
        for (engine::Transform* child : showcase->transform().children()) {
            // Only direct children with exactly this name are checked; the badge, named
            // "Icon_Badge", does not match.
            if (child->gameObject().name() == "Icon") {
                EXPECT_NE(child->gameObject().GetComponent<UI::ItemIcon>(), nullptr) << "a stand-in icon is shown";
            }
        }
    }
    // The colour check in the loop would still pass if both finishers shared one badge colour.
    // Here that would leave 1 entry and fail.
    EXPECT_EQ(badges.size(), 2u) << "two finishers look the same";
}

}  // namespace
