// Water colouring through the global shader parameters: a gate's spread, the switch that turns it off, the
// boss-arena fade, and the start values applied when the water wakes.
// It needs a level and the colour table, so its cases compile once the character, track-object and arena
// code is built.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "game/core/CoreFixture.h"
#include "game/levels/Level.h"
#include "game/levels/gameplay/LevelEditorValues.h"
#include "game/levels/WaterManager.h"

namespace Tolvane {

template <>
struct EditorValues<WaterManager> {
    // Main and secondary water start in the same colour, so a difference between them later on
    // comes from a gate.
    static void Set(WaterManager& w, engine::Color main, engine::Color boss, engine::Color fog, float duration) {
        w.m_mainColor = main;
        w.m_secondaryColor = main;
        w.m_bossWaterColor = boss;
        w.m_startFogColor = fog;
        w.m_duration = duration;
    }
};

}  // namespace Tolvane

using namespace Tolvane;
using engine::Color;
using engine::RenderSettings;
using engine::Shader;

namespace {

const Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};
const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
const Color kFog{0.5f, 0.6f, 0.7f, 1.0f};

class WaterManagerTest : public core_test::CoreTest {
protected:
    // LaunchAndStart has to come first because the objects are made on its runtime. The water is
    // configured while its object sleeps, since waking it is what copies these values into the
    // global shader parameters and the fog.
    void SetUp() override {
        LaunchAndStart();
        auto& object = runtime->CreateGameObject("Water");
        object.SetActive(false);
        water = &object.AddComponent<WaterManager>();
        EditorValues<WaterManager>::Set(*water, kBlue, kRed, kFog, 3.0f);
        object.SetActive(true);
        // Sets how far a spread goes: a quarter past 40 is 50, and the shader value is its square,
        // 2500.
        RenderSettings::setFogEndDistance(40.0f);
    }
    // Converts seconds into frames at 60 per second; adding 0.5 rounds to the nearest frame where
    // a plain cast could lose one.
    void StepSeconds(float s) { StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Colours after tweens land within float rounding of their ends.
    static void ExpectColor(const Color& a, const Color& b) {
        EXPECT_NEAR(a.r, b.r, 1e-5f);
        EXPECT_NEAR(a.g, b.g, 1e-5f);
        EXPECT_NEAR(a.b, b.b, 1e-5f);
        EXPECT_NEAR(a.a, b.a, 1e-5f);
    }

    // Points into the runtime, which owns the object; SetUp fills it for each test.
    WaterManager* water = nullptr;
};

TEST_F(WaterManagerTest, WakingAppliesTheStartColoursAndFog) {
    EXPECT_EQ(Shader::GetGlobalColor(WaterManager::MainColor), kBlue);
    EXPECT_EQ(RenderSettings::fogColor(), kFog);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(WaterManager::ColouriseDistance), 0.0f);
}

// The gate's colour goes into the secondary parameter at once and grows outwards from the origin.
// Only when the spread is complete does it become the main colour and the event fire.
TEST_F(WaterManagerTest, AGateSpreadsItsColourFromItsPositionAndTheFogFollowsInTheSecondHalf) {
    int coloured = 0;
    auto s = WaterManager::onWaterColoured.Subscribe([&] { ++coloured; });
    water->ColouriseWaterRough(kRed, {0, 0, 100}, 3.0f);
    EXPECT_EQ(Shader::GetGlobalVector(WaterManager::ColouriseOrigin), engine::Vector4(0, 0, 100, 0));
    EXPECT_EQ(Shader::GetGlobalColor(WaterManager::SecondaryColor), kRed);
    // 1.4 s is just short of half of the 3 s spread, so the fog must not have changed. The cubic
    // ease gives (1.4 / 3)³ ≈ 0.10, about 254 of 2500.
    StepSeconds(1.4f);
    const float early = Shader::GetGlobalFloat(WaterManager::ColouriseDistance);
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 2500.0f * 0.5f) << "InCubic: slow at first";
    EXPECT_EQ(RenderSettings::fogColor(), kFog);
    // 1.4 + 1.7 = 3.1 s, just past the end of the spread.
    StepSeconds(1.7f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(WaterManager::ColouriseDistance), 2500.0f);
    EXPECT_EQ(Shader::GetGlobalColor(WaterManager::MainColor), kRed);
    // Only a change is checked, because the fog does not become the gate's colour itself.
    EXPECT_NE(RenderSettings::fogColor(), kFog);
    EXPECT_EQ(coloured, 1);
}

TEST_F(WaterManagerTest, AGateColoursTheWaterOnlyWithWaterColouringOn) {
    // A loaded level for the gate's palette; its object stays asleep so it builds nothing.
    auto& gm = runtime->CreateGameObject("GameManager").AddComponent<GameManager>();
    auto& levelObject = runtime->CreateGameObject("Level");
    levelObject.SetActive(false);
    auto& level = levelObject.AddComponent<Level>();
    level.setCurrentLevelInfo(std::make_shared<LevelInfo>());
    // ColouriseWater receives a colour slot and not a colour, so it needs a game manager whose
    // level can turn slot 1 into one.
    EditorValues<GameManager>::SetLevel(gm, level);
    for (int on : {0, 1}) {
        SCOPED_TRACE(on);
        // Puts water and fog back before each pass, so a change can only come from that pass.
        Shader::SetGlobalColor(WaterManager::MainColor, kBlue);
        RenderSettings::setFogColor(kFog);
        ApplicationManager::config().game.waterColorationActive = on;
        water->ColouriseWater(1, {0, 0, 50});
        StepSeconds(3.5f);
        // One comparison covers both settings: the colour has to differ from the start exactly
        // when the switch is on.
        EXPECT_EQ(Shader::GetGlobalColor(WaterManager::MainColor) != kBlue, on == 1);
        EXPECT_EQ(RenderSettings::fogColor() != kFog, on == 1);
    }
}

TEST_F(WaterManagerTest, TheBossFadesWaterAndFogOverTwoSecondsAndSinksTheWater) {
    // A short spread is run to its end first, so the distance is no longer 0 and its reset by the
    // boss event can be seen.
    water->ColouriseWaterRough(kBlue, {0, 0, 0}, 0.1f);
    StepSeconds(0.5f);
    // Moves the fog off its start colour; otherwise the fade back to kFog would pass without doing
    // anything.
    RenderSettings::setFogColor(kRed);
    Level::onBossReached.Invoke({0, 5, 300}, 2.4f);
    // Checked before a frame is stepped: the event's handler clears the spread at once, and only
    // the fades take time.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(WaterManager::ColouriseDistance), 0.0f);
    StepSeconds(2.5f);
    ExpectColor(Shader::GetGlobalColor(WaterManager::MainColor), kRed);
    ExpectColor(RenderSettings::fogColor(), kFog);
    // The water ends two units below the y of 5 passed with the event.
    EXPECT_NEAR(water->transform().position().y, 3.0f, 1e-4f);
}

}  // namespace

