// The boss's flag beside its nickname: every flag the catalogue names has a design, and the arena's name
// plate shows it as a picture of more than one colour rather than a blank tile.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "content/HeadlessGame.h"
#include "content/templates/FlagPicture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/boss/BossZone.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/levels/Level.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;
using Tolvane::Content::FlagPicture;

using content_test::FindUnder;

TEST(BossFlag, EveryCatalogueFlagIsPaintedAsAPictureOnTheBossNamePlate) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << Joined(game.problems);
    for (const std::string& name : Tolvane::ApplicationManager::assets().flagsIcons) {
        engine::Color background;
        std::vector<FlagPicture::Piece> pieces;
        EXPECT_TRUE(FlagPicture::Design(name, background, pieces)) << name << " has no design";
        EXPECT_FALSE(pieces.empty()) << name;
    }

    game.Frames(2);
    engine::GameObject* flag = FindUnder(level->bossZone()->gameObject(), "Flag");
    ASSERT_NE(flag, nullptr);
    std::set<std::tuple<float, float, float>> colours;
    const auto add = [&](const engine::GameObject& object) {
        if (const auto* image = object.GetComponent<engine::Image>(); image && !object.destroyRequested())
            colours.insert({image->color().r, image->color().g, image->color().b});
    };
    add(*flag);
    for (engine::Transform* child : flag->transform().children()) add(child->gameObject());
    EXPECT_GE(colours.size(), 2u) << "the flag is a plain tile";
}

}  // namespace
