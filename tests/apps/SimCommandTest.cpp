// tolvane-sim's dispatcher: every command answers --help with its usage on standard output and status 0, and
// play makes a data folder that does not exist yet, nested, rather than failing every save into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/sim/SimCommand.h"
#include "engine/platform/ScratchDir.h"
#include "tests/apps/CommandResult.h"

namespace {

using platform_test::ScratchDir;

using command_test::Result;

Result Sim(const std::vector<std::string>& args) { return command_test::Run(Tolvane::Sim::RunSimCommand, args); }

TEST(SimCommand, HelpPrintsTheUsageOfTheCommandAskedForAndExitsWith0) {
    struct Case {
        std::vector<std::string> args;
        const char* usage;
    };
    const std::vector<Case> cases = {
        {{"--help"}, "tolvane-sim play --levels N"},
        {{"-h"}, "tolvane-sim preview --index N"},
        {{"--data-dir", "/nonexistent/never-made", "--help"}, "usage: tolvane-sim --data-dir DIR --frames N"},
        {{"play", "--help"}, "usage: tolvane-sim play"},
        {{"play", "--levels", "3", "-h"}, "usage: tolvane-sim play"},
        {{"level", "--help"}, "usage: tolvane-sim level"},
        {{"preview", "--help"}, "usage: tolvane-sim preview"},
    };
    for (const Case& c : cases) {
        const Result r = Sim(c.args);
        EXPECT_EQ(r.code, 0) << ::testing::PrintToString(c.args) << ": " << r.err;
        EXPECT_NE(r.out.find(c.usage), std::string::npos) << ::testing::PrintToString(c.args) << ": " << r.out;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists("/nonexistent/never-made"));
}

TEST(SimCommand, PlayMakesAMissingNestedDataFolderAndSavesIntoIt) {
    ScratchDir scratch;
    const std::filesystem::path nested = scratch.Path() / "a" / "b" / "c";
    const Result r = Sim({"play", "--levels", "1", "--seed", "5", "--data-dir", nested.string(), "--content",
                          std::string(TOLVANE_FIXTURES_DIR) + "/play"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / "product.sav"));
    EXPECT_EQ(r.err.find("write"), std::string::npos) << r.err;

    // A folder that cannot be made is refused up front, with the usage.
    ScratchDir other;
    const std::filesystem::path blocked = other.Path() / "file";
    std::ofstream(blocked) << "not a folder";
    const Result refused = Sim({"play", "--levels", "1", "--data-dir", (blocked / "inside").string()});
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("usage: tolvane-sim play"), std::string::npos) << refused.err;
}

}  // namespace
