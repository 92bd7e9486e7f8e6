// What a runner command answered, for the command tests: its exit status and what it wrote on each stream.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace command_test {

struct Result {
    int code;
    std::string out, err;
};

// Calls `command(args, out, err)` and keeps what it printed.
template <class Command>
Result Run(Command command, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = command(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace command_test
