// The magnet of bonus levels and the two decoration helpers: pickups (units, gems, stars) are pulled into
// the body and end there while nothing else moves, a pulled object destroyed on the way ends the pull quietly; spinning decoration
// starts at its own angle; bonus-slot decoration shows on every fourth level only.
#include <gtest/gtest.h>

#include "engine/core/QuaternionMath.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "game/objects/ActivateInBonusLevel.h"
#include "game/objects/Autorotate.h"
#include "game/objects/ColoredUnit.h"
#include "game/objects/Gem.h"
#include "game/objects/StarPickup.h"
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
        // Set before the template is instantiated, because the builder below reads this member
        // through the captured this pointer.
        body = &Make("Body");
        // The references are wired inside the template so that they are in place when the magnet
        // becomes enabled. It starts its effect at that moment, and a component added to a live
        // object would find the field still empty.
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
    // A plain pointer that MakeMagnet fills in. The runtime owns the object, and tests may read it
    // only after that call.
    engine::GameObject* body = nullptr;
};

TEST_F(DecorationAndMagnetTest, TheMagnetFollowsTheBodyAndShowsItsEffectWhileOn) {
    BonusCollider& magnet = MakeMagnet();
    auto* fx = EditorValues<BonusCollider>::fx(magnet).get();
    // The effect does not play on awake, so if it plays now the magnet has started it.
    EXPECT_TRUE(fx->isPlaying());
    body->transform().setPosition(engine::Vector3(1, 0, 15));
    StepFrames(2);
    EXPECT_EQ(magnet.transform().position(), engine::Vector3(1, 0, 15));
    magnet.setEnabled(false);
    // Emission is what has to stop. Particles already in the air may live on, so isPlaying would
    // be the wrong question here.
    EXPECT_FALSE(fx->isEmitting());
}

TEST_F(DecorationAndMagnetTest, PickupsEnteringTheMagnetArePulledIntoTheBodyWithinTheDrawnDelay) {
    BonusCollider& magnet = MakeMagnet();
    // The length of a pull is drawn at random, so three fixed seeds cover several draws and still
    // give the same result on each run.
    for (uint32_t seed : {1u, 2u, 3u}) {
        engine::Random::InitState(seed);
        auto& thing = MakeCollider("Untagged", engine::Vector3(2, 1, 6));
        // The component is what makes the object a pickup. The collider's tag plays no part in it.
        thing.gameObject().AddComponent<Tolvane::Gem>();
        Enter(magnet, thing);
        StepFrames(1);
        const float firstStep = glm::length(thing.transform().position() - engine::Vector3(2, 1, 6));
        // The gem starts about 6.4 units from the body. Covering that evenly would give steps of
        // similar size, while an eased pull barely moves in its first frame.
        EXPECT_LT(firstStep, 0.5f) << "the pull starts slowly";
        StepSeconds(0.75f);   // the longest draw is 0.3 + 0.4 s
        EXPECT_LT(glm::length(thing.transform().position() - body->transform().position()), 1e-4f);
    }
}

TEST_F(DecorationAndMagnetTest, OnlyUnitsGemsAndStarsArePulledAndAPickupComesWhole) {
    BonusCollider& magnet = MakeMagnet();
    enum class Kind { Unit, Gem, Star, Structure, CharactersOwnBody };
    struct Case {
        const char* name;
        Kind kind;
        bool pulled;
    } cases[] = {
        {"a crowd unit", Kind::Unit, true},
        {"a gem", Kind::Gem, true},
        {"a star", Kind::Star, true},
        {"a brick, a wall or a trap blade", Kind::Structure, false},
        {"the character's own body", Kind::CharactersOwnBody, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& root = Make(c.name);
        root.transform().setPosition(engine::Vector3(2, 1, 6));
        switch (c.kind) {
            case Kind::Unit: root.AddComponent<Tolvane::ColoredUnit>(); break;
            case Kind::Gem: root.AddComponent<Tolvane::Gem>(); break;
            case Kind::Star: root.AddComponent<Tolvane::StarPickup>(); break;
            // Nothing is added on purpose: without a pickup component the magnet has to leave the
            // object alone.
            case Kind::Structure: break;
            case Kind::CharactersOwnBody: root.setTag("Player"); break;
        }
        // The volume sits on a child, as templates author it: the pickup itself is what moves.
        auto& volume = MakeCollider("Untagged", engine::Vector3(2, 1, 6));
        // Passing true keeps the world position, so the child stays at (2, 1, 6) and both can be
        // compared with the same point later.
        volume.transform().SetParent(&root.transform(), true);
        // The magnet is handed the child's collider and has to look up the hierarchy for the
        // pickup. Moving the collider alone would leave the root behind and fail the check on its
        // distance.
        Enter(magnet, volume);
        StepSeconds(0.75f);
        const float left = glm::length(root.transform().position() - body->transform().position());
        if (c.pulled) {
            EXPECT_LT(left, 1e-4f);
        } else {
            // Compared exactly, since an object that is not pulled must not be written to at all.
            EXPECT_EQ(root.transform().position(), engine::Vector3(2, 1, 6));
            EXPECT_EQ(volume.transform().position(), engine::Vector3(2, 1, 6)) << "nor any part of it";
        }
    }
}

TEST_F(DecorationAndMagnetTest, AnObjectDestroyedWhileBeingPulledEndsThePullQuietly) {
    BonusCollider& magnet = MakeMagnet();
    auto& thing = MakeCollider("Untagged", engine::Vector3(0, 0, 4));
    thing.gameObject().AddComponent<Tolvane::ColoredUnit>();
    // Other coroutines are already running, so the test compares with this baseline and not with
    // zero.
    const size_t running = runtime->runningCoroutineCount();   // the application's own polls
    Enter(magnet, thing);
    // Each pull runs as one coroutine of its own.
    EXPECT_EQ(runtime->runningCoroutineCount(), running + 1);
    StepFrames(3);
    // The object goes while the pull still holds it, so the coroutine must notice the loss before
    // it next moves the object. The thing reference is dead from here on.
    runtime->Destroy(thing.gameObject());
    // One second is longer than the longest pull of 0.7 s, so a coroutine still counted afterwards
    // would be a leak.
    StepSeconds(1.0f);
    EXPECT_EQ(runtime->runningCoroutineCount(), running);
}

TEST_F(DecorationAndMagnetTest, SpinningDecorationStartsAtItsOwnAngleAndTurnsAtItsSpeed) {
    engine::Template spinner{"Spinner", [](engine::GameObject& root) {
                                 auto& a = root.AddComponent<Tolvane::Autorotate>();
                                 a.rotationSpeed = engine::Vector3(0, 30, 0);
                                 a.localSpace = true;
                             }};
    // A fixed seed keeps the two start angles the same on each run, so the check that they differ
    // cannot fail by a chance draw.
    engine::Random::InitState(9);
    engine::GameObject& a = runtime->Instantiate(spinner);
    engine::GameObject& b = runtime->Instantiate(spinner);
    const engine::Vector3 fa = a.transform().forward();
    EXPECT_GT(glm::length(fa - b.transform().forward()), 0.01f) << "same speed, different start angles";
    // The template leaves Trans unset, and the component then fills in the object it sits on.
    ASSERT_EQ(a.GetComponent<Tolvane::Autorotate>()->Trans.get(), &a);

    const float before = engine::Quat::EulerAngles(a.transform().localRotation()).y;
    StepSeconds(1.0f);
    float turned = engine::Quat::EulerAngles(a.transform().localRotation()).y - before;
    // Euler angles wrap at a full turn: going from 350 to 20 degrees reads as -330, and adding 360
    // gives the real 30.
    if (turned < 0.0f) turned += 360.0f;
    EXPECT_NEAR(turned, 30.0f, 0.6f);
}

TEST_F(DecorationAndMagnetTest, BonusSlotDecorationShowsOnlyOnEveryFourthLevel) {
    engine::Template decoration{"Decoration", [](engine::GameObject& root) { root.AddComponent<Tolvane::ActivateInBonusLevel>(); }};
    // Levels count from zero, so the fourth, eighth and twelfth are 3, 7 and 11. Level 4 guards
    // against testing for a plain multiple of four.
    for (const auto& [level, shown] : {std::pair{0, false}, std::pair{2, false}, std::pair{3, true}, std::pair{4, false},
                                       std::pair{7, true}, std::pair{11, true}}) {
        // The level has to be set before the object is created, because the decoration decides on
        // its visibility as it comes to life.
        datas().setLevel(level);
        EXPECT_EQ(runtime->Instantiate(decoration).activeSelf(), shown) << "level " << level;
    }
}

}  // namespace
}  // namespace objects_test
