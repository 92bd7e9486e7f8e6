// The settings store: exact round trips of every type, one type per key, damaged and missing files.
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "ScratchDir.h"

using namespace platform_test;

// These tests drive the store through its file: set values, save, then load with a second store on
// the same path, so that what is read back can only have come from disk. Load replaces what the
// store held in memory, whether the file is good, missing or damaged. Its result says whether the
// store is usable, and the error text carries the details, which can be filled even when Load
// succeeds. Save and Load are explicit calls; constructing a store reads nothing.
TEST(SettingsStore, EveryTypeSurvivesSaveAndLoadExactly) {
    ScratchDir dir;
    // The list covers negative zero, the largest, smallest normal and smallest subnormal values,
    // and both infinities. 16777217 is 2^24 + 1, which a float cannot hold, so that literal is
    // already 16777216 before it is stored.
    const std::vector<float> floats = {0.1f,    1.0f / 3.0f, -0.0f,       FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 16777217.0f,
                                       1e-30f,  0.5f,        std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    {
        engine::SettingsStore store(dir / "settings.json");
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        // NaN stays out of the list because the loop below compares bits, and here a value only
        // has to come back as some NaN.
        store.SetFloat("nan", std::nanf(""));
        store.SetString("text", "quote \" back\\slash\nline, tab\t, Bokmål, 名前");
        store.SetString("empty", "");
        std::string error;
        ASSERT_TRUE(store.Save(&error)) << error;
    }
    engine::SettingsStore store(dir / "settings.json");
    // Filled beforehand to show that a load without problems does not touch the caller's text, not
    // even to clear it.
    std::string error = "untouched";
    ASSERT_TRUE(store.Load(&error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    for (size_t i = 0; i < floats.size(); ++i) {
        SCOPED_TRACE(i);
        // Bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("f" + std::to_string(i))), std::bit_cast<uint32_t>(floats[i]));
    }
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetString("text"), "quote \" back\\slash\nline, tab\t, Bokmål, 名前");
    EXPECT_TRUE(store.HasKey("empty"));
    // A stored empty text is a value, so the default must not take its place.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    // Short floats are written short, so the file stays readable.
    EXPECT_NE(ReadText(dir / "settings.json").find("\"f0\": 0.1,"), std::string::npos) << ReadText(dir / "settings.json");
}

TEST(SettingsStore, AKeyHoldsOneTypeAndOtherTypesReadAsDefault) {
    ScratchDir dir;
    engine::SettingsStore store(dir / "settings.json");
    store.SetInt("volume", 1);
    store.SetFloat("volume", 0.25f);  // replaces the int
    // With -7 as the default, the result cannot be confused with the old 1 or with 0.25 cut down
    // to 0.
    EXPECT_EQ(store.GetInt("volume", -7), -7);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("volume", "d"), "d");
    store.SetString("sound", "on");
    EXPECT_EQ(store.GetInt("sound", 3), 3);
    EXPECT_EQ(store.GetFloat("sound", 2.5f), 2.5f);

    ASSERT_TRUE(store.Save());
    engine::SettingsStore reloaded(dir / "settings.json");
    ASSERT_TRUE(reloaded.Load());
    // The replaced int must not come back through the file either.
    EXPECT_EQ(reloaded.GetInt("volume", -7), -7);
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.25f);

    reloaded.DeleteKey("volume");
    EXPECT_FALSE(reloaded.HasKey("volume"));
    EXPECT_TRUE(reloaded.HasKey("sound"));
    reloaded.DeleteAll();
    EXPECT_FALSE(reloaded.HasKey("sound"));
}

TEST(SettingsStore, MissingFileLoadsEmpty) {
    ScratchDir dir;
    engine::SettingsStore store(dir / "settings.json");
    // Set in memory only, to show that loading a missing file empties the store and still counts
    // as success.
    store.SetInt("stale", 1);
    std::string error;
    EXPECT_TRUE(store.Load(&error));
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(store.HasKey("stale"));
    EXPECT_TRUE(dir.Entries().empty()) << "loading creates nothing";
}

TEST(SettingsStore, DamagedFileIsMovedAsideAndReported) {
    // The last entry begins with a zero byte, so its length is passed explicitly: 3 bytes and 7
    // letters make 10. Without it the string would end at once and repeat the empty case.
    const std::vector<std::string> damaged = {
        "",                                    // empty (a write cut short before this store existed)
        "{\"ints\":{\"a\":1}",                 // truncated
        "[1, 2]",                              // not an object
        "{\"ints\":[1], \"floats\":{}}",       // a section that is not an object
        std::string("\x00\xff\x13garbage", 10),
    };
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        ScratchDir dir;
        const auto file = dir / "settings.json";
        WriteText(file, text);
        engine::SettingsStore store(file);
        store.SetInt("stale", 1);
        std::string error;
        EXPECT_FALSE(store.Load(&error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_FALSE(store.HasKey("stale"));
        // The damaged bytes are kept unchanged under the new name, and the old name is free for
        // the next Save.
        EXPECT_EQ(ReadText(dir / "settings.json.corrupt"), text);
        EXPECT_FALSE(std::filesystem::exists(file));

        store.SetInt("fresh", 2);
        ASSERT_TRUE(store.Save());
        engine::SettingsStore reloaded(file);
        EXPECT_TRUE(reloaded.Load());
        EXPECT_EQ(reloaded.GetInt("fresh"), 2);
    }
}

TEST(SettingsStore, UnusableValuesAreDroppedAndTheRestKept) {
    ScratchDir dir;
    const auto file = dir / "settings.json";
    // Each rejected value breaks a different rule: 1.5 has a fraction, "7" is a text, 4294967296
    // is 2^32 and does not fit an int, and 1e300 is beyond the largest float, about 3.4e38. The
    // whole number 2 is still a valid float.
    WriteText(file, R"({"ints":{"half":1.5,"text":"7","big":4294967296,"ok":-3},
                       "floats":{"word":"abc","whole":2,"huge":1e300,"ok":0.75},
                       "strings":{"number":1,"ok":"yes"},
                       "unknown":{"ignored":true}})");
    engine::SettingsStore store(file);
    std::string error;
    // Dropped values do not make Load fail, so a caller who wants to know about them must look at
    // the error text as well as the result.
    EXPECT_TRUE(store.Load(&error));
    for (const char* key : {"ints.half", "ints.text", "ints.big", "floats.word", "floats.huge", "strings.number"})
        EXPECT_NE(error.find(key), std::string::npos) << key << " in: " << error;
    EXPECT_EQ(store.GetInt("ok", 0), 0) << "the last section read owns a repeated key";
    EXPECT_EQ(store.GetString("ok"), "yes");
    EXPECT_EQ(store.GetFloat("whole"), 2.0f);
    for (const char* key : {"half", "text", "big", "word", "huge", "number"}) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_TRUE(std::filesystem::exists(file)) << "a readable file is not moved aside";
}

TEST(SettingsStore, FailedSaveKeepsThePreviousFile) {
    ScratchDir dir;
    const auto file = dir / "settings.json";
    // A folder at the file's path makes writing fail whatever the user's permissions are, even for
    // root.
    std::filesystem::create_directory(file);
    engine::SettingsStore store(file);
    store.SetInt("a", 1);
    std::string error;
    EXPECT_FALSE(store.Save(&error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(file));

    std::string loadError;
    // Unlike a missing file, which loads as empty and returns true, something unreadable at the
    // path is a failure.
    EXPECT_FALSE(store.Load(&loadError)) << "a folder in place of the file cannot be read";
    EXPECT_TRUE(std::filesystem::is_directory(file)) << "and is not moved aside";
}
