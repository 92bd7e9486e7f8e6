// The shipped configuration read through the content loader with one key misspelled: the misspelling is
// reported by name and every value the authors set still reaches the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/GameContent.h"
#include "engine/core/Log.h"
#include "engine/platform/ScratchDir.h"

namespace {

// Loads the content twice, once untouched as the reference and once from a scratch copy with one
// key renamed, then compares the two field by field. Expected values come from the reference, so
// shipped numbers can be retuned without editing this test.
TEST(ShippedConfig, AMisspelledKeyIsNamedAndEveryAuthoredValueStands) {
    const std::filesystem::path shipped = std::filesystem::path(TOLVANE_CONTENT_DIR);
    Tolvane::GameContent reference = Tolvane::GameContent::Load(shipped);
    ASSERT_TRUE(reference.errors.empty()) << reference.errors.front();

    platform_test::ScratchDir dir;
    std::filesystem::copy(shipped / "data", dir / "data", std::filesystem::copy_options::recursive);
    std::filesystem::copy(shipped / "text", dir / "text", std::filesystem::copy_options::recursive);
    std::string text = platform_test::ReadText(dir / "data" / "game_config.json");
    const size_t key = text.find("\"sensitivity\"");
    ASSERT_NE(key, std::string::npos);
    // 13 is the key's 11 letters plus its two quotes, so the colon and value behind it stay intact
    // and the file is still valid JSON.
    text.replace(key, 13, "\"sensitivty\"");
    platform_test::WriteText(dir / "data" / "game_config.json", text);

    std::vector<std::string> logged;
    // The sink must be in place before the load below, or its lines would be missed. Each view is
    // copied into a string because the checks read it after the callback has returned.
    engine::LogSink sink([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    const Tolvane::GameContent content = Tolvane::GameContent::Load(dir.Path());
    ASSERT_EQ(content.errors.size(), 1u);
    EXPECT_NE(content.errors[0].find("field 'game.sensitivty': is not a known field; ignored"), std::string::npos)
        << content.errors[0];
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                            [](const std::string& l) { return l.find("game.sensitivty") != std::string::npos; }));

    const Tolvane::GameConfig& c = content.config;
    const Tolvane::GameConfig& authored = reference.config;
    // The renamed key no longer matches a field, so this one keeps the value a default-constructed
    // config has.
    EXPECT_EQ(c.game.sensitivity, Tolvane::GameConfig{}.game.sensitivity) << "the misspelled field alone is lost";
    EXPECT_EQ(c.game.baseGemValue, authored.game.baseGemValue);
    EXPECT_EQ(c.game.classicBuyPrice, authored.game.classicBuyPrice);
    EXPECT_EQ(c.game.touchesNeededToHit, authored.game.touchesNeededToHit);
    EXPECT_EQ(c.ads.delayBetweenInterstitials, authored.ads.delayBetweenInterstitials);
    EXPECT_EQ(c.application.enableAds, authored.application.enableAds);
    for (int i = 0; i < Tolvane::kUpgradeTypeCount; ++i) {
        const auto kind = static_cast<Tolvane::UpgradeType>(i);
        EXPECT_EQ(c.GetUpgradeBaseCost(kind), authored.GetUpgradeBaseCost(kind));
        EXPECT_EQ(c.GetUpgradeCostPerLevel(kind), authored.GetUpgradeCostPerLevel(kind));
    }
    // If the shipped value equalled the default, the matching check above would pass even when the
    // file's value was dropped.
    EXPECT_NE(c.game.baseGemValue, Tolvane::GameConfig{}.game.baseGemValue) << "the shipped value differs from the default";
}

}  // namespace
