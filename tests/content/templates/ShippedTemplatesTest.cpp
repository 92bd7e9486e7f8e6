// The shipped templates: every template field is authored and each copy wakes cleanly in the running main
// scene with the component the obstacle manager places it as; the finisher presets and the colour table
// cover what the catalogue and the animators can ask of them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "content/HeadlessGame.h"
#include "content/templates/ContentTemplates.h"
#include "content/templates/Families.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/boss/BossZone.h"
#include "game/boss/BrickWallArea.h"
#include "game/core/ApplicationManager.h"
#include "game/objects/BlockLine.h"
#include "game/objects/ColorChangeArea.h"
#include "game/objects/ColoredUnit.h"
#include "game/objects/Gem.h"
#include "game/objects/MovingColoredUnit.h"
#include "game/objects/StarPickup.h"
#include "game/objects/Trap.h"
#include "game/track/Slope.h"
#include "game/track/SpikeField.h"
#include "game/track/Wall.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;
using Check = std::function<bool(engine::GameObject&)>;

template <typename T>
Check Has() {
    return [](engine::GameObject& o) { return o.GetComponent<T>() || o.GetComponentInChildren<T>(true); };
}

TEST(ShippedTemplates, EveryFieldIsAuthoredAndEachCopyWakesWithTheComponentItIsPlacedAs) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
    const std::map<std::string, Check> expected = {
        {"baseLevel", Has<Tolvane::Level>()},
        {"coloredUnitTemplate", Has<Tolvane::ColoredUnit>()},
        {"movingColoredUnitTemplate", Has<Tolvane::MovingColoredUnit>()},
        {"wallTemplate", Has<Tolvane::Wall>()},
        {"blockLineTemplate", Has<Tolvane::BlockLine>()},
        {"slopeTemplate", Has<Tolvane::Slope>()},
        {"fireFieldTemplate", Has<Tolvane::SpikeField>()},
        {"colorChangeAreaTemplate", Has<Tolvane::ColorChangeArea>()},
        {"borderWallTemplate", Has<Tolvane::Wall>()},
        {"gemTemplate", Has<Tolvane::Gem>()},
        {"starPickupTemplate", Has<Tolvane::StarPickup>()},
        {"sawTrap", Has<Tolvane::Trap>()},
        {"pendulumTrap", Has<Tolvane::Trap>()},
        {"rotatingTrap", Has<Tolvane::Trap>()},
        {"staticTrap", Has<Tolvane::Trap>()},
        {"brickWallAreaTemplate", Has<Tolvane::BrickWallArea>()},
        {"littleBossZoneTemplate", Has<Tolvane::BossZone>()},
        {"bigBossZoneTemplate", Has<Tolvane::BossZone>()},
    };
    const auto fields = Tolvane::Content::TemplateFields(Tolvane::ApplicationManager::assets());
    ASSERT_EQ(fields.size(), expected.size());
    std::vector<engine::Ref<engine::GameObject>> copies;
    for (const auto& [name, ref] : fields) {
        ASSERT_TRUE(ref) << name << " is not authored";
        if (name == "baseLevel") continue;   // one level at a time: the running one is its copy
        engine::GameObject& copy = game.runtime->Instantiate(*ref, engine::Vector3(0.0f, 0.0f, 500.0f),
                                                             engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_TRUE(expected.at(name)(copy)) << name << " lacks the component it is placed as";
        copies.emplace_back(copy);
    }
    EXPECT_TRUE(expected.at("baseLevel")(Tolvane::GameManager::level()->gameObject()));
    // Every trap part that kills is a trigger, so it reports the character instead of blocking it.
    for (const auto& copy : copies)
        for (auto* trap : copy->GetComponentsInChildren<Tolvane::Trap>(true))
            for (auto* volume : trap->gameObject().GetComponents<engine::Collider>())
                EXPECT_TRUE(volume->isTrigger()) << copy->name();
    game.Frames(120);   // wake, start and two seconds of their own motion
    EXPECT_TRUE(game.problems.empty()) << Joined(game.problems);
}

TEST(ShippedTemplates, FinisherPresetsMatchTheShopAndTheirClipsAndEffectsExist) {
    Tolvane::GameAssets assets = Tolvane::GameContent::Load(TOLVANE_CONTENT_DIR).assets;
    const auto& presets = assets.finisherPresets;
    EXPECT_EQ(presets.size(), assets.unlockableFinishers.size()) << "one preset per finisher item";
    ASSERT_GT(presets.size(), static_cast<size_t>(Tolvane::kBossFinisherPresetIndex)) << "the boss's own is entry 5";
    const auto controller = Tolvane::Content::CharacterController();
    for (size_t i = 0; i < presets.size(); ++i) {
        const Tolvane::FinisherPreset& p = presets[i];
        EXPECT_GE(controller->FindState("Finisher" + std::to_string(p.animIndex)), 0) << "preset " << i;
        EXPECT_TRUE(p.impactPs && p.trailPs) << "preset " << i;
        EXPECT_FALSE(p.chargePs.empty()) << "preset " << i;
        EXPECT_GT(p.timeScale, 0.0f) << "preset " << i << " would freeze the game";
        EXPECT_GE(p.chargeTransformIndex, 0) << "preset " << i;
        EXPECT_LT(p.chargeTransformIndex, 4) << "preset " << i << ": the character has four hit points";
        // A clip that asks for its flourish finds one.
        const auto& state = controller->states()[static_cast<size_t>(controller->FindState("Finisher" + std::to_string(p.animIndex)))];
        for (const auto& e : state.events) {
            if (e.functionName == "PlayerEffectMisc") {
                EXPECT_LT(static_cast<size_t>(e.intParameter), p.miscPs.size()) << "preset " << i;
            }
        }
    }
    // Every dance item has its dance.
    for (size_t d = 0; d < assets.unlockableDances.size(); ++d)
        EXPECT_GE(controller->FindState("Dance" + std::to_string(d)), 0) << "dance " << d;
    EXPECT_FALSE(assets.flagsIcons.empty());
}

TEST(ShippedTemplates, TheColourTableHoldsThreeKeysForEveryPresetOfEveryPaletteSet) {
    // Generated levels may draw any of the six presets, and the remote "ColorPalette" switch picks sets 0 to 2.
    const Tolvane::GameContent content = Tolvane::GameContent::Load(TOLVANE_CONTENT_DIR);
    const std::vector<engine::Gradient> table = Tolvane::Content::ColourTable();
    std::set<int> sets = {0, 1, 2, content.config.game.colorPaletteIndex};
    for (int set : sets)
        for (int preset = 0; preset < 6; ++preset) {
            const size_t index = static_cast<size_t>(preset + set * 3);
            ASSERT_LT(index, table.size()) << "set " << set << " preset " << preset;
            EXPECT_EQ(table[index].colorKeys().size(), 3u) << "set " << set << " preset " << preset;
        }
}

}  // namespace
