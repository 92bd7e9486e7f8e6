// The magnet of bonus levels and the two decoration helpers: objects are pulled into the body whatever
// they are and end there, a pulled object destroyed on the way ends the pull quietly; spinning decoration
// starts at its own angle; bonus-slot decoration shows on every fourth level only.
#include <gtest/gtest.h>

#include "engine/core/QuaternionMath.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "game/objects/ActivateInBonusLevel.h"
#include "game/objects/Autorotate.h"
#include "game/objects/ObjectEditorValues.h"
#include "game/objects/ObjectsFixture.h"

namespace objects_test {
namespace {

using Tolvane::BonusCollider;
using Tolvane::EditorValues;

class DecorationAndMagnetTest : public ObjectsTest {
protected:
    // The character's body at the origin and its magnet, built as the character's template builds it.
    BonusCollider& MakeMagnet() {
        body = &Make("Body");
        engine::Template magnet{"Magnet", [this](engine::GameObject& root) {
                                    auto& b = root.AddComponent<BonusCollider>();
                                    EditorValues<BonusCollider>::body(b) = body;
                                    EditorValues<BonusCollider>::collider(b) = &root;
                                    auto& fx = root.AddComponent<engine::ParticleSystem>();
                                    fx.main().playOnAwake = false;
                                    EditorValues<BonusCollider>::fx(b) = &fx;
                                }};
        return *runtime->Instantiate(magnet).GetComponent<BonusCollider>();
    }
    engine::GameObject* body = nullptr;
};

TEST_F(DecorationAndMagnetTest, TheMagnetFollowsTheBodyAndShowsItsEffectWhileOn) {
    BonusCollider& magnet = MakeMagnet();
    auto* fx = EditorValues<BonusCollider>::fx(magnet).get();
    EXPECT_TRUE(fx->isPlaying());
    body->transform().setPosition(engine::Vector3(1, 0, 15));
    StepFrames(2);
    EXPECT_EQ(magnet.transform().position(), engine::Vector3(1, 0, 15));
    magnet.setEnabled(false);
    EXPECT_FALSE(fx->isEmitting());
}

TEST_F(DecorationAndMagnetTest, AnythingEnteringTheMagnetIsPulledIntoTheBodyWithinTheDrawnDelay) {
    BonusCollider& magnet = MakeMagnet();
    for (uint32_t seed : {1u, 2u, 3u}) {
        engine::Random::InitState(seed);
        auto& thing = MakeCollider("Untagged", engine::Vector3(2, 1, 6));
        Enter(magnet, thing);
        StepFrames(1);
        const float firstStep = glm::length(thing.transform().position() - engine::Vector3(2, 1, 6));
        EXPECT_LT(firstStep, 0.5f) << "the pull starts slowly";
        StepSeconds(0.75f);   // the longest draw is 0.3 + 0.4 s
        EXPECT_LT(glm::length(thing.transform().position() - body->transform().position()), 1e-4f);
    }
}

TEST_F(DecorationAndMagnetTest, AnObjectDestroyedWhileBeingPulledEndsThePullQuietly) {
    BonusCollider& magnet = MakeMagnet();
    auto& thing = MakeCollider("Player", engine::Vector3(0, 0, 4));
    const size_t running = runtime->runningCoroutineCount();   // the application's own polls
    Enter(magnet, thing);
    EXPECT_EQ(runtime->runningCoroutineCount(), running + 1);
    StepFrames(3);
    runtime->Destroy(thing.gameObject());
    StepSeconds(1.0f);
    EXPECT_EQ(runtime->runningCoroutineCount(), running);
}

TEST_F(DecorationAndMagnetTest, SpinningDecorationStartsAtItsOwnAngleAndTurnsAtItsSpeed) {
    engine::Template spinner{"Spinner", [](engine::GameObject& root) {
                                 auto& a = root.AddComponent<Tolvane::Autorotate>();
                                 a.rotationSpeed = engine::Vector3(0, 30, 0);
                                 a.localSpace = true;
                             }};
    engine::Random::InitState(9);
    engine::GameObject& a = runtime->Instantiate(spinner);
    engine::GameObject& b = runtime->Instantiate(spinner);
    const engine::Vector3 fa = a.transform().forward();
    EXPECT_GT(glm::length(fa - b.transform().forward()), 0.01f) << "same speed, different start angles";
    ASSERT_EQ(a.GetComponent<Tolvane::Autorotate>()->Trans.get(), &a);

    const float before = engine::Quat::EulerAngles(a.transform().localRotation()).y;
    StepSeconds(1.0f);
    float turned = engine::Quat::EulerAngles(a.transform().localRotation()).y - before;
    if (turned < 0.0f) turned += 360.0f;
    EXPECT_NEAR(turned, 30.0f, 0.6f);
}

TEST_F(DecorationAndMagnetTest, BonusSlotDecorationShowsOnlyOnEveryFourthLevel) {
    engine::Template decoration{"Decoration", [](engine::GameObject& root) { root.AddComponent<Tolvane::ActivateInBonusLevel>(); }};
    for (const auto& [level, shown] : {std::pair{0, false}, std::pair{2, false}, std::pair{3, true}, std::pair{4, false},
                                       std::pair{7, true}, std::pair{11, true}}) {
        datas().setLevel(level);
        EXPECT_EQ(runtime->Instantiate(decoration).activeSelf(), shown) << "level " << level;
    }
}

}  // namespace
}  // namespace objects_test
