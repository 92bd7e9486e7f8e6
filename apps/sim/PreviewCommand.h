// `tolvane-sim preview`: draws a top-down SVG map of the level the game would play for a saved level index,
// built by the game's own road-laying rule, so content designers can check a level without playing it.
// main.cpp dispatches to it; tests call it directly.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tolvane::Sim {

// args are the words after "preview" (a leading "preview" is skipped as well):
//   --index N --svg FILE [--progression P] [--seed S] [--content DIR]
// The level is chosen as the game chooses it (LevelSelector, the random source seeded with S) and its road
// laid by BuildLevelRoad. Returns 0 with one summary line on out once FILE is written (atomically); 2 with
// a usage message on err for a wrong or missing argument; 1 on err when the catalogue under DIR/data is
// broken, the level cannot be laid, or FILE cannot be written (an existing FILE is then left as it was).
int RunPreviewCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tolvane::Sim
