// The fake platform as a front end gets it: every service wired to the data and content folders.
#include "engine/platform/PlatformServices.h"

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "engine/platform/FakeAdvertKit.h"
#include "engine/platform/FakeAnalytics.h"

using namespace platform_test;

// The first test builds a whole fake platform from one options struct and uses its services to
// prove which folder each works in: settings, remote configuration and analytics under data, texts
// under content. The input files are written first, but settings show theirs only after Load and
// remote configuration only after Fetch. The list behind the report callback is declared before
// the platform, so it outlives it. The second test covers the text names of the advert modes.
TEST(PlatformServices, FakePlatformIsWiredToItsFolders) {
    ScratchDir data;
    ScratchDir content;
    WriteText(data / "settings.json", R"({"ints":{"sessions":4}})");
    WriteText(data / "remote_config.json", R"({"EmojiMode": 1, "SwapModel": 1})");
    std::filesystem::create_directory(content / "text");
    WriteText(content / "text" / "nicknames.txt", "Ada\nBo\n");

    engine::PlatformOptions options;
    options.dataDirectory = data.Path();
    options.contentDirectory = content.Path();
    // A fixed time makes the analytics line predictable, so its "time" field can be compared as
    // exact text.
    options.utcNow = 1'700'000'000;
    options.remoteOverrides = {{"SwapModel", "0"}};
    options.ads = engine::AdsMode::Never;
    std::vector<std::string> reports;
    options.report = [&](const std::string& m) { reports.push_back(m); };
    const auto platform = engine::MakeFakePlatform(options);

    EXPECT_EQ(platform->dataDirectory, data.Path());
    EXPECT_EQ(platform->settings->Path(), data / "settings.json");
    EXPECT_FALSE(platform->settings->HasKey("sessions")) << "created, not loaded";
    ASSERT_TRUE(platform->settings->Load());
    EXPECT_EQ(platform->settings->GetInt("sessions"), 4);

    platform->remoteConfig->SetDefaults({{"EmojiMode", 0}, {"SwapModel", 0}});
    int fetched = 0;
    platform->remoteConfig->Fetch([&] { ++fetched; });
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(platform->remoteConfig->GetValue("EmojiMode"), "1");
    // The file says 1, and EmojiMode has just shown that the file was read, so this 0 comes from
    // the override.
    EXPECT_EQ(platform->remoteConfig->GetValue("SwapModel"), "0");

    EXPECT_FALSE(platform->adverts->IsRewardedVideoReady());
    EXPECT_TRUE(platform->clock.IsSet());
    platform->analytics->ProgressionEvent(engine::ProgressionStatus::Start, "0", "", -1);
    // The whole file is compared, so there is exactly one line, ended by a newline, and it is on
    // disk while the platform is still alive.
    EXPECT_EQ(ReadText(data / "analytics.jsonl"),
              "{\"type\":\"progression\",\"status\":\"Start\",\"level\":\"0\",\"subLevel\":\"\",\"score\":-1,"
              "\"time\":1700000000}\n");

    EXPECT_EQ(platform->text->Load("nicknames"), "Ada\nBo\n");
    // A missing text gives an empty optional; the empty report list at the end shows it is not
    // reported either.
    EXPECT_FALSE(platform->text->Load("missing").has_value());

    platform->haptics->Pulse(engine::HapticType::Success);
    platform->haptics->SetHapticsActive(false);
    platform->haptics->Pulse(engine::HapticType::Failure);
    // The cast to a reference throws if the platform holds another haptics type, so this line
    // checks the wiring too.
    EXPECT_EQ(dynamic_cast<engine::FakeHaptics&>(*platform->haptics).Pulses(),
              std::vector<engine::HapticType>{engine::HapticType::Success}) << "pulses while inactive are ignored";

    int updates = 0;
    auto subscription = platform->remoteSettings.updated.Subscribe([&] { ++updates; });
    platform->remoteSettings.RaiseUpdated();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(platform->network.Reachable());
    EXPECT_FALSE(platform->quitRequested);
    EXPECT_TRUE(reports.empty());
}

TEST(PlatformServices, AdsModeNamesRoundTrip) {
    for (auto mode : {engine::AdsMode::Always, engine::AdsMode::Never, engine::AdsMode::Fail})
        EXPECT_EQ(engine::ParseAdsMode(engine::AdsModeName(mode)), mode);
    EXPECT_FALSE(engine::ParseAdsMode("sometimes").has_value());
    // Parsing is case-sensitive, so a capitalised name is refused like an unknown one.
    EXPECT_FALSE(engine::ParseAdsMode("Always").has_value());
}
