// tolvane-sim: the headless runner. The first word picks the command; without one it runs the application.
#include <iostream>
#include <string>
#include <vector>

#include "apps/sim/SimCommand.h"

int main(int argc, char** argv) {
    return Tolvane::Sim::RunSimCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
