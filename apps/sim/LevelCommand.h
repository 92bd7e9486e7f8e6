// `tolvane-sim level`: prints, as one JSON object, the level the game would play for a saved level index,
// with where each of its patterns comes from in the catalogue. main.cpp dispatches to it; tests call it directly.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tolvane::Sim {

// args are the words after "level" (a leading "level" is skipped as well):
//   --index N [--progression P] [--seed S] [--force] [--boss] [--content DIR]
// Returns 0 with the JSON on out; 2 with a usage message on err for a wrong or missing argument; 1 with the
// loader's messages on err when the catalogue under DIR/data is broken. DIR defaults to TOLVANE_CONTENT_DIR.
int RunLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tolvane::Sim
