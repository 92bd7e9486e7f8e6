// Water: the pool stepping under the character by whole tiles and stopping after a lost run, and the
// colour spread's reach and fog colour.
#include <gtest/gtest.h>

#include "engine/core/ColorMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeFixture.h"
#include "game/core/CheatCanvas.h"
#include "game/levels/GameManager.h"
#include "game/levels/WaterColours.h"
#include "game/levels/WaterPool.h"

namespace Tolvane {

template <>
struct EditorValues<WaterPool> {
    // Puts the pool straight into its following state, with m_setup set by hand, so no level has
    // to be loaded.
    static void Follow(WaterPool& pool, engine::GameObject& target, float length, int environment = 0) {
        pool.m_currentPlayerTransform = target;
        pool.m_elementsLength = length;
        pool.m_environmentTypeIndex = environment;
        pool.m_setup = true;
    }
    static bool setup(const WaterPool& pool) { return pool.m_setup; }
};

}  // namespace Tolvane

using namespace Tolvane;
using engine::Vector3;
using Values = EditorValues<WaterPool>;

namespace {

// Members are initialised in the order they are declared, after the base fixture with the runtime,
// so poolObject must stay above pool.
struct WaterPoolTest : ::testing::Test, enginetest::RuntimeFixture {
    engine::GameObject& character = runtime.CreateGameObject("Player");
    engine::GameObject& poolObject = runtime.CreateGameObject("Water");
    WaterPool& pool = poolObject.AddComponent<WaterPool>();
};

}  // namespace

// With tiles of 200 the threshold is 100: 99 leaves the pool where it is, 101 moves it a full
// tile. The axes are judged apart, so (−101, 99) moves x alone. At 450 a single frame still gives
// 200, and the pool catches up over later frames.
TEST_F(WaterPoolTest, StepsOneTileTowardsTheCharacterPerAxisOnceItIsOverHalfATileAway) {
    Values::Follow(pool, character, 200.0f);
    struct Case {
        Vector3 character;
        Vector3 pool;
    } cases[] = {
        {{99, 0, 0}, {0, 0, 0}},
        {{101, 0, 0}, {200, 0, 0}},
        {{-101, 0, 99}, {-200, 0, 0}},
        {{0, 0, 101}, {0, 0, 200}},
        {{450, 0, -450}, {200, 0, -200}},   // at most one step per axis and frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.character.x << ", " << c.character.z);
        // Back to the origin for each case, as the expected places are counted from there.
        poolObject.transform().setPosition(Vector3(0.0f));
        character.transform().setPosition(c.character);
        StepFrames(1);
        EXPECT_EQ(poolObject.transform().position(), c.pool);
    }
}

TEST_F(WaterPoolTest, StopsFollowingWhenTheLevelEndsEitherWay) {
    for (bool won : {false, true}) {
        // The level end clears the following state, so it is set again for the second outcome.
        Values::Follow(pool, character, 200.0f);
        poolObject.transform().setPosition(Vector3(0.0f));
        GameManager::OnLevelEnd.Invoke(won);
        EXPECT_FALSE(Values::setup(pool));
        // 150 is past half a tile, so a pool that still followed would jump to 200.
        character.transform().setPosition(Vector3(150, 0, 0));
        StepFrames(1);
        EXPECT_EQ(poolObject.transform().position(), Vector3(0.0f));
    }
}

TEST_F(WaterPoolTest, APoolOfAnotherEnvironmentDeactivatesItselfAndALoadWithoutLevelChangesNothing) {
    // Resets shared tuning state, so an environment chosen by an earlier test cannot decide which
    // pool stays.
    CheatCanvas::ResetTuningState();
    auto& other = runtime.CreateGameObject("Other");
    other.SetActive(false);
    auto& otherPool = other.AddComponent<WaterPool>();
    // Set while the object sleeps, because the environment is compared on waking.
    Values::Follow(otherPool, character, 200.0f, 1);
    other.SetActive(true);   // wakes now, with environment 1 against the tuning state's 0
    EXPECT_FALSE(other.activeSelf());
    EXPECT_TRUE(poolObject.activeSelf());
    GameManager::onLevelLoaded.Invoke();   // no game manager: nothing to follow
    // The fixture's own pool was not made to follow in this test, and a load without a game
    // manager must leave it that way.
    EXPECT_FALSE(Values::setup(pool));
}

TEST(WaterColours, TheSpreadReachesAQuarterPastTheFogEndAndTheFogKeepsItsSaturationAndValue) {
    // The spread is a squared distance: (40 × 1.25)² = 50² = 2500.
    EXPECT_FLOAT_EQ(ColouriseSpreadEnd(40.0f), 2500.0f);
    const engine::Color fog = engine::ColorMath::HSVToRGB(0.6f, 0.3f, 0.8f);
    const engine::Color gate = engine::ColorMath::HSVToRGB(0.1f, 1.0f, 1.0f);
    float h = 0, s = 0, v = 0;
    // Converting the result back to HSV separates the parts: the hue 0.1 comes from the gate,
    // while saturation 0.3 and value 0.8 stay the fog's.
    engine::ColorMath::RGBToHSV(FogTowards(fog, gate), h, s, v);
    EXPECT_NEAR(h, 0.1f, 1e-4f);
    EXPECT_NEAR(s, 0.3f, 1e-4f);
    EXPECT_NEAR(v, 0.8f, 1e-4f);
}
