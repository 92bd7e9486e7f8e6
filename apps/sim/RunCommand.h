// The headless runner's main mode: start the game on the local platform fakes, run a number of frames of
// 1/60 s with no wall clock, quit the way a player's quit does, and print the saved state as one JSON line.
//   tolvane-sim --data-dir DIR --frames N [--seed S] [--now UNIX_SECONDS] [--remote KEY=VALUE]...
//               [--ads always|never|fail] [--content DIR]
// --ads chooses the fake advert kit's behaviour (default always); a shown advert ends after 120 frames.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Tolvane {

// `args` are the arguments after the program name. Returns 0 (the usage on `out` for --help), or 2 (usage on
// `err`) for a wrong argument.
int RunAppCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tolvane
