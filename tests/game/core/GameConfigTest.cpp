// GameConfig: remote switches and their defaults, the one-shot initialised callback, the normal tuning set,
// upgrade prices and rows, and the authored file's loader.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameConfigLoader.h"
#include "game/core/CoreFixture.h"

namespace core_test {
namespace {

using Tolvane::GameConfig;
using Tolvane::UpgradeType;

// Cases that need a running application go through the fixture's Launch(). The price and loader
// cases further down use plain TEST with a local GameConfig, since they touch no platform.
class GameConfigTest : public CoreTest {};

// Each value takes a different route through the parser. Spaces around the digits and a leading
// plus are accepted, so " 1 " and "+1" both give 1. "1.0", "yes" and 99999999999 (past 2147483647)
// are refused, and the key's default is used instead of a partly read number.
TEST_F(GameConfigTest, RemoteValuesParseAsWholeNumbersOrFallBackToTheKeyDefault) {
    remote = {{"ColorPalette", "2"},  {"WaterColoration", " 1 "}, {"EmojiMode", "1.0"},
              {"SpeedAcceleration", "yes"}, {"CameraSmooth", "+1"}, {"SwapModel", "99999999999"}};
    Launch();
    const auto& g = Tolvane::ApplicationManager::config().game;
    EXPECT_TRUE(Tolvane::ApplicationManager::config().isInitialized());
    EXPECT_EQ(g.colorPaletteIndex, 2);
    EXPECT_EQ(g.waterColorationActive, 1);
    EXPECT_EQ(g.emojiModeActive, 0) << "not a whole number";
    // The other two refused values fall back to 0, but this key falls back to 1. A parser that
    // turned every bad value into 0 would fail here.
    EXPECT_EQ(g.speedAccelerationActive, 1) << "the key's own default";
    EXPECT_EQ(g.cameraSmoothActive, 1);
    EXPECT_EQ(g.modelSwapActive, 0) << "outside 32 bits";
    EXPECT_TRUE(LogContains("GameConfig - OnRemoteSettingsUpdate()"));
}

TEST_F(GameConfigTest, MissingRemoteValuesGiveTheDefaults) {
    // Both values differ from what the remote defaults give (1 and 0), so an asset value that
    // slipped through would show.
    config.game.speedAccelerationActive = 0;  // the asset's value is replaced by the remote default
    config.game.colorPaletteIndex = 2;
    Launch();
    const auto& g = Tolvane::ApplicationManager::config().game;
    EXPECT_EQ(g.speedAccelerationActive, 1);
    EXPECT_EQ(g.colorPaletteIndex, 0);
}

// Works on a second, local GameConfig, so that initialising, updating and disabling can be driven
// by hand. Launch() comes first in each pass because the updates are raised on the platform it
// sets up.
TEST_F(GameConfigTest, OnInitializedFiresOnceAndRemoteUpdatesAreFollowedOnlyWhenEnabled) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        Launch();
        GameConfig c;
        c.application.enableRemoteSettings = enabled;
        c.game.debugLevelMode = true;
        int calls = 0;
        // Has to be assigned before Inititialize(), which is where the single call happens. The
        // same count is checked again after a remote update, which must not fire it a second time.
        c.onInitialized = [&] { ++calls; };
        c.Inititialize();
        EXPECT_EQ(calls, 1);
        // Turned on above; initialising switches the level debug mode off, whatever the config
        // held.
        EXPECT_FALSE(c.game.debugLevelMode);
        // 5 is a marker. No remote value is set in this test, so an update that is followed puts
        // the palette back to its default 0, while an ignored one leaves 5.
        c.game.colorPaletteIndex = 5;
        platform->remoteSettings.RaiseUpdated();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(c.game.colorPaletteIndex, enabled ? 0 : 5);
        // Run in both passes, so disabling a config that does not follow remote updates has to
        // work as well. Afterwards the marker must survive an update even where remote settings
        // are enabled.
        c.OnDisable();
        c.game.colorPaletteIndex = 5;
        platform->remoteSettings.RaiseUpdated();
        EXPECT_EQ(c.game.colorPaletteIndex, 5) << "unsubscribed once disabled";
        Stop();
    }
}

// Inititialize() copies the normal* values into the fields the game reads, such as baseSpeed and
// baseDamages. Every value differs between the two sets, so one field taken from the wrong set is
// enough to fail.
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

// Prices start from a base of 50 and 100 per level. With 25 steps, level 24 costs 50 + 24 * 100 =
// 2450. From level 25 the level part is multiplied by 10, giving 25050, and from level 50 by 20,
// giving 100050. Zero steps means the base price at each level, so the step count must not be
// divided by unchecked.
TEST(GameConfigPrices, StepAtTheStepBoundaryAndFlatPriceWithoutSteps) {
    GameConfig c;
    // Guarantees a row for both kinds before upgrades[0] is changed below. That first row has to
    // be the END_PUNCH one, as its steps are what the priced kind uses.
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

// Starts with the EARNINGS_MULTIPLIER row alone. The missing END_PUNCH row goes to the end, so a
// row's index does not follow its kind and the getters have to search by upgradeType. The authored
// price of 7 is left as it is.
TEST(GameConfigPrices, ValidationAppendsOneDefaultRowPerMissingKind) {
    GameConfig c;
    Tolvane::Upgrade earnings;
    earnings.upgradeType = UpgradeType::EARNINGS_MULTIPLIER;
    earnings.baseCost = 7;
    c.game.upgrades = {earnings};
    const auto added = c.Validate();
    ASSERT_EQ(c.game.upgrades.size(), 2u);
    // The return value lists only the kinds that were added, not those already present.
    EXPECT_EQ(added, std::vector<UpgradeType>{UpgradeType::END_PUNCH});
    EXPECT_EQ(c.game.upgrades[1].name, "END_PUNCH");
    EXPECT_EQ(c.game.upgrades[1].upgradeType, UpgradeType::END_PUNCH);
    EXPECT_EQ(c.GetUpgradeBaseCost(UpgradeType::EARNINGS_MULTIPLIER), 7u);
    EXPECT_EQ(c.GetUpgradeBaseCost(UpgradeType::END_PUNCH), 50u);
    EXPECT_EQ(c.GetUpgradeCostPerLevel(UpgradeType::END_PUNCH), 100u);
    EXPECT_EQ(c.GetValuePerLevel(UpgradeType::END_PUNCH), 5);
}

// The text gives a few fields of each section. The parser writes them over the values already in
// c, and the rest stay as constructed.
TEST(GameConfigLoader, ReadsAuthoredValuesOverTheDefaults) {
    GameConfig c;
    std::vector<std::string> problems;
    ASSERT_TRUE(Tolvane::ParseGameConfig(R"({
        "application": {"targetFrameRate": 30, "enableAds": true},
        "ads": {"delayFirstInterstitial": 30, "banner": "Top"},
        "game": {"invincibleSpeedMultiplier": 1.5, "fogColor": [[0.1, 0.2, 0.3], [1, 1, 1, 0.5]],
                 "upgrades": [{"upgradeType": "EARNINGS_MULTIPLIER", "baseCost": 70}]}
    })", "game_config.json", c, &problems));
    // Absent fields and the missing upgrade kind are normal for an authored file and are not
    // reported as problems.
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_EQ(c.application.targetFrameRate, 30);
    EXPECT_EQ(c.application.version, "1.0") << "absent fields keep the constructor default";
    EXPECT_EQ(c.ads.banner, Tolvane::Banner::Top);
    EXPECT_EQ(c.game.invincibleSpeedMultiplier, 1.5f);
    ASSERT_EQ(c.game.fogColor.size(), 2u);
    // Colours are written with three or four components; the fourth is alpha, here 0.5.
    EXPECT_EQ(c.game.fogColor[1], engine::Color(1, 1, 1, 0.5f));
    ASSERT_EQ(c.game.upgrades.size(), 2u) << "the missing kind is appended";
    // The authored row has no name, so it takes the name of its kind.
    EXPECT_EQ(c.game.upgrades[0].name, "EARNINGS_MULTIPLIER");
    EXPECT_EQ(c.GetUpgradeBaseCost(UpgradeType::EARNINGS_MULTIPLIER), 70u);
}

// Every file below is broken in one place and also authors application.enableAds, ads.delayFirstInterstitial
// and game.baseGemValue: those stand, the broken field alone is named and keeps its default (or, for an
// unknown key, is ignored).
TEST(GameConfigLoader, ABrokenFieldIsNamedAndCostsThatFieldAlone) {
    using Tolvane::Banner;
    // Captured by reference in the checks below, so it must be declared before the table and
    // outlive it. The table compares against it where no literal default is spelled out.
    const Tolvane::GameConfig defaults;
    // One file with one broken place. The extra members are raw JSON without a leading comma,
    // which the section helper adds. In mentions, a part of the expected message is enough.
    struct Case {
        const char* application;  // extra members of each section; "" for none
        const char* ads;
        const char* game;
        const char* mentions;
        std::function<bool(const GameConfig&)> brokenFieldAsDefault;
    };
    const Case cases[] = {
        {"", "", R"("sensitivty": 0.5)", "field 'game.sensitivty': is not a known field; ignored",
         [&](const GameConfig& c) { return c.game.sensitivity == defaults.game.sensitivity; }},
        {R"("targetFrameRate": 0)", "", "", "field 'application.targetFrameRate': must be a whole number from 1 to 1000; it keeps its default",
         [&](const GameConfig& c) { return c.application.targetFrameRate == 60; }},
        {"", "", R"("modelSwapActive": 2)", "field 'game.modelSwapActive': must be a whole number from 0 to 1",
         [&](const GameConfig& c) { return c.game.modelSwapActive == 0; }},
        {"", R"("delayBetweenInterstitials": "40")", "", "field 'ads.delayBetweenInterstitials'",
         [&](const GameConfig& c) { return c.ads.delayBetweenInterstitials == 0.0f; }},
        {"", R"("banner": 1)", "", "field 'ads.banner': must be one of \"None\", \"Bottom\", \"Top\"",
         [&](const GameConfig& c) { return c.ads.banner == Banner::None; }},
        {R"("enableRemoteSettings": "yes")", "", "", "field 'application.enableRemoteSettings': must be true or false",
         [&](const GameConfig& c) { return !c.application.enableRemoteSettings; }},
        {"", "", R"("fogColor": [[1, 1, 1]])", "field 'game.fogColor': must be an array of 2 colours",
         [&](const GameConfig& c) { return c.game.fogColor == defaults.game.fogColor; }},
        {"", "", R"("fogColor": [[1, 1, 1], [2, 0, 0]])", "field 'game.fogColor[1]': must be a colour",
         [&](const GameConfig& c) { return c.game.fogColor == defaults.game.fogColor; }},
        {"", "", R"("upgrades": [{"upgradeType": "END_PUNCH", "baseCost": 70}, {"upgradeType": "END_PUNCH", "baseCost": 5}])",
         "field 'game.upgrades[1].upgradeType': repeats the kind of an earlier row; the earlier row is used",
         [&](const GameConfig& c) {
             // The first END_PUNCH row wins with 70 and the repeat with 5 is dropped. The size is
             // still 2 because the missing earnings row is appended at its default of 50.
             return c.GetUpgradeBaseCost(UpgradeType::END_PUNCH) == 70u && c.game.upgrades.size() == 2u &&
                    c.GetUpgradeBaseCost(UpgradeType::EARNINGS_MULTIPLIER) == 50u;
         }},
        {"", "", R"("upgrades": [{"upgradeType": "PUNCH"}, {"upgradeType": "EARNINGS_MULTIPLIER", "baseCost": 9}])",
         "field 'game.upgrades[0].upgradeType': must be one of \"END_PUNCH\", \"EARNINGS_MULTIPLIER\"; the row is ignored",
         [&](const GameConfig& c) {
             // An unknown kind loses the whole row, yet the next row is still read. END_PUNCH is
             // then missing and is appended with its default.
             return c.GetUpgradeBaseCost(UpgradeType::END_PUNCH) == 50u && c.GetUpgradeBaseCost(UpgradeType::EARNINGS_MULTIPLIER) == 9u;
         }},
        {"", "", R"("upgrades": [5, {"upgradeType": "EARNINGS_MULTIPLIER", "baseCost": 9}])",
         "field 'game.upgrades[0]': must be an object; the row is ignored",
         [&](const GameConfig& c) {
             // The entry 5 takes no place in the result: one good row plus the appended END_PUNCH
             // row makes 2.
             return c.game.upgrades.size() == 2u && c.GetUpgradeBaseCost(UpgradeType::EARNINGS_MULTIPLIER) == 9u;
         }},
        {"", "", R"("upgrades": [{"baseCost": 9}])", "field 'game.upgrades[0].upgradeType': is required; the row is ignored",
         [&](const GameConfig& c) { return c.game.upgrades.size() == 2u && c.GetUpgradeBaseCost(UpgradeType::END_PUNCH) == 50u; }},
        {"", "", R"("upgrades": [{"upgradeType": "END_PUNCH", "cost": 9}])",
         "field 'game.upgrades[0].cost': is not a known field; ignored",
         [&](const GameConfig& c) { return c.GetUpgradeBaseCost(UpgradeType::END_PUNCH) == 50u; }},
        {"", "", R"("upgrades": [{"upgradeType": "END_PUNCH", "baseCost": -5, "costPerLevel": 7}])",
         "field 'game.upgrades[0].baseCost': must be a whole number from 0 to 4294967295; it keeps its default",
         [&](const GameConfig& c) {
             // Inside a row of a known kind, a bad value costs that value alone: baseCost goes
             // back to 50 while costPerLevel keeps the authored 7.
             return c.GetUpgradeBaseCost(UpgradeType::END_PUNCH) == 50u && c.GetUpgradeCostPerLevel(UpgradeType::END_PUNCH) == 7u;
         }},
        {"", "", R"("upgrades": {"upgradeType": "END_PUNCH"})", "field 'game.upgrades': must be an array of upgrade rows",
         [&](const GameConfig& c) { return c.game.upgrades.size() == 2u && c.GetUpgradeBaseCost(UpgradeType::END_PUNCH) == 50u; }},
    };
    for (const Case& k : cases) {
        // Builds one JSON object from a member that is always there and an optional extra. An
        // empty extra must add no comma, or the text would stop being valid JSON and the whole
        // file would be refused.
        const auto section = [](const char* first, const char* extra) {
            return std::string("{") + first + (*extra ? std::string(", ") + extra : "") + "}";
        };
        const std::string text = R"({"application": )" + section(R"("enableAds": true)", k.application) +
                                 R"(, "ads": )" + section(R"("delayFirstInterstitial": 30)", k.ads) + R"(, "game": )" +
                                 section(R"("baseGemValue": 7)", k.game) + "}";
        SCOPED_TRACE(text);
        GameConfig c;
        std::vector<std::string> problems;
        ASSERT_TRUE(Tolvane::ParseGameConfig(text, "data/game_config.json", c, &problems));
        // Exactly one problem shows that the broken field causes no follow-up messages. It is an
        // ASSERT because problems[0] is read next.
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        // rfind with position 0 can only match at the start, so this checks that the message
        // begins with the file name passed in.
        EXPECT_EQ(problems[0].rfind("data/game_config.json: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(k.mentions), std::string::npos) << problems[0];
        EXPECT_TRUE(c.application.enableAds && c.ads.delayFirstInterstitial == 30.0f && c.game.baseGemValue == 7)
            << "everything else stands";
        EXPECT_TRUE(k.brokenFieldAsDefault(c));
    }
}

// Covers the section level: a known section of the wrong type and a misspelt section name. Neither
// stops the later "game" section from being read, and parsing still returns true.
TEST(GameConfigLoader, ASectionThatIsNotAnObjectKeepsItsDefaultsAndTheRestStands) {
    GameConfig c;
    std::vector<std::string> problems;
    ASSERT_TRUE(Tolvane::ParseGameConfig(R"({"ads": [1], "gmae": {}, "game": {"baseGemValue": 7}})", "game_config.json", c,
                                         &problems));
    // The whole list is compared, so the wording, the order and the absence of further messages
    // all count.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "game_config.json: field 'ads': must be an object; every field in it keeps its default",
                            "game_config.json: field 'gmae': is not a known field; ignored"}));
    EXPECT_EQ(c.game.baseGemValue, 7);
    EXPECT_EQ(c.ads.delayFirstInterstitial, 0.0f);
}

TEST(GameConfigLoader, AFileThatCannotBeReadIsRefusedWholeAndChangesNothing) {
    // The first text is cut off and is not JSON; the second is valid JSON whose root is an array.
    // Both are refused before a field is applied.
    const std::pair<const char*, const char*> cases[] = {{R"({"game": {)", "not valid JSON"}, {R"([1, 2])", "must be an object"}};
    for (const auto& [text, mentions] : cases) {
        SCOPED_TRACE(text);
        GameConfig c;
        // A value set by hand, so that a refusal which reset the config to its defaults would be
        // noticed as well as one which wrote into it.
        c.game.baseLife = 1234;
        std::vector<std::string> problems;
        EXPECT_FALSE(Tolvane::ParseGameConfig(text, "data/game_config.json", c, &problems));
        EXPECT_EQ(problems, std::vector<std::string>{std::string("data/game_config.json: ") + mentions});
        EXPECT_EQ(c.game.baseLife, 1234) << "a refused file changes nothing";
    }
    GameConfig c;
    std::vector<std::string> problems;
    // A file that cannot be opened is reported like a refused text: false and one problem. Only
    // the path is checked in the message, not the rest of its wording.
    EXPECT_FALSE(Tolvane::LoadGameConfig("/nonexistent/game_config.json", c, &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("/nonexistent/game_config.json"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace core_test
