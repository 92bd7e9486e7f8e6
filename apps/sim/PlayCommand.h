// tolvane-sim play: the built-in player plays levels headless from the saved level on, through the home
// screen and the result popups, one JSON line per level once its result popup has credited the coins and
// the next run is being loaded; fixed 1/60 s frames, no wall clock and the seeded random source, so a seed
// repeats a session exactly.
//   tolvane-sim play --levels N [--seed S] [--data-dir DIR] [--content DIR] [--ads always|never|fail]
//                    [--collect x1|x3] [--upgrade] [--shop] [--skill perfect|good|casual|novice]
//                    [--report-memory N]
// Without --data-dir it plays on a fresh save in a temporary folder, removed afterwards; a named folder that
// does not exist yet is made, nested. The save is written on the way out, as on a player's quit.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Tolvane::Sim {

// `args` are the arguments after "play". Returns 0 (the usage on `out` for --help); 1 when the content has no
// level, a level never ends or the leave-game popup showed up; 2 (usage on `err`) for a wrong argument.
int RunPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tolvane::Sim
