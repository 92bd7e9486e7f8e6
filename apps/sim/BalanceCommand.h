// tolvane-sim balance: plays N levels for S seeds per skill, each seed from a fresh save in its own process
// of this program (`play ... --upgrade --shop`), and reports per level and per band of ten levels: the
// first-try win rate, the tries, the health at the boss against the boss's, the multiplier, the coins per win,
// the balance and the upgrade levels. A table on standard output, and on request a JSON file and an SVG chart.
//   tolvane-sim balance [--levels N] [--seeds S] [--skills casual,perfect] [--jobs J] [--json FILE]
//                       [--svg FILE] [--content DIR] [--ads always|never|fail] [--max-tries T]
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Tolvane::Sim {

// `args` are the arguments after "balance". Returns 0 (the usage on `out` for --help); 1 when a run failed
// or a file could not be written; 2 (usage on `err`) for a wrong argument.
int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tolvane::Sim
