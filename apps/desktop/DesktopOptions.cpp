// Command-line parsing for the desktop front end.
#include "apps/desktop/DesktopOptions.h"

#include <charconv>
#include <cmath>

namespace Tolvane::Desktop {

namespace {

// Accepts a value only if it uses up the whole text: "12x", " 12" and "+12" all fail. For uint32_t
// so do "-1" and "4294967296", so callers need no range check of their own for the type's limits.
template <typename T>
std::optional<T> Number(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" for floating-point types, and a NaN would slip
        // through a caller's "less than zero" check.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace

// The defaults quoted in this text are written by hand and have to be kept in step with the
// initialisers in DesktopOptions.
const char* DesktopUsage() {
    return "usage: tolvane [options]\n"
           "  --data-dir DIR           where saves and settings live (default $XDG_DATA_HOME/tolvane)\n"
           "  --seed N                 seed of the random source, 0 to 4294967295 (default 0)\n"
           "  --now SECONDS            the clock's current time, UTC seconds since 1970\n"
           "  --remote KEY=VALUE       a remote configuration value (repeatable)\n"
           "  --ads always|never|fail  how the stand-in adverts behave (default always)\n"
           "  --view-level N           fly along the road of level N (0 is the first level)\n"
           "  --screenshot SECONDS:FILE  save a PNG of the window at that game time (repeatable; the game then\n"
           "                             steps whole 1/60 s frames, however fast the machine draws)\n"
           "  --quit-after SECONDS     quit after that much game time\n"
           "  --width W, --height H    window size in pixels (default 540 x 960)\n"
           "  --autoplay               the built-in player plays the game, its screens included\n"
           "  --help                   show this text\n"
           "controls: the mouse is the finger; arrow keys steer; Escape is the back key\n";
}

// Reads the arguments from left to right and stops at the first wrong one, returning no options at
// all. When a single-valued option is repeated, the last one wins; screenshots are collected in
// the order given.
ParseResult ParseDesktopOptions(const std::vector<std::string>& args) {
    DesktopOptions o;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a wrong argument later in the line is still reported
            // as an error.
            o.help = true;
            continue;
        }
        if (arg == "--autoplay") {
            o.autoplay = true;
            continue;
        }
        // Options that take a value. One added here also needs its own branch below, since the
        // final else treats whatever is left as a window size.
        static const char* kValued[] = {"--data-dir", "--seed", "--now", "--remote", "--view-level",
                                        "--screenshot", "--quit-after", "--width", "--height", "--ads"};
        bool known = false;
        for (const char* k : kValued) known = known || arg == k;
        if (!known) return fail("unknown argument \"" + arg + "\"");
        // Only the presence of a value is checked, not its look: "--data-dir --help" takes
        // "--help" as the folder.
        if (i + 1 >= args.size()) return fail(arg + " needs a value");
        // Moves the loop index onto the value, so the next round starts at the following option.
        const std::string& v = args[++i];
        if (arg == "--data-dir") {
            if (v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (arg == "--seed") {
            const auto n = Number<uint32_t>(v);
            if (!n) return fail("--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"");
            o.seed = *n;
        } else if (arg == "--now") {
            const auto n = Number<int64_t>(v);
            if (!n || *n < 0) return fail("--now needs UTC seconds (a whole number of at least 0), not \"" + v + "\"");
            o.now = *n;
        } else if (arg == "--remote") {
            const size_t eq = v.find('=');
            // The key must not be empty, but the value may be.
            if (eq == std::string::npos || eq == 0) return fail("--remote needs KEY=VALUE, not \"" + v + "\"");
            // Only the first equals sign separates, so "a=b=c" sets a to "b=c". A repeated key
            // replaces the earlier value.
            o.remote[v.substr(0, eq)] = v.substr(eq + 1);
        } else if (arg == "--ads") {
            const auto mode = engine::ParseAdsMode(v);
            if (!mode) return fail("--ads needs always, never or fail, not \"" + v + "\"");
            o.ads = *mode;
        } else if (arg == "--view-level") {
            const auto n = Number<int32_t>(v);
            if (!n || *n < 0) return fail("--view-level needs a whole number of at least 0, not \"" + v + "\"");
            o.viewLevel = *n;
        } else if (arg == "--screenshot") {
            // The first colon ends the time, so the file name may contain more of them.
            const size_t colon = v.find(':');
            const auto seconds = colon == std::string::npos ? std::nullopt : Number<double>(v.substr(0, colon));
            // The order matters: without a colon, `seconds` is empty and the test ends there.
            // Otherwise colon + 1 would wrap round from npos to 0.
            if (!seconds || *seconds < 0.0 || colon + 1 >= v.size())
                return fail("--screenshot needs SECONDS:FILE (e.g. 2:road.png), not \"" + v + "\"");
            o.screenshots.push_back({*seconds, v.substr(colon + 1)});
        } else if (arg == "--quit-after") {
            const auto seconds = Number<double>(v);
            if (!seconds || *seconds < 0.0) return fail("--quit-after needs seconds of at least 0, not \"" + v + "\"");
            o.quitAfter = *seconds;
        } else {
            // Only --width and --height get this far, so they share one range check and the
            // message names whichever was given.
            const auto n = Number<int>(v);
            if (!n || *n < 64 || *n > 8192) return fail(arg + " needs a whole number of pixels from 64 to 8192, not \"" + v + "\"");
            (arg == "--width" ? o.width : o.height) = *n;
        }
    }
    return {o, {}};
}

}  // namespace Tolvane::Desktop
