// tolvane-sim balance: wrong arguments are refused with the usage before anything is played; --help shows
// it; a run whose child fails is named with the child's reason; and a short run on the fixture content (its
// own program's play in child processes) writes a JSON report and a chart that agree with the same seeds'
// play lines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/sim/BalanceCommand.h"
#include "apps/sim/PlayCommand.h"
#include "apps/sim/SimCommand.h"
#include "engine/platform/ScratchDir.h"
#include "tests/apps/CommandResult.h"
#include "tests/apps/SoakChecks.h"

namespace {

using platform_test::ScratchDir;

// The same folder goes to the balance program and, in PlayLines, to the play command, so a
// difference between report and play lines can't come from different content.
const std::string kFixture = std::string(TOLVANE_FIXTURES_DIR) + "/play";

using command_test::Result;

// Calls the command inside the test process, which keeps the two streams apart. The tests use it
// for refusals and help; runs that really play go through RunProgram, so that the program starting
// the children is the simulator itself.
Result Balance(const std::vector<std::string>& args) { return command_test::Run(Tolvane::Sim::RunBalanceCommand, args); }

TEST(BalanceCommand, WrongArgumentsAreRefusedWithTheUsage) {
    // Each row breaks one thing: a missing value, zero or a negative where a count is needed, text
    // for a number, an unknown, empty or repeated skill, a path that can't be written or read, or
    // an option balance doesn't take. The last row is such an option: play accepts --upgrade,
    // balance does not.
    const std::vector<std::vector<std::string>> cases = {
        {"--levels"},
        {"--levels", "0"},
        {"--levels", "ten"},
        {"--seeds", "-1"},
        {"--jobs", "0"},
        {"--max-tries", "0"},
        {"--skills", ""},
        {"--skills", "casual,expert"},
        {"--skills", "casual,,perfect"},
        {"--skills", "casual,casual"},
        {"--ads", "sometimes"},
        {"--json", ""},
        {"--json", "/no/such/folder/report.json"},
        {"--svg", "/"},
        {"--content", ""},
        {"--content", "/no/such/content"},
        {"--frames", "10"},
        {"--upgrade"},
    };
    for (const auto& args : cases) {
        const Result r = Balance(args);
        // Status 2 means the arguments were refused; a run that started and then failed gives 1,
        // as the failing run below checks. The printed arguments tell which row broke.
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("tolvane-sim balance: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: tolvane-sim balance"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(BalanceCommand, HelpShowsTheUsageAndTheDispatcherListsIt) {
    // Help wins even after another valid option, and nothing is played.
    const Result r = Balance({"--levels", "3", "--help"});
    EXPECT_EQ(r.code, 0);
    // rfind with position 0 can only match at the very start, so this is a "starts with" check.
    EXPECT_EQ(r.out.rfind("usage: tolvane-sim balance", 0), 0u) << r.out;
    EXPECT_TRUE(r.err.empty());

    std::ostringstream out, err;
    // The dispatcher strips the command's name and must then print exactly what the direct call
    // printed.
    EXPECT_EQ(Tolvane::Sim::RunSimCommand({"balance", "--help"}, out, err), 0);
    EXPECT_EQ(out.str(), r.out);
    std::ostringstream overview, none;
    EXPECT_EQ(Tolvane::Sim::RunSimCommand({"--help"}, overview, none), 0);
    EXPECT_NE(overview.str().find("tolvane-sim balance [--levels N]"), std::string::npos);
}

// A file that can't be opened reads as an empty string. The tests still fail then, since parsing
// an empty text as JSON throws and an empty chart doesn't start with "<svg".
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the program itself, as a person would; its exit status and everything it printed.
Result RunProgram(const std::string& arguments) {
    // The program's path is quoted here, but the arguments go to the shell as they are, so callers
    // must quote paths themselves. Both streams are joined into one, which is why errors are
    // looked for in `out`.
    const std::string command = std::string("'") + TOLVANE_SIM_BINARY + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, "", "no pipe"};
    std::string printed;
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) printed.append(buffer, n);
    // pclose waits for the program and returns a wait status, not an exit code. A program ended by
    // a signal has no exit code and is reported as -1.
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, printed, ""};
}

TEST(BalanceCommand, ARunThatFailsIsNamedWithItsReasonAndTheReportIsStillWritten) {
    // The content folder exists but is given no content, so it passes the argument check that
    // refuses /no/such/content and the failure happens in the child.
    ScratchDir notContent, dir;
    const auto json = dir.Path() / "report.json";
    const Result r = RunProgram("balance --levels 1 --seeds 2 --skills perfect --content '" + notContent.Path().string() +
                                "' --json '" + json.string() + "'");
    EXPECT_EQ(r.code, 1) << r.out;
    // Both seeds must be named: the first failure may not hide the second.
    for (const std::string seed : {"1", "2"})
        EXPECT_NE(r.out.find("tolvane-sim balance: perfect seed " + seed + ": exited with status 1: tolvane-sim play: the catalogue in"),
                  std::string::npos)
            << r.out;
    const auto report = nlohmann::json::parse(ReadAll(json));
    // This has to stop the test on a mismatch, because indexing a const JSON array past its end is
    // undefined.
    ASSERT_EQ(report["run"]["runs"].size(), 2u);
    EXPECT_EQ(report["run"]["runs"][0]["tries"], 0);
    EXPECT_NE(report["run"]["runs"][0]["failure"].get<std::string>().find("holds no level"), std::string::npos);
}

// The first `tries` lines play prints for one seed's run as balance starts it.
std::vector<nlohmann::json> PlayLines(uint32_t seed, const std::string& skill, int tries) {
    // A fresh data folder for each call, so no saved coins or upgrades carry over from another
    // seed.
    ScratchDir data;
    std::ostringstream out, err;
    // These options must stay equal to the ones balance gives its children; otherwise the two runs
    // of a seed drift apart and the comparison below means nothing.
    const int code = Tolvane::Sim::RunPlayCommand({"--levels", std::to_string(tries), "--seed", std::to_string(seed),
                                                   "--skill", skill, "--upgrade", "--shop", "--ads", "never",
                                                   "--data-dir", data.Path().string(), "--content", kFixture},
                                                  out, err);
    // Not an ASSERT, since those can't be used in a function that returns a value.
    EXPECT_EQ(code, 0) << err.str();
    return soak_checks::ParseLines(out.str());
}

TEST(BalanceCommand, AShortRunWritesAReportAndAChartThatAgreeWithThePlayLines) {
    ScratchDir dir;
    const auto json = dir.Path() / "report.json";
    const auto svg = dir.Path() / "chart.svg";
    const Result r = RunProgram("balance --levels 2 --seeds 2 --jobs 2 --skills perfect --content '" + kFixture +
                                "' --json '" + json.string() + "' --svg '" + svg.string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string& printed = r.out;
    EXPECT_NE(printed.find("perfect, 2 seeds"), std::string::npos) << printed;
    // Bands are labelled from level 1 in tens, so two levels still fall under "1-10".
    EXPECT_NE(printed.find("1-10"), std::string::npos) << printed;

    const auto report = nlohmann::json::parse(ReadAll(json));
    EXPECT_EQ(report["run"]["levels"], 2);
    EXPECT_EQ(report["run"]["seeds"], 2);
    ASSERT_EQ(report["run"]["runs"].size(), 2u);
    const auto& levels = report["skills"]["perfect"]["levels"];
    ASSERT_EQ(levels.size(), 2u) << report.dump(2);

    // The same seeds played directly for as many tries as the report took of each: their last try is the
    // second level's win, and the report's tries, first-try wins and credits are theirs.
    std::vector<int> firstTryWins(2, 0), tries(2, 0);
    // Like the two vectors above, indexed by level and summed over both seeds.
    std::vector<double> credited(2, 0.0);
    for (uint32_t seed = 1; seed <= 2; ++seed) {
        // Runs are listed in seed order from seed 1, which sits at index 0.
        const auto& run = report["run"]["runs"][seed - 1];
        ASSERT_EQ(run["seed"], seed);
        const int taken = run["tries"].get<int>();
        // Two levels need at least two tries, one win each.
        ASSERT_GE(taken, 2);
        ASSERT_LE(taken, 6) << "the fixture's two levels take a few tries";
        const auto lines = PlayLines(seed, "perfect", taken);
        ASSERT_EQ(lines.size(), static_cast<size_t>(taken));
        EXPECT_EQ(lines.back()["level"], 1);
        EXPECT_EQ(lines.back()["result"], "won") << "the run was ended at its second win";
        std::vector<bool> seen(2, false);
        for (const auto& line : lines) {
            const int level = line["level"].get<int>();
            // Guards the indexing of the two-element vectors below.
            ASSERT_LT(level, 2) << line.dump();
            const bool won = line["result"] == "won";
            // A win counts as first-try only if this seed has no earlier line for the level. Lines
            // lost, won on level 0 give two tries and no first-try win.
            if (!seen[level] && won) ++firstTryWins[level];
            seen[level] = true;
            ++tries[level];
            if (won) credited[level] += line["credited"].get<double>();
        }
    }
    for (int level = 0; level < 2; ++level) {
        EXPECT_EQ(levels[level]["level"], level);
        EXPECT_EQ(levels[level]["seeds"], 2);
        EXPECT_EQ(levels[level]["wonFirstTry"], firstTryWins[level]) << level;
        // The mean is over seeds, not tries: one try on seed 1 and three on seed 2 give 4 / 2.0 =
        // 2.0.
        EXPECT_DOUBLE_EQ(levels[level]["meanTries"].get<double>(), tries[level] / 2.0) << level;
        // Only credits of won tries were summed, and the divisor takes one win per seed.
        EXPECT_DOUBLE_EQ(levels[level]["coinsPerWin"].get<double>(), credited[level] / 2.0) << level;
    }

    const std::string chart = ReadAll(svg);
    EXPECT_EQ(chart.rfind("<svg", 0), 0u);
    EXPECT_NE(chart.find("</svg>"), std::string::npos);
    EXPECT_NE(chart.find("perfect (2 seeds)"), std::string::npos);
    EXPECT_NE(chart.find("First-try win rate"), std::string::npos);
    EXPECT_NE(chart.find("log scale"), std::string::npos);
}

}  // namespace
