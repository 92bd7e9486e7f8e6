// The light's follow switch and its shop turn, and the two-source position constraint the boss's name
// plate rides on.

#include <cmath>

#include "game/boss/BossTestSupport.h"
#include "game/boss/PositionConstraint.h"
#include "game/core/CheatCanvas.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"

namespace boss_test {
namespace {

using Tolvane::LightsPlayerFollow;
using Tolvane::PositionConstraint;
using LightValues = Tolvane::EditorValues<LightsPlayerFollow>;

// Shortest distance between two headings in degrees, from 0 to 180. It treats equal directions as
// equal whatever turn they are written in: -30 and 330 differ by 360, which fmod brings to 0, and
// 350 and 10 differ by 340, which becomes 20.
float AngleDistance(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

TEST_F(BossTest, LightStopsFollowingOnEveryEndOfTheRun) {
    auto& light = Object("Light").AddComponent<LightsPlayerFollow>();
    // Pairs a name for the failure message with a function that raises one of the static events
    // the light has to react to.
    const std::vector<std::pair<const char*, std::function<void()>>> stops{
        {"boss reached", [] { Tolvane::Level::onBossReached.Invoke(engine::Vector3(0.0f), 2.4f); }},
        {"level end", [] { Tolvane::GameManager::OnLevelEnd.Invoke(true); }},
        {"specific level", [] { Tolvane::CheatCanvas::onSpecificLevelLoaded.Invoke(); }},
        {"model swap", [] { Tolvane::CheatCanvas::onModelSwaped.Invoke(); }},
    };
    for (const auto& [what, raise] : stops) {
        // Switches following back on before each event. The assertion makes sure that the false
        // seen afterwards comes from this event and not from the one before.
        light.OnLevelStart();
        ASSERT_TRUE(LightValues::m_isFollowing(light)) << what;
        raise();
        EXPECT_FALSE(LightValues::m_isFollowing(light)) << what;
    }
}

TEST_F(BossTest, LightTurnsRoundForTheShopAndBack) {
    engine::GameObject& go = Object("Light");
    // Half a turn from a yaw of -30 is the 150 expected below. The pitch of 50 has to come through
    // the turn unchanged.
    go.transform().setEulerAngles(engine::Vector3(50.0f, -30.0f, 0.0f));
    auto& light = go.AddComponent<LightsPlayerFollow>();
    light.SetFollowCameraShop(true);
    StepSeconds(0.8f);
    EXPECT_LT(AngleDistance(go.transform().eulerAngles().y, 150.0f), 0.01f);
    EXPECT_LT(AngleDistance(go.transform().eulerAngles().x, 50.0f), 0.01f);
    // Turning back must end on the starting yaw, compared by distance because the engine may
    // report -30 as 330.
    light.SetFollowCameraShop(false);
    StepSeconds(0.8f);
    EXPECT_LT(AngleDistance(go.transform().eulerAngles().y, -30.0f), 0.01f);
}

TEST_F(BossTest, ConstraintFollowsTheWeightedSourcesOnly) {
    engine::GameObject& a = Object("A");
    engine::GameObject& b = Object("B");
    a.transform().setPosition(engine::Vector3(0.0f, 2.0f, 0.0f));
    b.transform().setPosition(engine::Vector3(4.0f, 6.0f, 0.0f));
    auto& constraint = Object("Plate").AddComponent<PositionConstraint>();
    constraint.AddSource({&a, 1.0f});
    constraint.AddSource({&b, 3.0f});
    StepFrames(1);
    // The weighted mean with total weight 4: x is (0 × 1 + 4 × 3) / 4 = 3 and y is (2 × 1 + 6 × 3)
    // / 4 = 5.
    EXPECT_EQ(constraint.transform().position(), engine::Vector3(3.0f, 5.0f, 0.0f));

    // With B at weight 0 the mean falls back to A's position exactly.
    constraint.SetSource(1, {&b, 0.0f});
    StepFrames(1);
    EXPECT_EQ(constraint.transform().position(), engine::Vector3(0.0f, 2.0f, 0.0f));
    constraint.SetSource(0, {&a, 0.0f});
    // A moves away after losing its weight, so a plate that still followed it would visibly leave
    // its place.
    a.transform().setPosition(engine::Vector3(9.0f));
    StepFrames(1);   // no weight left: the plate stays put
    EXPECT_EQ(constraint.transform().position(), engine::Vector3(0.0f, 2.0f, 0.0f));
}

// Runs with the model swap off and on. Source 0 belongs to the base model and source 1 to the
// alternative, and the one not in use must end at weight 0.
TEST_F(BossTest, BossSilencesTheConstraintSourceOfItsHiddenModel) {
    for (int swap : {0, 1}) {
        // Set before the boss is instantiated, since the weights are checked right after that with
        // no frame in between.
        Tolvane::ApplicationManager::config().game.modelSwapActive = swap;
        engine::Template bossTemplate{"Boss", [this](engine::GameObject& root) {
            auto& boss = root.AddComponent<Tolvane::Boss>();
            auto& constraint = runtime->CreateGameObject("Plate", &root.transform()).AddComponent<PositionConstraint>();
            // Both sources start at weight 1, so a 0 found later must have been written by the
            // boss.
            constraint.AddSource({&runtime->CreateGameObject("Base", &root.transform()), 1.0f});
            constraint.AddSource({&runtime->CreateGameObject("Alt", &root.transform()), 1.0f});
            Tolvane::EditorValues<Tolvane::Boss>::m_positionConstraint(boss) = &constraint;
        }};
        auto& boss = *runtime->Instantiate(bossTemplate).GetComponent<Tolvane::Boss>();
        const PositionConstraint& constraint = *Tolvane::EditorValues<Tolvane::Boss>::m_positionConstraint(boss);
        EXPECT_EQ(constraint.GetSource(0).weight, swap == 1 ? 0.0f : 1.0f) << swap;
        EXPECT_EQ(constraint.GetSource(1).weight, swap == 1 ? 1.0f : 0.0f) << swap;
    }
    // The config is shared state, so the swap is switched off again.
    Tolvane::ApplicationManager::config().game.modelSwapActive = 0;
}

}  // namespace
}  // namespace boss_test
