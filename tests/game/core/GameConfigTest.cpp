// GameConfig: remote switches and their defaults, the one-shot initialised callback, the normal tuning set,
// upgrade prices and rows, and the authored file's loader.
#include <gtest/gtest.h>

#include "game/core/GameConfigLoader.h"
#include "game/core/CoreFixture.h"

namespace core_test {
namespace {

using Tolvane::GameConfig;
using Tolvane::UpgradeType;

class GameConfigTest : public CoreTest {};

TEST_F(GameConfigTest, RemoteValuesParseAsWholeNumbersOrFallBackToTheKeyDefault) {
    remote = {{"ColorPalette", "2"},  {"WaterColoration", " 1 "}, {"EmojiMode", "1.0"},
              {"SpeedAcceleration", "yes"}, {"CameraSmooth", "+1"}, {"SwapModel", "99999999999"}};
    Launch();
    const auto& g = Tolvane::ApplicationManager::config().game;
    EXPECT_TRUE(Tolvane::ApplicationManager::config().isInitialized());
    EXPECT_EQ(g.colorPaletteIndex, 2);
    EXPECT_EQ(g.waterColorationActive, 1);
    EXPECT_EQ(g.emojiModeActive, 0) << "not a whole number";
    EXPECT_EQ(g.speedAccelerationActive, 1) << "the key's own default";
    EXPECT_EQ(g.cameraSmoothActive, 1);
    EXPECT_EQ(g.modelSwapActive, 0) << "outside 32 bits";
    EXPECT_TRUE(LogContains("GameConfig - OnRemoteSettingsUpdate()"));
}

TEST_F(GameConfigTest, MissingRemoteValuesGiveTheDefaults) {
    config.game.speedAccelerationActive = 0;  // the asset's value is replaced by the remote default
    config.game.colorPaletteIndex = 2;
    Launch();
    const auto& g = Tolvane::ApplicationManager::config().game;
    EXPECT_EQ(g.speedAccelerationActive, 1);
    EXPECT_EQ(g.colorPaletteIndex, 0);
}

TEST_F(GameConfigTest, OnInitializedFiresOnceAndRemoteUpdatesAreFollowedOnlyWhenEnabled) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        Launch();
        GameConfig c;
        c.application.enableRemoteSettings = enabled;
        c.game.debugLevelMode = true;
        int calls = 0;
        c.onInitialized = [&] { ++calls; };
        c.Inititialize();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(c.game.debugLevelMode);
        c.game.colorPaletteIndex = 5;
        platform->remoteSettings.RaiseUpdated();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(c.game.colorPaletteIndex, enabled ? 0 : 5);
        c.OnDisable();
        c.game.colorPaletteIndex = 5;
        platform->remoteSettings.RaiseUpdated();
        EXPECT_EQ(c.game.colorPaletteIndex, 5) << "unsubscribed once disabled";
        Stop();
    }
}

TEST_F(GameConfigTest, InitialisationInstallsTheNormalSetNeverTheCaptureSet) {
    Launch();
    GameConfig c;
    auto& g = c.game;
    g.normalBaseSpeed = 21, g.normalSpeedPerSize = 0.004f, g.normalBaseUnitValue = 55, g.normalPlayerDamages = 240,
    g.normalBossDamages = 190;
    g.captureBaseSpeed = 99, g.captureSpeedPerSize = 0.9f, g.captureBaseUnitValue = 999, g.capturePlayerDamages = 9999,
    g.captureBossDamages = 8888;
    c.Inititialize();
    EXPECT_EQ(g.baseSpeed, 21);
    EXPECT_EQ(g.speedPerSize, 0.004f);
    EXPECT_EQ(g.baseUnitValue, 55);
    EXPECT_EQ(g.baseDamages, 240);
    EXPECT_EQ(g.bossDamages, 190);
}

TEST(GameConfigPrices, StepAtTheStepBoundaryAndFlatPriceWithoutSteps) {
    GameConfig c;
    c.Validate();
    struct Case {
        uint32_t steps, level, expected;
    };
    const Case cases[] = {
        {25, 0, 50},     {25, 1, 150},    {25, 24, 50 + 24 * 100}, {25, 25, 50 + 25 * 10 * 100},
        {25, 49, 50 + 49 * 10 * 100}, {25, 50, 50 + 50 * 20 * 100}, {0, 0, 50}, {0, 30, 50},
    };
    for (const Case& k : cases) {
        c.game.upgrades[0].upgradeSteps = k.steps;
        EXPECT_EQ(c.GetUpgradeTotalCost(UpgradeType::END_PUNCH, k.level), k.expected) << k.steps << " steps, level " << k.level;
    }
}

TEST(GameConfigPrices, ValidationAppendsOneDefaultRowPerMissingKind) {
    GameConfig c;
    Tolvane::Upgrade earnings;
    earnings.upgradeType = UpgradeType::EARNINGS_MULTIPLIER;
    earnings.baseCost = 7;
    c.game.upgrades = {earnings};
    const auto added = c.Validate();
    ASSERT_EQ(c.game.upgrades.size(), 2u);
    EXPECT_EQ(added, std::vector<UpgradeType>{UpgradeType::END_PUNCH});
    EXPECT_EQ(c.game.upgrades[1].name, "END_PUNCH");
    EXPECT_EQ(c.game.upgrades[1].upgradeType, UpgradeType::END_PUNCH);
    EXPECT_EQ(c.GetUpgradeBaseCost(UpgradeType::EARNINGS_MULTIPLIER), 7u);
    EXPECT_EQ(c.GetUpgradeBaseCost(UpgradeType::END_PUNCH), 50u);
    EXPECT_EQ(c.GetUpgradeCostPerLevel(UpgradeType::END_PUNCH), 100u);
    EXPECT_EQ(c.GetValuePerLevel(UpgradeType::END_PUNCH), 5);
}

TEST(GameConfigLoader, ReadsAuthoredValuesOverTheDefaults) {
    GameConfig c;
    std::string error;
    ASSERT_TRUE(Tolvane::ParseGameConfig(R"({
        "application": {"targetFrameRate": 30, "enableAds": true},
        "ads": {"delayFirstInterstitial": 30, "banner": "Top"},
        "game": {"invincibleSpeedMultiplier": 1.5, "fogColor": [[0.1, 0.2, 0.3], [1, 1, 1, 0.5]],
                 "upgrades": [{"upgradeType": "EARNINGS_MULTIPLIER", "baseCost": 70}]}
    })", "game_config.json", c, &error)) << error;
    EXPECT_EQ(c.application.targetFrameRate, 30);
    EXPECT_EQ(c.application.version, "1.0") << "absent fields keep the constructor default";
    EXPECT_EQ(c.ads.banner, Tolvane::Banner::Top);
    EXPECT_EQ(c.game.invincibleSpeedMultiplier, 1.5f);
    ASSERT_EQ(c.game.fogColor.size(), 2u);
    EXPECT_EQ(c.game.fogColor[1], engine::Color(1, 1, 1, 0.5f));
    ASSERT_EQ(c.game.upgrades.size(), 2u) << "the missing kind is appended";
    EXPECT_EQ(c.game.upgrades[0].name, "EARNINGS_MULTIPLIER");
    EXPECT_EQ(c.GetUpgradeBaseCost(UpgradeType::EARNINGS_MULTIPLIER), 70u);
}

TEST(GameConfigLoader, RefusesABrokenFileNamingTheFieldAndTheRule) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"game": {)", "not valid JSON"},
        {R"({"application": {"targetFrameRate": 0}})", "application.targetFrameRate"},
        {R"({"game": {"baseSpeeed": 3}})", "game.baseSpeeed': is not a known field"},
        {R"({"game": {"fogColor": [[1, 1, 1]]}})", "game.fogColor"},
        {R"({"game": {"fogColor": [[1, 1, 1], [2, 0, 0]]}})", "game.fogColor[1]"},
        {R"({"game": {"upgrades": [{"upgradeType": "END_PUNCH"}, {"upgradeType": "END_PUNCH"}]}})",
         "game.upgrades[1].upgradeType"},
        {R"({"game": {"upgrades": [{"upgradeType": "PUNCH"}]}})", "\"END_PUNCH\", \"EARNINGS_MULTIPLIER\""},
        {R"({"game": {"upgrades": [{"upgradeType": "END_PUNCH", "baseCost": -5}]}})", "game.upgrades[0].baseCost"},
        {R"({"game": {"modelSwapActive": 2}})", "game.modelSwapActive': must be a whole number from 0 to 1"},
        {R"({"ads": {"delayBetweenInterstitials": "40"}})", "ads.delayBetweenInterstitials"},
        {R"({"ads": {"banner": 1}})", "ads.banner"},
        {R"([1, 2])", "must be an object"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        GameConfig c;
        c.game.baseLife = 1234;
        std::string error;
        EXPECT_FALSE(Tolvane::ParseGameConfig(k.text, "data/game_config.json", c, &error));
        EXPECT_NE(error.find("data/game_config.json"), std::string::npos) << error;
        EXPECT_NE(error.find(k.mentions), std::string::npos) << error;
        EXPECT_EQ(c.game.baseLife, 1234) << "a refused file changes nothing";
    }
}

}  // namespace
}  // namespace core_test
