// Gems, stars and traps: the objects that ask the running level (its character, its bonus flag) or the
// effects manager. They link only once the level driver and the effects manager are built, so this file
// compiles its cases from then on; without a level they must stay harmless, which is what the trap cases
// pin down (debris tagged like the character must not kill anyone).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Renderer.h"
#include "game/objects/ObjectEditorValues.h"
#include "game/objects/ObjectsFixture.h"
#include "game/objects/StarPickup.h"
#include "game/objects/Trap.h"

namespace objects_test {
namespace {

using Tolvane::EditorValues;
using Tolvane::Gem;

class LevelBoundObjectsTest : public ObjectsTest {
protected:
    // Builds the gem through a template so that its renderer, both effects and the wall flag are
    // set before the component starts.
    Gem& MakeGem(bool wallGem) {
        engine::Template gem{"Gem", [wallGem](engine::GameObject& root) {
                                 auto& g = root.AddComponent<Gem>();
                                 auto& rt = root.runtime();
                                 EditorValues<Gem>::renderer(g) =
                                     &rt.CreateGameObject("body", &root.transform()).AddComponent<engine::MeshRenderer>();
                                 // Walks over the addresses of the two effect fields, so that each
                                 // gets a child particle system of its own. With play on awake
                                 // off, a playing effect proves that the gem started it.
                                 for (auto* field : {&EditorValues<Gem>::collisionPS(g), &EditorValues<Gem>::endPS(g)}) {
                                     auto& ps = rt.CreateGameObject("fx", &root.transform()).AddComponent<engine::ParticleSystem>();
                                     ps.main().playOnAwake = false;
                                     *field = &ps;
                                 }
                                 EditorValues<Gem>::isWallGem(g) = wallGem;
                             }};
        return *runtime->Instantiate(gem).GetComponent<Gem>();
    }
    // The downcast is unchecked and holds only as long as the test platform supplies the fake
    // haptics. The list covers the whole test, so checks count one kind of pulse or look at the
    // latest.
    const std::vector<engine::HapticType>& Pulses() const {
        return static_cast<engine::FakeHaptics&>(*platform->haptics).Pulses();
    }
};

TEST_F(LevelBoundObjectsTest, ARoadGemFliesUpAndAheadAndCountsOnceWhenItsFlightEnds) {
    Gem& gem = MakeGem(false);
    gem.transform().setPosition(engine::Vector3(1, 0, 10));
    engine::Ref<engine::GameObject> go(gem.gameObject());
    std::vector<float> counted;
    auto sub = Gem::onGemCollected.Subscribe([&](float m) { counted.push_back(m); });

    Enter(gem, MakeCollider("Unit"));
    EXPECT_FALSE(gem.collected());
    auto& player = MakeCollider("Player");
    Enter(gem, player);
    // The second contact arrives during the flight and must be swallowed: one pulse below, and one
    // count at the end.
    Enter(gem, player);
    EXPECT_TRUE(gem.collected());
    EXPECT_TRUE(counted.empty()) << "counted when the flight ends, not at contact";
    EXPECT_TRUE(EditorValues<Gem>::collisionPS(gem)->isPlaying());
    EXPECT_EQ(std::count(Pulses().begin(), Pulses().end(), engine::HapticType::LightImpact), 1);

    // The two steps bracket the end of the flight: nothing is counted after 0.4 s, and the gem has
    // been counted by 0.6 s.
    StepSeconds(0.4f);
    EXPECT_TRUE(counted.empty());
    StepSeconds(0.2f);
    // The event carries a multiplier and not a number of gems. A road gem reports 1.
    EXPECT_EQ(counted, std::vector<float>{1.0f});
    EXPECT_FALSE(go) << "a road gem goes once counted";
}

TEST_F(LevelBoundObjectsTest, AWallGemCountsAtFiveTimesTheStepAndStaysHidden) {
    Gem& gem = MakeGem(true);
    std::vector<float> counted;
    auto sub = Gem::onGemCollected.Subscribe([&](float m) { counted.push_back(m); });
    // The wall gem is counted within the call, with no flight to wait for: 0.3 times 5 gives 1.5.
    gem.BossCollect(0.3f);
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_FLOAT_EQ(counted[0], 1.5f);
    EXPECT_FALSE(EditorValues<Gem>::renderer(gem)->enabled());
    EXPECT_TRUE(EditorValues<Gem>::endPS(gem)->isPlaying());
    // This path bypasses the contact logic, so the flag that marks a touched gem stays unset.
    EXPECT_FALSE(gem.collected());
    EXPECT_EQ(Pulses().back(), engine::HapticType::Selection);
    // Some frames have to pass before this check means anything, as a removal could also be
    // requested a little later.
    StepFrames(2);
    EXPECT_FALSE(gem.gameObject().destroyRequested());

    // The scale goes to the renderer's transform, and it is applied even while that renderer is
    // switched off.
    gem.SetBodyScale(0.75f);
    EXPECT_FLOAT_EQ(EditorValues<Gem>::renderer(gem)->transform().localScale().x, 0.75f);
}

TEST_F(LevelBoundObjectsTest, AStarTouchedWhileShrinkingIsCollectedAgainThenGoes) {
    // The burst has no builder, so an instance is just an empty object with this name. Finding
    // that name later is enough to show that the star spawned it.
    auto burst = std::make_shared<engine::Template>(engine::Template{"Burst", nullptr});
    // The shared pointer is captured by value, so the burst template lives as long as the star's
    // template does.
    engine::Template star{"Star", [burst](engine::GameObject& root) {
                              auto& s = root.AddComponent<Tolvane::StarPickup>();
                              s.collectPs = burst;
                              s.collectScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
                          }};
    engine::GameObject& go = runtime->Instantiate(star);
    go.transform().setPosition(engine::Vector3(0, 1, 40));
    auto& pickup = *go.GetComponent<Tolvane::StarPickup>();
    engine::Ref<engine::GameObject> ref(go);
    int collected = 0;
    auto sub = Tolvane::StarPickup::onStarCollect.Subscribe([&] { ++collected; });
    // Lets the star run its first frame, in which a bonus level could have changed its size.
    StepFrames(1);
    EXPECT_EQ(go.transform().localScale(), engine::Vector3(1.0f)) << "no bonus level running: template size";

    auto& player = MakeCollider("Player");
    Enter(pickup, MakeCollider("Unit"));
    EXPECT_EQ(collected, 0);
    Enter(pickup, player);
    EXPECT_TRUE(pickup.Collected());
    EXPECT_NE(runtime->Find("Burst"), nullptr);
    // Short enough that the star is still shrinking and can be touched a second time.
    StepSeconds(0.1f);
    Enter(pickup, player);
    // Unlike a gem, a star does not lock after the first contact: both touches raise the event.
    EXPECT_EQ(collected, 2);
    // The second touch must not keep the star alive. It is gone within this half second.
    StepSeconds(0.5f);
    EXPECT_FALSE(ref);
}

TEST_F(LevelBoundObjectsTest, WithoutTheLevelsCharacterTrapsNeitherKillNorFly) {
    auto& trap = Make("Saw").AddComponent<Tolvane::Trap>();
    engine::GameObject& part = Make("Blade");
    auto& loose = part.AddComponent<Tolvane::TrapPhysics>();
    auto& body = part.AddComponent<engine::Rigidbody>();
    // The body starts kinematic, so it serves as a witness: a hit that was accepted would release
    // it to fly.
    body.setIsKinematic(true);
    EditorValues<Tolvane::TrapPhysics>::rigidBody(loose) = &body;
    int deaths = 0, knocks = 0;
    // The subscriptions are kept in named variables because they last as long as those objects. A
    // discarded result would end the listening at once, and the zero counts below would prove
    // nothing.
    auto s1 = Tolvane::Trap::onCollide.Subscribe([&] { ++deaths; });
    auto s2 = Tolvane::TrapPhysics::onPlayerHitTrap.Subscribe([&](float) { ++knocks; });

    // A flying brick or anything else tagged like the character is not the character's contact volume.
    for (const char* tag : {"Player", "Brick"}) {
        auto& debris = MakeCollider(tag);
        // The same collider meets both kinds of trap, the fixed one that kills and the loose one
        // that is knocked away. Neither may take the tag alone as proof of the character.
        Enter(trap, debris);
        Enter(loose, debris);
    }
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(knocks, 0);
    EXPECT_TRUE(body.isKinematic());
}

}  // namespace
}  // namespace objects_test

