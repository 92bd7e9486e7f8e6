// Save files damaged the ways a disk or a person damages them, loaded by GameDatas::LoadDatas: cut short at
// every offset, single bit flips, a length field that promises more than the file holds, members of the wrong
// JSON type or out of range. Loading never crashes; a refused file is kept aside byte for byte and the game
// goes on with the defaults; a readable file keeps every member it can trust.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ScratchDir.h"
#include "game/core/GameDatas.h"
#include "game/core/SaveFileFormat.h"
#include "game/core/SavedDatas.h"

namespace {

using nlohmann::ordered_json;
using platform_test::ReadText;
using platform_test::ScratchDir;
using platform_test::WriteText;
using Tolvane::SavedDatas;

// Every member away from its default, so that a member falling back to it shows.
SavedDatas StoredRecord() {
    SavedDatas r;
    r.lastApplicationLaunchTime = 1709632800;
    r.consecutiveDaysLaunches = 3;
    r.lastApplicationQuitTime = 1709640000;
    r.firstApplicationLaunchTime = 1700000000;
    r.sessionCount = 12;
    r.lifetimeCollect = 5;
    r.ratePromptShown = 1;
    r.softCurrency = 4200;
    r.hardCurrency = 17;
    r.upgradesLevels = {3, 1};
    r.xp = 99;
    r.level = 7;
    r.levelProgression = 6;
    r.haveCompleteTutorial = true;
    r.selectedDance = 2;
    r.unlockedDances = {0, 2};
    r.selectedFinisher = 1;
    r.unlockedFinishers = {0, 1};
    r.selectedAccesory = 1;
    r.unlockedAccessories = {1};
    r.highScore = 12.5f;
    return r;
}

SavedDatas Defaults() {
    SavedDatas r;
    Tolvane::UpdateSaveDatas(r);
    return r;
}

std::string StoredBytes() { return *Tolvane::EncodeSaveFile(Tolvane::SavedDatasToJson(StoredRecord()).dump()); }

// The game's data layer alone, on the local platform fakes: what LoadDatas makes of the file in the folder.
class DamagedSaveFileTest : public ::testing::Test {
protected:
    SavedDatas Load() {
        engine::PlatformOptions options;
        options.dataDirectory = dir.Path();
        options.contentDirectory = dir.Path() / "content";
        options.report = [](const std::string&) {};
        const auto platform = engine::MakeFakePlatform(options);
        engine::Runtime runtime;
        runtime.SetPlatform(platform.get());
        Tolvane::GameDatas datas;
        datas.LoadDatas();
        return datas.savedDatas();
    }
    std::filesystem::path SavePath() const { return dir.Path() / "product.sav"; }
    std::filesystem::path AsidePath() const { return dir.Path() / "product.sav.corrupt"; }
    void Reset() {
        std::filesystem::remove(SavePath());
        std::filesystem::remove(AsidePath());
    }
    // A refused file: moved aside unchanged, nothing left in its place, the game on its defaults.
    void ExpectRefused(const std::string& bytes, const SavedDatas& loaded) {
        EXPECT_EQ(loaded, Defaults());
        EXPECT_FALSE(std::filesystem::exists(SavePath()));
        EXPECT_EQ(ReadText(AsidePath()), bytes) << "the damaged bytes are kept";
    }
    // A read file: rewritten at once as a complete file that the next start reads as the same record with
    // nothing to repair, and nothing set aside.
    void ExpectReadAndRewritten(const SavedDatas& loaded) {
        EXPECT_FALSE(std::filesystem::exists(AsidePath()));
        const auto text = Tolvane::DecodeSaveFile(ReadText(SavePath()));
        ASSERT_TRUE(text.has_value());
        SavedDatas again;
        std::vector<std::string> repairs;
        Tolvane::ReadSavedDatasJson(nlohmann::json::parse(*text), again, {}, repairs);
        Tolvane::UpdateSaveDatas(again);
        EXPECT_EQ(again, loaded);
        EXPECT_TRUE(repairs.empty()) << repairs.front();
    }

    ScratchDir dir;
    engine::LogSink quiet{[](engine::LogLevel, std::string_view) {}};
};

TEST_F(DamagedSaveFileTest, AFileCutShortAtAnyOffsetIsRefusedAndKept) {
    const std::string good = StoredBytes();
    for (size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(good.size()));
        Reset();
        const std::string damaged = good.substr(0, cut);
        WriteText(SavePath(), damaged);
        ExpectRefused(damaged, Load());
    }
    Reset();
    WriteText(SavePath(), good);
    EXPECT_EQ(Load(), StoredRecord()) << "the whole file still loads";
}

TEST_F(DamagedSaveFileTest, AnyFlippedBitIsRefusedOrCostsAtMostTheMemberItHit) {
    const std::string good = StoredBytes();
    const ordered_json stored = Tolvane::SavedDatasToJson(StoredRecord());
    const ordered_json defaults = Tolvane::SavedDatasToJson(Defaults());
    const size_t textStart = 24;  // 22 fixed bytes and a two-byte length field
    const size_t textEnd = good.size() - 1;
    size_t refused = 0;
    for (size_t byte = 0; byte < good.size(); ++byte) {
        // Every bit of the stream's own bytes; one bit per byte of the text, turning through all eight.
        const bool frame = byte < textStart || byte >= textEnd;
        for (int bit = frame ? 0 : static_cast<int>(byte % 8); bit < 8; bit += frame ? 1 : 8) {
            SCOPED_TRACE("bit " + std::to_string(bit) + " of byte " + std::to_string(byte));
            Reset();
            std::string damaged = good;
            damaged[byte] = static_cast<char>(damaged[byte] ^ (1 << bit));
            WriteText(SavePath(), damaged);
            const SavedDatas loaded = Load();
            if (std::filesystem::exists(AsidePath())) {
                ++refused;
                ExpectRefused(damaged, loaded);
                continue;
            }
            EXPECT_FALSE(frame) << "a damaged header, length or end record is never read";
            ExpectReadAndRewritten(loaded);
            // A flip inside the text changes one number or one name: that member differs (or falls back to
            // its default), every other member is as stored.
            const ordered_json got = Tolvane::SavedDatasToJson(loaded);
            std::vector<std::string> changed;
            for (const auto& [name, value] : stored.items())
                if (got[name] != value) changed.push_back(name);
            EXPECT_LE(changed.size(), 1u) << got.dump();
            for (const auto& name : changed) {
                if (got[name] == defaults[name]) continue;
                EXPECT_TRUE(got[name].is_number() || got[name].is_array()) << name << " " << got[name];
            }
        }
    }
    EXPECT_GT(refused, 0u);
}

TEST_F(DamagedSaveFileTest, ALengthFieldThatDisagreesWithTheFileIsRefused) {
    const std::string head = StoredBytes().substr(0, 22);
    const std::string text = R"({"softCurrency":5})";  // 18 bytes
    const auto stream = [&](std::initializer_list<int> length, const std::string& body) {
        std::string s = head;
        for (int b : length) s.push_back(static_cast<char>(b));
        return s + body + "\x0B";
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool read;
    };
    const Case cases[] = {
        {"the largest 31-bit length", stream({0xFF, 0xFF, 0xFF, 0xFF, 0x07}, text), false},
        {"a 32-bit length", stream({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, text), false},
        {"one byte more than the text", stream({19}, text), false},
        {"one byte less than the text", stream({17}, text), false},
        {"zero", stream({0x00}, text), false},
        {"a continuation bit and then the end", head + "\x80", false},
        // Longer than needed but exact: the 7-bit groups still add up to the text's length.
        {"an overlong length of the right value", stream({0x92, 0x80, 0x80, 0x80, 0x00}, text), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        WriteText(SavePath(), c.bytes);
        const SavedDatas loaded = Load();
        if (!c.read) {
            ExpectRefused(c.bytes, loaded);
            continue;
        }
        EXPECT_EQ(loaded.softCurrency, 5u);
        ExpectReadAndRewritten(loaded);
    }
}

// Each member given a value of another JSON type, or a number its field cannot hold: that member falls back
// to its default, the file is still read and every other member kept.
TEST_F(DamagedSaveFileTest, AnUnusableMemberFallsBackAloneAndTheRestIsKept) {
    const std::vector<std::string> notWhole = {R"("7")", "true", "null", "{}", "[]", "1.5"};
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> groups = {
        {{"lastApplicationLaunchTime", "consecutiveDaysLaunches", "lastApplicationQuitTime",
          "firstApplicationLaunchTime", "sessionCount", "lifetimeCollect"},
         {"-1", "4294967296", "1e10"}},
        {{"ratePromptShown", "level", "levelProgression", "selectedDance", "selectedFinisher", "selectedAccesory"},
         {"2147483648", "-2147483649"}},
        {{"softCurrency", "hardCurrency", "xp"}, {"-1", "18446744073709551616"}},
    };
    struct Case {
        std::string member, value;
    };
    std::vector<Case> cases;
    for (const auto& [members, outOfRange] : groups)
        for (const auto& m : members) {
            for (const auto& v : notWhole) cases.push_back({m, v});
            for (const auto& v : outOfRange) cases.push_back({m, v});
        }
    for (const char* v : {"1", R"("true")", "null", "[]"}) cases.push_back({"haveCompleteTutorial", v});
    for (const char* v : {R"("12.5")", "true", "null", "[]", "1e39", "-1e39"}) cases.push_back({"highScore", v});
    for (const char* m : {"upgradesLevels", "unlockedDances", "unlockedFinishers", "unlockedAccessories"})
        for (const char* v : {R"("0,2")", "3", "null", "{}", "true"}) cases.push_back({m, v});

    const ordered_json stored = Tolvane::SavedDatasToJson(StoredRecord());
    const ordered_json defaults = Tolvane::SavedDatasToJson(Defaults());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member + ": " + c.value);
        ASSERT_TRUE(stored.contains(c.member));
        ordered_json damaged = stored;
        damaged[c.member] = nullptr;  // placeholder, replaced as text so that 2^64 and 1e39 reach the reader raw
        std::string text = damaged.dump();
        const std::string slot = "\"" + c.member + "\":null";
        text.replace(text.find(slot), slot.size(), "\"" + c.member + "\":" + c.value);
        Reset();
        WriteText(SavePath(), *Tolvane::EncodeSaveFile(text));
        const SavedDatas loaded = Load();
        ordered_json expected = stored;
        expected[c.member] = defaults[c.member];
        EXPECT_EQ(Tolvane::SavedDatasToJson(loaded), expected);
        ExpectReadAndRewritten(loaded);
    }
}

}  // namespace
