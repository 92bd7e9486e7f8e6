// Where a platform fake sends a one-line report of a problem it tolerated (a damaged file, a file it could
// not open). Front ends pass their log; an empty reporter writes to stderr.
#pragma once

#include <functional>
#include <iostream>
#include <string>

namespace engine {

using ProblemReporter = std::function<void(const std::string& message)>;

inline void ReportProblem(const ProblemReporter& report, const std::string& message) {
    if (report)
        report(message);
    else
        std::cerr << message << '\n';
}

}  // namespace engine
