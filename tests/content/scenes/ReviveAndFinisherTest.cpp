// The shipped character on the shipped first level, around two moments of a run: a revive on the road,
// after which the run's money display comes back, and the finishing move, which steps the model in along
// its forward axis and ends its charge effects with the blow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/boss/BossZone.h"
#include "game/boss/FinisherPreset.h"
#include "game/core/ApplicationManager.h"
#include "game/objects/Gem.h"
#include "game/objects/Trap.h"
#include "game/player/Player.h"
#include "game/ui/home/LevelMoneyCanvas.h"
#include "game/ui/results/LosePopup.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;

TEST(ReviveAndFinisher, ARunRevivedOnTheRoadShowsItsMoneyAgain) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << Joined(game.problems);
    game.DragToStartTheRun();
    auto* money = game.runtime->FindObjectOfType<Tolvane::UI::LevelMoneyCanvas>();
    ASSERT_NE(money, nullptr);
    Tolvane::Gem::onGemCollected.Invoke(1.0f);
    game.Frames(30);
    ASSERT_TRUE(money->Visible()) << "the first gem shows the run's money";

    Tolvane::Trap::onCollide.Invoke();   // the first level forgives one death on the road ...
    ASSERT_FALSE(level->player()->isDead());
    game.Frames(100);                      // ... and its moment of invincibility passes
    const int gems = level->gemCollectedCount();
    Tolvane::Trap::onCollide.Invoke();   // dead on the road
    ASSERT_TRUE(level->player()->isDead());
    game.Frames(60);   // the death beat, then the level's end
    EXPECT_FALSE(money->Visible());
    Tolvane::UI::LosePopup::onRetry.Invoke();   // what the lose popup raises once the revive is paid
    game.Frames(30);
    EXPECT_TRUE(money->Visible()) << "the revived run still holds its gems";
    EXPECT_EQ(level->gemCollectedCount(), gems);
    EXPECT_GE(gems, static_cast<int>(Tolvane::ApplicationManager::config().game.baseGemValue));
}

TEST(ReviveAndFinisher, TheFinisherStepsInAlongTheModelsForwardAndItsChargeStopsWithTheBlow) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << Joined(game.problems);
    Tolvane::Player* player = level->player();
    const auto& presets = Tolvane::ApplicationManager::assets().finisherPresets;
    const Tolvane::FinisherPreset& preset =
        presets.at(static_cast<size_t>(Tolvane::ApplicationManager::datas().selectedFinisher()));
    ASSERT_GT(preset.offsetZ, 0.0f) << "the direction shows only with a forward step";
    ASSERT_FALSE(preset.chargePs.empty());
    engine::Transform* model = player->transform().Find("Body/Model");
    ASSERT_NE(model, nullptr);
    const engine::Vector3 start = model->localPosition();
    const engine::Vector3 approach(start.x + preset.offsetX, 0.0f, start.z + preset.offsetZ);

    Tolvane::BossZone::onBossDeath.Invoke();   // the boss is knocked out: the character's finisher
    std::vector<engine::ParticleSystem*> charges;
    for (engine::ParticleSystem* ps : player->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        if (ps->gameObject().name().find(preset.chargePs[0]->name) != std::string::npos) charges.push_back(ps);
    ASSERT_FALSE(charges.empty()) << "the charge effect rides on the character";
    for (auto* ps : charges) EXPECT_TRUE(ps->isEmitting());

    ASSERT_TRUE(game.FramesUntil([&] { return glm::length(model->localPosition() - approach) < 1e-3f; }, 300))
        << "the model stopped at " << model->localPosition().z << ", expected " << approach.z;
    // The blow lands (the finisher clip's event): the charge ends with it.
    player->PlayerFinisherContact(preset.chargeTransformIndex);
    for (auto* ps : charges) EXPECT_FALSE(ps->isEmitting()) << "the charge effects outlived the blow";
}

}  // namespace
