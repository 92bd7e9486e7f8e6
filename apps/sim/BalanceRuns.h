// The balance report's seed runs: each is a child process of the runner's own program playing from a fresh
// save (the game's class-level state allows one game per process), up to `jobs` at once. A child is started
// from an argument vector, never through a shell; its standard output is read line by line, and it is ended
// (by its own process id) once its run has played enough.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/sim/BalanceFigures.h"

namespace Tolvane::Sim {

struct SeedJob {
    std::string skill;
    uint32_t seed = 0;
    std::vector<std::string> args;   // the program's arguments after its name
};

struct SeedJobResult {
    SeedRun run;
    std::string failure;   // empty when the run played what it was asked
};

struct SeedProgress {
    size_t finished = 0, total = 0;   // jobs
    size_t tries = 0;                 // lines read so far, all jobs
};

// Runs every job, `jobs` at a time; `levels` and `maxTries` say when a run has played enough (RunStopRule).
// Results are in the jobs' order. `onProgress`, when given, is called after every line read.
std::vector<SeedJobResult> RunSeedJobs(const std::filesystem::path& program, const std::vector<SeedJob>& jobs,
                                       int parallel, int levels, int maxTries,
                                       const std::function<void(const SeedProgress&)>& onProgress = {});

}  // namespace Tolvane::Sim
