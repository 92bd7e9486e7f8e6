// Remote configuration fake: precedence of overrides, file and defaults; value texts; damaged files.
#include "engine/platform/FakeRemoteConfig.h"

#include <gtest/gtest.h>

#include "ScratchDir.h"

using namespace platform_test;

namespace {

// Each case writes a JSON file into a scratch folder, builds a config over that path, sets
// defaults, fetches and compares the texts read back. The fixture owns the folder and the list of
// reports, and a config from Make adds its messages to that list through the captured `this`, so
// the fixture must outlive the config and must not move. Values from the file and from overrides
// show only after Fetch, which makes the order defaults, fetch, read.
struct Fixture {
    ScratchDir dir;
    std::vector<std::string> reports;
    engine::FakeRemoteConfig Make(std::map<std::string, std::string> overrides = {}) {
        return engine::FakeRemoteConfig(dir / "remote_config.json", std::move(overrides),
                                        [this](const std::string& m) { reports.push_back(m); });
    }
};

}  // namespace

TEST(FakeRemoteConfig, OverrideBeatsFileBeatsDefault) {
    Fixture f;
    WriteText(f.dir / "remote_config.json", R"({"WaterColoration": 1, "EmojiMode": "3", "SwapModel": 1})");
    // SwapModel is overridden against a file value, CameraSmooth against a default alone; "x"
    // shows that an override need not be a number.
    auto config = f.Make({{"SwapModel", "0"}, {"CameraSmooth", "x"}});
    config.SetDefaults({{"ColorPalette", 0}, {"WaterColoration", 0}, {"EmojiMode", 0}, {"SpeedAcceleration", 1},
                        {"SwapModel", 0}, {"CameraSmooth", 0}});

    EXPECT_EQ(config.GetValue("WaterColoration"), "0") << "before the fetch only defaults are known";
    EXPECT_EQ(config.GetValue("CameraSmooth"), "0");

    int completions = 0;
    config.Fetch([&] { ++completions; });
    EXPECT_EQ(completions, 1) << "the fetch completes inside the call";
    EXPECT_EQ(config.GetValue("ColorPalette"), "0");
    EXPECT_EQ(config.GetValue("SpeedAcceleration"), "1");
    EXPECT_EQ(config.GetValue("WaterColoration"), "1");
    EXPECT_EQ(config.GetValue("EmojiMode"), "3");
    EXPECT_EQ(config.GetValue("SwapModel"), "0");
    EXPECT_EQ(config.GetValue("CameraSmooth"), "x");
    // A key that no source knows reads as an empty text, not as an error.
    EXPECT_EQ(config.GetValue("Unknown"), "");
    EXPECT_TRUE(f.reports.empty());

    // A later fetch reads the file again.
    WriteText(f.dir / "remote_config.json", R"({"EmojiMode": 0})");
    config.Fetch([&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(config.GetValue("EmojiMode"), "0");
    // WaterColoration was "1" after the first fetch. The new file lacks it, so the default "0"
    // returning proves that a fetch replaces the earlier file values and does not merge into them.
    EXPECT_EQ(config.GetValue("WaterColoration"), "0");
}

TEST(FakeRemoteConfig, NumbersReadAsTheirPlainDecimalText) {
    Fixture f;
    WriteText(f.dir / "remote_config.json",
              R"({"a": 2, "b": 1.5, "c": -3, "d": 2.0, "e": 0.1, "f": 1e21, "g": 18446744073709551615,
                  "h": "  7 ", "i": true, "j": null, "k": [1]})");
    auto config = f.Make();
    config.SetDefaults({{"i", 5}});
    // An empty callback is accepted, so a caller that does not wait for completion may pass none.
    config.Fetch({});
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "2"},   {"b", "1.5"}, {"c", "-3"}, {"d", "2"}, {"e", "0.1"}, {"f", "1000000000000000000000"},
        {"g", "18446744073709551615"}, {"h", "  7 "}, {"i", "5"}, {"j", ""}, {"k", ""}};
    for (const auto& [key, text] : expected) EXPECT_EQ(config.GetValue(key), text) << key;
    // The three are i, j and k. A rejected value counts as absent: i falls back to its default 5,
    // while j and k have no default and read empty.
    ASSERT_EQ(f.reports.size(), 3u) << "one report per value that is neither a number nor a text";
    for (const auto& report : f.reports) EXPECT_NE(report.find("remote_config.json"), std::string::npos) << report;
}

TEST(FakeRemoteConfig, DamagedFileIsReportedAndIgnored) {
    for (const char* text : {"{\"EmojiMode\": 1", "[1]", "", "EmojiMode=1"}) {
        SCOPED_TRACE(text);
        Fixture f;
        WriteText(f.dir / "remote_config.json", text);
        auto config = f.Make({{"SwapModel", "1"}});
        config.SetDefaults({{"EmojiMode", 0}, {"SwapModel", 0}});
        int completions = 0;
        config.Fetch([&] { ++completions; });
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(config.GetValue("EmojiMode"), "0");
        EXPECT_EQ(config.GetValue("SwapModel"), "1") << "overrides still apply";
        // This must be an ASSERT: with no report, the next check would index an empty vector.
        ASSERT_EQ(f.reports.size(), 1u);
        EXPECT_NE(f.reports[0].find((f.dir / "remote_config.json").string()), std::string::npos) << f.reports[0];
        EXPECT_EQ(ReadText(f.dir / "remote_config.json"), text) << "the file is the user's; it is left alone";
    }
}
