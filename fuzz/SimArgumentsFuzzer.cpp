// Fuzz target fuzz_sim_args: NUL-separated words as tolvane-sim's argument vector, dispatched as main.cpp does
// (a first word "level" or "preview" picks that command, anything else runs the application). Every command
// answers 0, 1 or 2 and never crashes; 2 always comes with the usage text. Words appended after the input keep a
// run harmless: the data folder, the SVG file and the content folder are the fuzzer's own, and a run lasts no
// frame, so only what the input's words make of the parser is tested. An appended word can only take a value's
// place when the input ends in a flag, and that flag's parser then refuses it.
#include <cstdint>
#include <sstream>

#include "apps/sim/LevelCommand.h"
#include "apps/sim/PreviewCommand.h"
#include "apps/sim/RunCommand.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ScratchFolder folder;
    fuzz::QuietLog();
    std::vector<std::string> args = fuzz::SplitArguments(data, size);
    const std::string content = TOLVANE_FUZZ_CONTENT_DIR;
    std::ostringstream out;
    std::ostringstream err;
    int status = 0;
    if (!args.empty() && args.front() == "level") {
        args.erase(args.begin());
        args.insert(args.end(), {"--content", content});
        status = Tolvane::Sim::RunLevelCommand(args, out, err);
    } else if (!args.empty() && args.front() == "preview") {
        args.erase(args.begin());
        args.insert(args.end(), {"--svg", (folder.Path() / "preview.svg").string(), "--content", content});
        status = Tolvane::Sim::RunPreviewCommand(args, out, err);
    } else {
        // No content: the run does not get past the start, and the content's own loaders have their targets.
        args.insert(args.end(), {"--data-dir", (folder.Path() / "data").string(), "--frames", "0", "--content",
                                 (folder.Path() / "no-content").string()});
        status = Tolvane::RunAppCommand(args, out, err);
    }
    fuzz::Check(status == 0 || status == 1 || status == 2, "a command answers 0, 1 or 2");
    if (status == 2) fuzz::Check(err.str().find("usage: tolvane-sim") != std::string::npos, "a wrong argument shows the usage");
    if (status == 0) fuzz::Check(!out.str().empty(), "a command that succeeds prints its result");
    return 0;
}
