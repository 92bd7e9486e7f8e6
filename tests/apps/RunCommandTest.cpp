// The headless runner's main mode end to end: sessions counted across runs in a save file of the exact
// layout, a damaged save moved aside and replaced, the shipped content loading cleanly, bad arguments.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "apps/sim/RunCommand.h"
#include "engine/platform/ScratchDir.h"
#include "game/core/SaveFileFormat.h"

namespace {

using platform_test::ReadText;
using platform_test::ScratchDir;
using platform_test::WriteText;

struct Result {
    int code;
    std::string out, err;
    // Parses the whole standard output, so it throws if that is not a single JSON document; the
    // ordered type keeps the keys as printed, which the byte comparison needs.
    nlohmann::ordered_json report() const { return nlohmann::ordered_json::parse(out); }
};

Result RunApp(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = Tolvane::RunAppCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// Frames and seed are fixed, so runs that use this differ by their clock and folder alone.
std::vector<std::string> Args(const ScratchDir& dir, const char* now) {
    return {"--data-dir", dir.Path().string(), "--frames", "90", "--seed", "7", "--now", now};
}

TEST(RunCommand, TwoRunsCountTwoSessionsInASaveFileOfTheExactLayout) {
    ScratchDir dir;
    const Result first = RunApp(Args(dir, "1709632800"));
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.err.find("GameContent - "), std::string::npos) << "the shipped content loads cleanly: " << first.err;
    EXPECT_EQ(first.report()["saved"]["sessionCount"], 1);
    // Quit 90 frames (1.5 s) after the launch: the quit time is the launch time plus the whole seconds.
    EXPECT_EQ(first.report()["saved"]["lastApplicationQuitTime"], 1709632801);

    // Same folder, 86400 seconds later: the count goes up while the first launch time stays that
    // of the first run.
    const Result second = RunApp(Args(dir, "1709719200"));
    ASSERT_EQ(second.code, 0) << second.err;
    const auto report = second.report();
    EXPECT_EQ(report["saved"]["sessionCount"], 2);
    EXPECT_EQ(report["saved"]["firstApplicationLaunchTime"], 1709632800);
    EXPECT_EQ(report["settings"]["387649jvukg3563jv2gvhjkh"], 1.0);
    EXPECT_EQ(report["settings"]["muM46mbgv4674mblh353"], 1);

    const std::string bytes = ReadText(dir.Path() / "product.sav");
    const std::string text = report["saved"].dump();
    // Between 128 and 16383 bytes the length takes exactly two bytes of seven bits each, the form
    // built below; outside that range the expected bytes would be wrong.
    ASSERT_GT(text.size(), 127u);
    ASSERT_LT(text.size(), 16384u);
    // The explicit 22 is needed because the header contains zero bytes, at which a plain C string
    // would end.
    std::string expected("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00", 22);
    // The low seven bits come first, with the top bit set to say that another byte follows. A
    // length of 300 gives 0xAC and then 0x02.
    expected += static_cast<char>((text.size() & 0x7F) | 0x80);
    expected += static_cast<char>(text.size() >> 7);
    expected += text;
    expected += '\x0B';
    EXPECT_EQ(bytes, expected) << "the report prints the record exactly as stored";
    EXPECT_EQ(report["saved"].begin().key(), "lastApplicationLaunchTime");
}

TEST(RunCommand, ADamagedSaveIsMovedAsideAndTheNextSaveIsComplete) {
    ScratchDir dir;
    ASSERT_EQ(RunApp(Args(dir, "1709632800")).code, 0);
    const std::string good = ReadText(dir.Path() / "product.sav");
    // Cutting the tail removes the closing byte and the end of the text, while the length stored
    // in front still counts the full text.
    const std::string damaged = good.substr(0, good.size() - 40);
    WriteText(dir.Path() / "product.sav", damaged);

    const Result r = RunApp(Args(dir, "1709719200"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("moved aside"), std::string::npos) << r.err;
    // The file set aside keeps the damaged bytes exactly as they were found.
    EXPECT_EQ(ReadText(dir.Path() / "product.sav.corrupt"), damaged);
    // One and not two: the session counted by the first run went with the damaged file.
    EXPECT_EQ(r.report()["saved"]["sessionCount"], 1) << "started over from the defaults";
    EXPECT_TRUE(Tolvane::DecodeSaveFile(ReadText(dir.Path() / "product.sav")).has_value());
}

// The folder holds just one file, with a value that is refused, so two kinds of trouble are
// reported at once: a bad field and an absent unlockables.json. The run still ends with 0 and
// saves its session.
TEST(RunCommand, RemoteOverridesAndABrokenContentFolderAreReportedNotFatal) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.Path() / "content" / "data");
    WriteText(dir.Path() / "content" / "data" / "game_config.json", R"({"game": {"baseLife": -1}})");
    auto args = Args(dir, "1709632800");
    args.insert(args.end(), {"--content", (dir.Path() / "content").string(), "--remote", "ColorPalette=2"});
    const Result r = RunApp(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("game_config.json: field 'game.baseLife'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("it keeps its default"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("unlockables.json"), std::string::npos) << r.err;
    EXPECT_EQ(r.report()["saved"]["sessionCount"], 1);
}

TEST(RunCommand, EveryAdvertModeStartsTheGame) {
    for (const char* mode : {"always", "never", "fail"}) {
        // A new folder for each mode; a shared one would carry the session count on to 2 and 3.
        ScratchDir dir;
        std::vector<std::string> args = Args(dir, "1709632800");
        args.insert(args.end(), {"--ads", mode});
        const Result r = RunApp(args);
        EXPECT_EQ(r.code, 0) << mode << ": " << r.err;
        EXPECT_EQ(r.report()["saved"]["sessionCount"], 1) << mode;
    }
}

TEST(RunCommand, BadArgumentsPrintTheUsageAndExitWith2) {
    ScratchDir dir;
    const std::string d = dir.Path().string();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--frames", "10"},
        {"--data-dir", d},
        {"--data-dir", d, "--frames"},
        {"--data-dir", d, "--frames", "-1"},
        {"--data-dir", d, "--frames", "ten"},
        {"--data-dir", d, "--frames", "10", "--seed", "4294967296"},
        {"--data-dir", d, "--frames", "10", "--now", "yesterday"},
        {"--data-dir", d, "--frames", "10", "--remote", "=1"},
        {"--data-dir", d, "--frames", "10", "--colour", "red"},
        {"--data-dir", d, "--frames", "10", "--ads", "sometimes"},
        {"--data-dir", d, "--frames", "10", "--ads"},
        {"--data-dir", (dir.Path() / "file").string(), "--frames", "10"},
    };
    // The last case names this path as its data folder, so the file has to exist before the loop
    // runs; the list above holds just the path's text.
    WriteText(dir.Path() / "file", "not a folder");
    for (const auto& args : cases) {
        const Result r = RunApp(args);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: tolvane-sim --data-dir DIR --frames N"), std::string::npos) << r.err;
        // The usage goes to the error stream, so a caller that parses the output never receives it
        // as a report.
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace
