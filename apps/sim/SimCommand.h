// tolvane-sim's dispatcher: the first word picks the command ("play", "level", "preview"); "--help" alone
// lists them all; anything else runs the application. main.cpp and the tests both go through here.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Tolvane::Sim {

// `args` are the arguments after the program name; returns the chosen command's exit status.
int RunSimCommand(std::vector<std::string> args, std::ostream& out, std::ostream& err);

}  // namespace Tolvane::Sim
