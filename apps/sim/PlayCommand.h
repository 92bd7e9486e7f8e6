// tolvane-sim play: the built-in player plays levels headless from the saved level on, one JSON line per
// level as it ends, with fixed 1/60 s frames, no wall clock and the seeded random source, so a seed
// repeats a session exactly.
//   tolvane-sim play --levels N [--seed S] [--data-dir DIR] [--content DIR]
// Without --data-dir it plays on a fresh save in a temporary folder, removed afterwards.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Tolvane::Sim {

// `args` are the arguments after "play". Returns 0; 1 when the content has no level or a level never ends;
// 2 (usage on `err`) for a wrong argument.
int RunPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tolvane::Sim
