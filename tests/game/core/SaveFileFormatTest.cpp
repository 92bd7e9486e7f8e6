// The save file's bytes: the stream around the record's JSON, its length field, and every way a damaged
// stream is refused.
#include <gtest/gtest.h>

#include <string>

#include "game/core/SaveFileFormat.h"
#include "game/core/SavedDatas.h"

namespace {

using Tolvane::DecodeSaveFile;
using Tolvane::EncodeSaveFile;

// Takes ints so that values above 0x7F can stand in a brace list, and appends them one by one so
// that zero bytes stay in the string instead of ending it.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// 22 bytes in all: 17 of header, then the record type at index 17 and four more. The length field
// therefore starts at index 22, an offset the tests below use directly.
const std::string kHeaderAndTextRecord =
    Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
           0x06, 0x01, 0x00, 0x00, 0x00});

// 480 bytes of JSON, members in field order.
const std::string kKnownJson =
    R"({"lastApplicationLaunchTime":1709632800,"consecutiveDaysLaunches":3,"lastApplicationQuitTime":1709640000,)"
    R"("firstApplicationLaunchTime":1700000000,"sessionCount":12,"lifetimeCollect":0,"ratePromptShown":1,)"
    R"("softCurrency":4200,"hardCurrency":0,"upgradesLevels":[3,1],"xp":0,"level":7,"levelProgression":6,)"
    R"("haveCompleteTutorial":false,"selectedDance":2,"unlockedDances":[0,2],"selectedFinisher":0,)"
    R"("unlockedFinishers":[0],"selectedAccesory":1,"unlockedAccessories":[1],"highScore":12.5})";

// Members not set here, such as xp and hardCurrency, must keep defaults that match kKnownJson, so
// a changed default fails the byte test as well.
Tolvane::SavedDatas KnownRecord() {
    Tolvane::SavedDatas r;
    r.lastApplicationLaunchTime = 1709632800;
    r.consecutiveDaysLaunches = 3;
    r.lastApplicationQuitTime = 1709640000;
    r.firstApplicationLaunchTime = 1700000000;
    r.sessionCount = 12;
    r.ratePromptShown = 1;
    r.softCurrency = 4200;
    r.upgradesLevels = {3, 1};
    r.level = 7;
    r.levelProgression = 6;
    r.selectedDance = 2;
    r.unlockedDances = {0, 2};
    r.unlockedFinishers = {0};
    r.selectedAccesory = 1;
    r.unlockedAccessories = {1};
    r.highScore = 12.5f;
    return r;
}

TEST(SaveFileFormat, AKnownRecordIsWrittenByteForByte) {
    const std::string json = Tolvane::SavedDatasToJson(KnownRecord()).dump();
    ASSERT_EQ(json, kKnownJson);
    // The two length bytes below are written by hand for exactly 480, so the test stops here if
    // the JSON changes size.
    ASSERT_EQ(json.size(), 480u);
    // 480 = 3 × 128 + 0x60: low seven bits first with the continuation bit, then 3.
    const std::string expected = kHeaderAndTextRecord + Bytes({0xE0, 0x03}) + kKnownJson + Bytes({0x0B});
    EXPECT_EQ(EncodeSaveFile(json), expected);
    EXPECT_EQ(DecodeSaveFile(expected), kKnownJson);
}

// The lengths sit on both sides of each growth step: 127 is the last to fit seven bits and one
// byte, 16383 the last to fit fourteen bits and two.
TEST(SaveFileFormat, LengthFieldUsesSevenBitGroups) {
    struct Case {
        size_t length;
        std::string field;
    };
    const Case cases[] = {
        {0, Bytes({0x00})},          {1, Bytes({0x01})},          {127, Bytes({0x7F})},
        {128, Bytes({0x80, 0x01})},  {16383, Bytes({0xFF, 0x7F})}, {16384, Bytes({0x80, 0x80, 0x01})},
    };
    for (const Case& k : cases) {
        const std::string text(k.length, 'a');
        const auto bytes = EncodeSaveFile(text);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->substr(22, k.field.size()), k.field) << k.length;
        // The last 1 is the end byte after the text.
        EXPECT_EQ(bytes->size(), 22 + k.field.size() + k.length + 1);
        EXPECT_EQ(DecodeSaveFile(*bytes), text) << k.length;
    }
}

TEST(SaveFileFormat, DamagedStreamsAreRefused) {
    // The JSON has 11 characters, so its length field is one byte and the stream has 22 + 1 + 11 +
    // 1 = 35 bytes.
    const std::string good = *EncodeSaveFile("{\"level\":3}");
    std::string wrongHeader = good;
    wrongHeader[9] = 0x02;  // major version 2
    std::string wrongRecord = good;
    wrongRecord[17] = 0x07;
    std::string wrongEnd = good;
    wrongEnd.back() = 0x0C;
    // A five-byte length field whose last byte carries more than the 31-bit count allows.
    const std::string fifthByteTooBig = kHeaderAndTextRecord + Bytes({0x81, 0x80, 0x80, 0x80, 0x08}) + "x" + Bytes({0x0B});
    // The fifth byte still has its continuation bit set. The groups add up to 1, the true length
    // of "x", so only the size of the field is wrong.
    const std::string sixBytes = kHeaderAndTextRecord + Bytes({0x81, 0x80, 0x80, 0x80, 0x80, 0x00}) + "x" + Bytes({0x0B});
    const std::string invalidUtf8 = kHeaderAndTextRecord + Bytes({0x02, 0xC0, 0xAF, 0x0B});  // overlong '/'
    // These three bytes would encode U+D800. The length field is right, so the text itself must be
    // the reason for the refusal.
    const std::string surrogate = kHeaderAndTextRecord + Bytes({0x03, 0xED, 0xA0, 0x80, 0x0B});
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"wrong header", wrongHeader},
        {"wrong record type", wrongRecord},
        {"wrong end record", wrongEnd},
        {"bytes after the end", good + "x"},
        {"fifth length byte above 0x07", fifthByteTooBig},
        {"six length bytes", sixBytes},
        {"overlong UTF-8", invalidUtf8},
        {"UTF-16 surrogate", surrogate},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(DecodeSaveFile(bytes, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    // The cuts fall inside the header, after it, before and after the length field, within the
    // text, and at 34, where just the end byte is gone.
    for (size_t cut : {size_t{1}, size_t{9}, size_t{17}, size_t{22}, size_t{23}, size_t{30}, good.size() - 1}) {
        std::string error;
        EXPECT_FALSE(DecodeSaveFile(good.substr(0, cut), &error)) << "truncated at " << cut;
    }
}

TEST(SaveFileFormat, InvalidUtf8IsNeverWritten) {
    EXPECT_TRUE(EncodeSaveFile("caf\xC3\xA9 \xF0\x9F\x8E\xAE"));
    // In order: a lead byte with nothing after it, a continuation byte alone, a code point above
    // U+10FFFF, and '/' stretched to three bytes. None holds a zero byte, so a plain C string
    // carries each one whole.
    for (const char* bad : {"\xC3", "\x80", "\xF4\x90\x80\x80", "\xE0\x80\xAF"}) {
        std::string error;
        EXPECT_FALSE(EncodeSaveFile(bad, &error)) << error;
        EXPECT_NE(error.find("UTF-8"), std::string::npos);
    }
}

}  // namespace
