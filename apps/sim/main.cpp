// tolvane-sim: the headless runner. The first word picks the command; without one it runs the application.
#include <iostream>
#include <string>
#include <vector>

#include "apps/sim/LevelCommand.h"
#include "apps/sim/PlayCommand.h"
#include "apps/sim/PreviewCommand.h"
#include "apps/sim/RunCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "level") {
        args.erase(args.begin());
        return Tolvane::Sim::RunLevelCommand(args, std::cout, std::cerr);
    }
    if (!args.empty() && args.front() == "play") {
        args.erase(args.begin());
        return Tolvane::Sim::RunPlayCommand(args, std::cout, std::cerr);
    }
    if (!args.empty() && args.front() == "preview") {
        args.erase(args.begin());
        return Tolvane::Sim::RunPreviewCommand(args, std::cout, std::cerr);
    }
    return Tolvane::RunAppCommand(args, std::cout, std::cerr);
}
