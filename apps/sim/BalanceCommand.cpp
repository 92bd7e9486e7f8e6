// RunBalanceCommand: arguments, one child process of this program per skill and seed, the figures, the table
// and the files.
#include "apps/sim/BalanceCommand.h"
#include "apps/sim/BalanceChart.h"
#include "apps/sim/BalanceFigures.h"
#include "apps/sim/BalanceRuns.h"
#include "apps/sim/ParseNumber.h"

#include <sched.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>

#include "engine/platform/AdsMode.h"
#include "engine/platform/AtomicFile.h"

namespace Tolvane::Sim {

namespace {

// Turns a command line into a balance report by playing the game many times and summing the
// outcomes. The arguments are checked in full before anything runs, then become one flat list of
// jobs, skill by skill and seed by seed. RunSeedJobs plays that list, and its results are read
// back by index, so the two vectors must keep the same order. The tries are then regrouped by
// skill into figures, which feed the printed table, the JSON and the chart. The scratch folder has
// to exist before the first job starts and stay until the last one has ended.
constexpr const char* kUsage =
    "usage: tolvane-sim balance [--levels N] [--seeds S] [--skills casual,perfect] [--jobs J] [--json FILE]\n"
    "                           [--svg FILE] [--content DIR] [--ads always|never|fail] [--max-tries T]\n"
    "  plays N levels (200) for seeds 1..S (8) of each skill, each from a fresh save, buying upgrades and shop\n"
    "  unlocks; J runs at once (the cores this process may use); a run stops at a level lost T times (25)\n";
// ParseSkills accepts exactly these names, and an accepted name goes unchanged into the child's
// --skill argument, the save folder's name and the report's keys.
constexpr std::array<const char*, 4> kSkills = {"perfect", "good", "casual", "novice"};

struct BalanceOptions {
    int levels = 200;
    int seeds = 8;
    std::vector<std::string> skills = {"casual", "perfect"};
    // RunBalanceCommand replaces this with the core count before parsing, so 1 is not the default
    // a user sees.
    int jobs = 1;
    int maxTries = 25;
    std::optional<std::filesystem::path> json, svg, content;
    // Kept as text, because after the check it is handed to the child as its own --ads argument.
    std::string ads = "never";
    bool help = false;
};

// The affinity mask comes first because it respects a limit such as taskset, where the count of
// online processors would start more runs than can be served. The call can fail, for example when
// the kernel's mask is larger than cpu_set_t, and then the online count is used, or 1 if that is
// unknown too.
int CoresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

// Returns the fault, or an empty string when the list is good. The defaults are cleared first, so
// the flag replaces them instead of adding to them.
std::string ParseSkills(const std::string& value, std::vector<std::string>& skills) {
    skills.clear();
    size_t start = 0;
    // The test is <= so that an empty last piece is still looked at: "casual," has size 7, the
    // second round starts at 7, and the empty name is refused. For "casual,perfect" the pieces
    // start at 0 and 7, and start then becomes 15, past the size of 14.
    while (start <= value.size()) {
        // Without a further comma find gives npos, the largest size_t, and min turns that into the
        // end of the text.
        const size_t comma = std::min(value.find(',', start), value.size());
        const std::string skill = value.substr(start, comma - start);
        if (std::find(kSkills.begin(), kSkills.end(), skill) == kSkills.end())
            return "--skills takes perfect, good, casual or novice, separated by commas: " + value;
        // A repeated skill would give two jobs the same save folder, and the grouping by name in
        // RunBalanceCommand would count both jobs' tries in both sections.
        if (std::find(skills.begin(), skills.end(), skill) != skills.end()) return "--skills names " + skill + " twice";
        skills.push_back(skill);
        start = comma + 1;
    }
    return "";
}

// A file to write at the end must have its folder now, so that a long run is not lost at its last step.
std::string CheckOutputFile(const std::string& flag, const std::filesystem::path& file) {
    // Passing an error code keeps these queries from throwing; a path that cannot be examined
    // counts as no folder.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return flag + " names a folder, not a file: " + file.string();
    // A bare name such as report.json has an empty parent, meaning the current folder, and needs
    // no check.
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        return flag + " names a file in a folder that does not exist: " + file.string();
    return "";
}

// Stops at the first fault and returns its text; an empty string means success or help. Options
// before the fault are already stored in `o`, so the caller must not use it after a fault. A flag
// given twice keeps its last value.
std::string ParseArguments(const std::vector<std::string>& args, BalanceOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Help ends the parsing at once: later arguments are not looked at, but a fault before it
        // is still reported.
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            return "";
        }
        // Unknown names are refused before a value is asked for, so a mistyped last flag is called
        // unknown rather than short of a value.
        if (flag != "--levels" && flag != "--seeds" && flag != "--skills" && flag != "--jobs" && flag != "--json" &&
            flag != "--svg" && flag != "--content" && flag != "--ads" && flag != "--max-tries")
            return "unknown argument: " + flag;
        if (i + 1 >= args.size()) return flag + " needs a value";
        const std::string& value = args[++i];
        if (flag == "--levels" || flag == "--seeds" || flag == "--jobs" || flag == "--max-tries") {
            const auto number = ParseWholeNumber<int>(value, 1);
            if (!number) return flag + " needs a whole number, 1 or more: " + value;
            (flag == "--levels" ? o.levels : flag == "--seeds" ? o.seeds : flag == "--jobs" ? o.jobs : o.maxTries) = *number;
        } else if (flag == "--skills") {
            if (std::string fault = ParseSkills(value, o.skills); !fault.empty()) return fault;
        } else if (flag == "--ads") {
            if (!engine::ParseAdsMode(value)) return "--ads needs always, never or fail: " + value;
            o.ads = value;
        } else if (value.empty()) {
            return flag + (flag == "--content" ? " needs a folder" : " needs a file");
        } else if (flag == "--content") {
            std::error_code ec;
            if (!std::filesystem::is_directory(value, ec)) return "--content names no folder: " + value;
            o.content = value;
        } else {
            if (std::string fault = CheckOutputFile(flag, value); !fault.empty()) return fault;
            (flag == "--json" ? o.json : o.svg) = value;
        }
    }
    // PlayArguments passes this product to the child as a level count. The defaults give 200 * 25
    // = 5000; the multiplication is done in 64 bits because two large int values would overflow
    // before the comparison.
    if (static_cast<int64_t>(o.levels) * o.maxTries > 100'000'000) return "--levels times --max-tries is too large";
    return "";
}

// A fresh folder for the runs' saves, removed with this object (children ended early leave theirs behind).
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-balance-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so it needs a writable buffer. On
        // failure m_path stays empty, which the caller must test.
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchFolder() {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the folder while the other object still pointed at it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The play command a seed's run is: enough lines for every level to take all its tries; the run is ended
// once it has won its levels.
std::vector<std::string> PlayArguments(const BalanceOptions& o, const std::string& skill, uint32_t seed,
                                       const std::filesystem::path& dataDir) {
    std::vector<std::string> args = {"play",     "--levels", std::to_string(static_cast<int64_t>(o.levels) * o.maxTries),
                                     "--seed",   std::to_string(seed), "--upgrade", "--shop", "--ads", o.ads,
                                     "--data-dir", dataDir.string()};
    if (o.content) {
        args.push_back("--content");
        args.push_back(o.content->string());
    }
    args.push_back("--skill");
    args.push_back(skill);
    return args;
}

// Reports a failure and returns false instead of ending the command, so that the other file is
// still attempted.
bool WriteReportFile(const std::filesystem::path& file, const std::string& text, std::ostream& err) {
    std::string error;
    if (engine::WriteFileAtomically(file, text, &error)) return true;
    err << "tolvane-sim balance: cannot write " << file.string() << ": " << error << '\n';
    return false;
}

}  // namespace

int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BalanceOptions options;
    // Set before parsing so that --jobs can override it.
    options.jobs = CoresAvailable();
    if (const std::string fault = ParseArguments(args, options); !fault.empty()) {
        err << "tolvane-sim balance: " << fault << '\n' << kUsage;
        return 2;
    }
    if (options.help) {
        out << kUsage;
        return 0;
    }
    std::error_code ec;
    // The link names the running executable itself, whatever name or PATH lookup started it, so
    // the children run the same program.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        err << "tolvane-sim balance: cannot find this program to run its seeds: " << ec.message() << '\n';
        return 1;
    }
    // Lives until this function returns, hence past RunSeedJobs, whose children keep their saves
    // inside it.
    const ScratchFolder scratch;
    if (scratch.path().empty()) {
        err << "tolvane-sim balance: no temporary folder for the runs' saves\n";
        return 1;
    }

    std::vector<SeedJob> jobs;
    for (const std::string& skill : options.skills)
        for (int s = 1; s <= options.seeds; ++s) {
            const auto seed = static_cast<uint32_t>(s);
            // Skill and seed together make the name unique, for example casual-3, so no two jobs
            // share a save.
            const std::filesystem::path dataDir = scratch.path() / (skill + "-" + std::to_string(seed));
            jobs.push_back({skill, seed, PlayArguments(options, skill, seed, dataDir)});
        }

    // Progress redraws one line with a carriage return, which would clutter a log. Both tests are
    // needed: isatty looks at the process's standard error, and the buffer comparison makes sure
    // `err` really writes there.
    const bool terminal = err.rdbuf() == std::cerr.rdbuf() && ::isatty(STDERR_FILENO);
    const auto progress = [&](const SeedProgress& p) {
        err << "\rtolvane-sim balance: " << p.finished << " of " << p.total << " runs done, " << p.tries
            << " tries played" << std::flush;
    };
    const std::vector<SeedJobResult> results =
        RunSeedJobs(program, jobs, options.jobs, options.levels, options.maxTries,
                    terminal ? std::function<void(const SeedProgress&)>(progress) : nullptr);
    if (terminal) err << '\n';

    nlohmann::ordered_json run;
    run["levels"] = options.levels;
    run["seeds"] = options.seeds;
    run["skills"] = options.skills;
    run["ads"] = options.ads;
    run["maxTries"] = options.maxTries;
    if (options.content) run["content"] = options.content->string();
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    std::vector<SkillFigures> figures;
    int failures = 0;
    for (const std::string& skill : options.skills) {
        std::vector<SeedRun> seedRuns;
        for (size_t i = 0; i < jobs.size(); ++i) {
            if (jobs[i].skill != skill) continue;
            // Results are matched to jobs by position alone.
            const SeedJobResult& r = results[i];
            nlohmann::ordered_json j;
            j["skill"] = skill;
            j["seed"] = r.run.seed;
            j["tries"] = r.run.tries.size();
            // A level index from 0, unlike the printed messages, and null when the run yielded no
            // try.
            j["lastLevel"] = r.run.tries.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(r.run.tries.back().level);
            j["gaveUp"] = r.run.gaveUp;
            // A failed run keeps its place: the tries it did deliver still enter the figures, and
            // the failure shows in the JSON and the exit code.
            if (!r.failure.empty()) {
                j["failure"] = r.failure;
                err << "tolvane-sim balance: " << skill << " seed " << r.run.seed << ": " << r.failure << '\n';
                ++failures;
            }
            runs.push_back(std::move(j));
            seedRuns.push_back(r.run);
        }
        figures.push_back(ComputeSkillFigures(skill, seedRuns));
    }
    run["runs"] = std::move(runs);

    out << "balance: " << options.levels << " levels x " << options.seeds << " seeds, --ads " << options.ads
        << ", a run stops at a level lost " << options.maxTries << " times\n"
        << FiguresTable(figures);
    for (const SkillFigures& s : figures)
        for (const LevelFigures& f : s.levels)
            if (f.gaveUp > 0)
                out << s.skill << ": " << f.gaveUp << " of " << f.seeds << " seeds stuck at level " << f.level + 1 << " ("
                    << f.name << ")\n";

    bool written = true;
    // &= does not short-circuit, so a failed JSON file does not stop the chart from being written.
    if (options.json) written &= WriteReportFile(*options.json, FiguresAsJson(figures, run).dump(2) + "\n", err);
    if (options.svg) {
        std::string title = "Balance: " + std::to_string(options.levels) + " levels x " + std::to_string(options.seeds) +
                            " seeds, --ads " + options.ads;
        written &= WriteReportFile(*options.svg, BalanceChartSvg(figures, options.levels, title), err);
    }
    // A seed stuck at a level does not by itself make the exit code 1; that takes a reported
    // failure or an unwritten file.
    return failures == 0 && written ? 0 : 1;
}

}  // namespace Tolvane::Sim
