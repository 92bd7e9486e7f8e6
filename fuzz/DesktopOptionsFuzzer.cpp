// Fuzz target fuzz_desktop_args: NUL-separated words as the desktop front end's argument vector, through its
// option parser. It never throws or crashes; a wrong command line names the fault; an accepted one holds only
// values the window and the clock can use.
#include <cmath>
#include <cstdint>

#include "apps/desktop/DesktopOptions.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Tolvane::Desktop::ParseResult result = Tolvane::Desktop::ParseDesktopOptions(fuzz::SplitArguments(data, size));
    if (!result.options) {
        fuzz::Check(!result.error.empty(), "a wrong command line names the fault");
        return 0;
    }
    const Tolvane::Desktop::DesktopOptions& o = *result.options;
    fuzz::Check(o.width >= 64 && o.width <= 8192 && o.height >= 64 && o.height <= 8192, "window size in range");
    fuzz::Check(o.viewLevel >= 0 && (!o.now || *o.now >= 0), "no negative level or clock");
    fuzz::Check(!o.quitAfter || (std::isfinite(*o.quitAfter) && *o.quitAfter >= 0.0), "quit time usable");
    for (const auto& shot : o.screenshots)
        fuzz::Check(std::isfinite(shot.seconds) && shot.seconds >= 0.0 && !shot.file.empty(), "screenshot usable");
    for (const auto& [key, value] : o.remote) fuzz::Check(!key.empty(), "remote keys are named");
    return 0;
}
