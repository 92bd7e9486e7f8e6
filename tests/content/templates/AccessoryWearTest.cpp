// The equipped accessory as a player sees it: every catalogue accessory has a look, and the character in the
// running level wears the one equipped (selected and unlocked), changes it when another is equipped, and
// wears none while the selection is not unlocked.
#include <gtest/gtest.h>

#include <string>

#include "content/HeadlessGame.h"
#include "content/templates/AccessoryWear.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/levels/Level.h"
#include "game/player/Player.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;
using namespace Tolvane;

// What the active model set wears: the accessory's name, empty for none.
std::string Worn(const Player& player) {
    for (auto* wear : player.gameObject().GetComponentsInChildren<Content::AccessoryWear>())
        if (!wear->worn().empty() && wear->anchor &&
            !wear->anchor->GetComponentsInChildren<engine::MeshRenderer>().empty())
            return wear->worn();
    return "";
}

TEST(AccessoryWear, EveryCatalogueAccessoryHasALookAndTheCharacterWearsTheEquippedOne) {
    HeadlessGame game;
    Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << Joined(game.problems);
    GameDatas& datas = ApplicationManager::datas();
    const auto& items = datas.GetUnlockableContentArray(UnlockableContentType::Accessory);
    ASSERT_GE(items.size(), 2u);
    for (const UnlockableContent& item : items) {
        engine::GameObject& probe = game.runtime->CreateGameObject("Probe");
        EXPECT_TRUE(Content::AccessoryWear::Build(probe, item.contentToLoad)) << item.contentToLoad << " has no look";
        game.runtime->Destroy(probe);
    }

    const Player& player = *level->player();
    game.Frames(2);
    EXPECT_EQ(Worn(player), "") << "nothing is unlocked on a fresh install";
    struct Step {
        int equip;
        bool unlock;
        std::string worn;
    };
    const Step steps[] = {{1, false, ""}, {1, true, items[1].contentToLoad}, {3, true, items[3].contentToLoad}};
    for (const Step& step : steps) {
        if (step.unlock) datas.UnlockContent(UnlockableContentType::Accessory, step.equip);
        datas.SetCurrentUnlockableContent(UnlockableContentType::Accessory, step.equip);
        game.Frames(2);
        EXPECT_EQ(Worn(player), step.worn) << "accessory " << step.equip;
    }
}

}  // namespace
