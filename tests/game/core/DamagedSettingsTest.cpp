// The settings file ("settings.json") damaged by hand or by the disk, loaded at start-up: unusable values
// fall back one by one, volumes are kept within 0..1 so the mixer never amplifies, and a file that is not
// the store's layout is kept aside while the save file loads as usual.
#include <gtest/gtest.h>

#include "game/core/CoreFixture.h"
#include "game/core/PlayerPrefDatas.h"

namespace core_test {
namespace {

using Tolvane::PlayerPrefKey;

class DamagedSettingsTest : public CoreTest {
protected:
    std::filesystem::path SettingsPath() const { return dir.Path() / "settings.json"; }
    float Mixer(const char* parameter) const {
        float dB = 1000.0f;
        EXPECT_TRUE(platform->audioMixer.GetFloat(parameter, dB));
        return dB;
    }
};

TEST_F(DamagedSettingsTest, VolumesOutsideZeroToOneAreBroughtBackAndUnusableValuesFallBack) {
    struct Case {
        const char* stored;  // the value of the music volume key, as written in the floats section
        float volume;
    };
    const Case cases[] = {
        {"0.5", 0.5f}, {"5", 1.0f},        {"-1", 0.0f},     {"1.0000001", 1.0f},
        {"\"nan\"", 1.0f}, {"\"inf\"", 1.0f}, {"\"-inf\"", 1.0f}, {"1e39", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteText(SettingsPath(), std::string(R"({"floats":{")") + PlayerPrefKey::MusicVolume + "\":" + c.stored +
                                      ",\"" + PlayerPrefKey::SfxVolume + "\":" + c.stored + "}}");
        LaunchAndStart();
        EXPECT_EQ(datas().musicVolume(), c.volume);
        EXPECT_EQ(datas().sfxVolume(), c.volume);
        EXPECT_EQ(Mixer("Music"), c.volume * 80.0f - 80.0f) << "never above 0 dB";
        EXPECT_EQ(Mixer("Sfx"), c.volume * 80.0f - 80.0f);
        Stop();
    }
    // Switches: any whole number but 0 is on; a value of another type keeps the default (on).
    const std::pair<const char*, bool> switches[] = {
        {R"({"ints":{"K":0}})", false},
        {R"({"ints":{"K":7}})", true},
        {R"({"floats":{"K":0.0}})", true},
        {R"({"strings":{"K":"0"}})", true},
        {R"({"ints":{"K":4294967296}})", true},
    };
    for (const auto& [file, on] : switches) {
        std::string text = file;
        text.replace(text.find("\"K\""), 3, std::string("\"") + PlayerPrefKey::SoundActive + "\"");
        SCOPED_TRACE(text);
        WriteText(SettingsPath(), text);
        LaunchAndStart();
        EXPECT_EQ(datas().isSoundActive(), on);
        EXPECT_EQ(Mixer("Master"), on ? 0.0f : -80.0f);
        Stop();
    }
}

TEST_F(DamagedSettingsTest, AFileOutsideTheLayoutIsKeptAsideAndTheSaveFileStillLoads) {
    const std::string good = std::string(R"({"ints":{")") + PlayerPrefKey::SoundActive + R"(":0},"floats":{")" +
                             PlayerPrefKey::MusicVolume + R"(":0.25}})";
    const std::string cases[] = {
        "",
        good.substr(0, good.size() / 2),
        "[1,2]",
        R"({"ints":[0]})",
        R"({"floats":"0.5"})",
        "\xFF\xFE{}",
    };
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged);
        WriteText(SettingsPath(), damaged);
        WriteText(SavePath(), SaveFileBytes(R"({"softCurrency":321,"level":2})"));
        LaunchAndStart();
        EXPECT_TRUE(datas().isSoundActive());
        EXPECT_EQ(datas().musicVolume(), 1.0f);
        EXPECT_EQ(ReadText(dir.Path() / "settings.json.corrupt"), damaged) << "the damaged bytes are kept";
        EXPECT_EQ(datas().softCurrency(), 321u) << "the save file is read as usual";
        EXPECT_EQ(datas().level(), 2);
        // The next save writes a whole settings file again.
        datas().setMusicVolume(0.75f);
        datas().SaveDatas();
        engine::SettingsStore reread(SettingsPath());
        std::string error;
        EXPECT_TRUE(reread.Load(&error)) << error;
        EXPECT_EQ(reread.GetFloat(PlayerPrefKey::MusicVolume), 0.75f);
        Stop();
        std::filesystem::remove(dir.Path() / "settings.json.corrupt");
    }
}

}  // namespace
}  // namespace core_test
