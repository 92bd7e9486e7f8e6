// The dispatcher: one word picks a command, the rest are that command's own arguments.
#include "apps/sim/SimCommand.h"

#include <ostream>

#include "apps/sim/BalanceCommand.h"
#include "apps/sim/LevelCommand.h"
#include "apps/sim/PlayCommand.h"
#include "apps/sim/PreviewCommand.h"
#include "apps/sim/RunCommand.h"

namespace Tolvane::Sim {

namespace {

// Picks one of five commands from the first word and passes on its output and exit status. The
// four named commands get the arguments without that word; everything else goes whole to
// RunAppCommand, which does its own checking. A new command needs its name in the erase test as
// well as its own dispatch line, or it would receive its name as an argument.
constexpr const char* kOverview =
    "usage: tolvane-sim --data-dir DIR --frames N [--seed S] [--now UNIX_SECONDS] [--remote KEY=VALUE]...\n"
    "                   [--ads always|never|fail] [--content DIR]\n"
    "       tolvane-sim play --levels N [--seed S] [--data-dir DIR] [--content DIR] [--ads always|never|fail]\n"
    "                        [--collect x1|x3] [--upgrade] [--shop] [--report-memory N]\n"
    "       tolvane-sim level --index N [--progression P] [--seed S] [--force] [--boss] [--content DIR]\n"
    "       tolvane-sim preview --index N --svg FILE [--progression P] [--seed S] [--content DIR]\n"
    "       tolvane-sim balance [--levels N] [--seeds S] [--skills casual,perfect] [--jobs J] [--json FILE]\n"
    "                           [--svg FILE] [--content DIR] [--ads always|never|fail] [--max-tries T]\n"
    "\n"
    "  (no command)  run the game headless for N frames, quit, print the saved state\n"
    "  play          let the built-in player play N levels through the screens, one JSON line per level\n"
    "  level         print the level the game would play for saved level index N, as JSON\n"
    "  preview       draw that level's road and everything on it as an SVG map\n"
    "  balance       play many seeds of each skill in parallel and report the difficulty and economy per level\n"
    "Each command's --help shows its own options.\n";

}  // namespace

int RunSimCommand(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
    // Only a lone help flag prints this list. "play --help" goes on to the play command, and
    // "--help" with more words after it gets RunAppCommand's own usage.
    if (args.size() == 1 && (args.front() == "--help" || args.front() == "-h")) {
        out << kOverview;
        return 0;
    }
    // A copy, because the erase below changes what the front of `args` is. With no arguments it is
    // empty, matches no command, and RunAppCommand answers that --data-dir is required.
    const std::string command = args.empty() ? std::string() : args.front();
    if (command == "level" || command == "play" || command == "preview" || command == "balance") args.erase(args.begin());
    if (command == "level") return RunLevelCommand(args, out, err);
    if (command == "play") return RunPlayCommand(args, out, err);
    if (command == "preview") return RunPreviewCommand(args, out, err);
    if (command == "balance") return RunBalanceCommand(args, out, err);
    return RunAppCommand(args, out, err);
}

}  // namespace Tolvane::Sim
