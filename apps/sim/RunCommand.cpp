// RunAppCommand: argument parsing, the headless start-up, the frame loop, the quit and the report.
#include "apps/sim/RunCommand.h"
#include "apps/sim/ParseNumber.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>

#include "content/GameContent.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlatformFrameSystem.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/PlayerPrefDatas.h"
#include "game/core/SaveFileFormat.h"
#include "game/core/SavedDatas.h"

#ifndef TOLVANE_CONTENT_DIR
// Turns a list of arguments into a headless run of a set number of frames and one line of JSON
// about what the run left behind. RunAppCommand fills a RunOptions from the words, builds a fake
// platform from it, registers and loads the scenes, steps the runtime and shuts it down. Only then
// do the two report helpers read the save file and the settings, so they see what the quit wrote.
// Argument and data folder faults return 2 before a runtime exists; problems reported later go to
// `err` and leave the status at 0.
#define TOLVANE_CONTENT_DIR "content"
#endif

namespace Tolvane {

namespace {

constexpr const char* kUsage =
    "usage: tolvane-sim --data-dir DIR --frames N [--seed S] [--now UNIX_SECONDS] [--remote KEY=VALUE]... "
    "[--ads always|never|fail] [--content DIR]\n";

// A shown advert plays for this many frames of 1/60 s, then reports its result: the same run every time.
constexpr int kAdvertFrames = 120;

// An empty optional means the flag was not given. ParseArguments refuses that for dataDir and
// frames, while an empty `now` is handed to the platform as it is.
struct RunOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<int64_t> frames;
    uint32_t seed = 1;
    std::optional<int64_t> now;
    std::map<std::string, std::string> remote;
    engine::AdsMode ads = engine::AdsMode::Always;
    std::filesystem::path content = TOLVANE_CONTENT_DIR;
};

// Looks at every word before any parsing, so a help flag wins over faults elsewhere: "--data-dir
// --help" prints the usage instead of taking "--help" as the folder.
bool AsksForHelp(const std::vector<std::string>& args) {
    return std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) !=
           args.end();
}

// The fault in words, or "" when the arguments are good.
std::string ParseArguments(const std::vector<std::string>& args, RunOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Each flag takes exactly one value, so a last word with nothing after it stops here, even
        // when its name is unknown. The value is taken whatever it looks like: "--seed --frames"
        // fails as a bad seed.
        if (i + 1 >= args.size()) return flag + " needs a value";
        const std::string& value = args[++i];
        if (flag == "--data-dir") {
            if (value.empty()) return "--data-dir needs a folder";
            o.dataDir = value;
        } else if (flag == "--frames") {
            o.frames = Sim::ParseWholeNumber<int64_t>(value);
            if (!o.frames || *o.frames < 0) return "--frames needs a whole number of frames, 0 or more: " + value;
        } else if (flag == "--seed") {
            const auto seed = Sim::ParseWholeNumber<uint32_t>(value);
            if (!seed) return "--seed needs a whole number from 0 to 4294967295: " + value;
            o.seed = *seed;
        } else if (flag == "--now") {
            o.now = Sim::ParseWholeNumber<int64_t>(value);
            if (!o.now || *o.now < 0) return "--now needs UTC seconds since 1970, 0 or more: " + value;
        } else if (flag == "--remote") {
            const size_t eq = value.find('=');
            if (eq == std::string::npos || eq == 0) return "--remote needs KEY=VALUE: " + value;
            // Splits at the first '=' only: "a=b=c" stores "b=c" under "a", and "a=" stores an
            // empty value. A repeated key keeps the last value.
            o.remote[value.substr(0, eq)] = value.substr(eq + 1);
        } else if (flag == "--ads") {
            const auto mode = engine::ParseAdsMode(value);
            if (!mode) return "--ads needs always, never or fail: " + value;
            o.ads = *mode;
        } else if (flag == "--content") {
            if (value.empty()) return "--content needs a folder";
            o.content = value;
        } else {
            return "unknown argument: " + flag;
        }
    }
    // Checked after the loop, so the flags may come in any order.
    if (!o.dataDir) return "--data-dir is required";
    if (!o.frames) return "--frames is required";
    return "";
}

// Gives JSON null both when there is no save and when it can't be read, but only the second writes
// a message to `err`. `error` serves the read and the decode, so the message comes from whichever
// step failed.
nlohmann::ordered_json SavedRecordAsStored(const std::filesystem::path& file, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return nullptr;
    std::string error;
    std::optional<std::string> text;
    if (auto bytes = engine::ReadWholeFile(file, &error)) text = DecodeSaveFile(*bytes, &error);
    if (!text) {
        err << "tolvane-sim: " << file.string() << ": " << error << '\n';
        return nullptr;
    }
    // The false turns exceptions off: bad text comes back as a discarded value, which has to be
    // tested before use.
    auto record = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (record.is_discarded()) {
        err << "tolvane-sim: " << file.string() << ": the text is not valid JSON\n";
        return nullptr;
    }
    return record;
}

nlohmann::ordered_json SettingsKeys(const engine::SettingsStore& store) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (const char* key : {PlayerPrefKey::SoundActive, PlayerPrefKey::VibrationActive, PlayerPrefKey::EnableOENotifications,
                            PlayerPrefKey::FirstTimeOEPopup}) {
        // Keys that were never stored are left out, so a value in the report was really in the
        // store and is not a default from the getter.
        if (store.HasKey(key)) keys[key] = store.GetInt(key);
    }
    for (const char* key : {PlayerPrefKey::SfxVolume, PlayerPrefKey::MusicVolume}) {
        if (store.HasKey(key)) keys[key] = store.GetFloat(key);
    }
    return keys;
}

}  // namespace

int RunAppCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (AsksForHelp(args)) {
        out << kUsage;
        return 0;
    }
    RunOptions options;
    if (const std::string fault = ParseArguments(args, options); !fault.empty()) {
        err << "tolvane-sim: " << fault << '\n' << kUsage;
        return 2;
    }

    std::string error;
    const std::filesystem::path dataDir = engine::ResolveDataDirectory(options.dataDir, &error);
    if (dataDir.empty()) {
        err << "tolvane-sim: " << error << '\n' << kUsage;
        return 2;
    }

    // Set up before the content is loaded, so that the problems found there reach `err` too.
    engine::LogSink log([&err](engine::LogLevel, std::string_view line) { err << line << '\n'; });
    const GameContent content = GameContent::Load(options.content);  // logs each problem it finds

    engine::PlatformOptions platformOptions;
    platformOptions.dataDirectory = dataDir;
    platformOptions.contentDirectory = options.content;
    platformOptions.utcNow = options.now;
    platformOptions.remoteOverrides = options.remote;
    platformOptions.ads = options.ads;
    // Half a frame short, so that the advert ends on frame kAdvertFrames whatever the rounding of the sum.
    platformOptions.advertSeconds = (kAdvertFrames - 0.5) / 60.0;
    platformOptions.report = [&err](const std::string& message) { err << "tolvane-sim: " << message << '\n'; };
    // Declared before the runtime, so the runtime's teardown still finds its platform.
    const std::unique_ptr<engine::PlatformServices> platform = engine::MakeFakePlatform(platformOptions);
    {
        engine::Runtime runtime;
        runtime.SetPlatform(platform.get());
        runtime.AddSystem<engine::PlatformFrameSystem>();
        // Seeded before the scenes are registered and loaded, so random draws made during start-up
        // also follow --seed.
        engine::Random::InitState(options.seed);
        RegisterScenes(runtime, content);
        runtime.LoadScene("InitScene");
        // With --frames 0 the scene is still loaded and shut down, but no frame runs. Otherwise
        // 600 frames are 10 s of game time, unless the game asks to quit earlier.
        for (int64_t frame = 0; frame < *options.frames && !runtime.quitRequested(); ++frame) runtime.Frame(1.0 / 60.0);
        runtime.Shutdown();  // OnApplicationQuit, then teardown: the data is written as on a player's quit
    }

    nlohmann::ordered_json report;
    report["dataDir"] = dataDir.string();
    // This is the count asked for; an early quit does not lower it.
    report["frames"] = *options.frames;
    report["saved"] = SavedRecordAsStored(dataDir / SavedDatas::FILENAME, err);
    report["settings"] = SettingsKeys(*platform->settings);
    out << report.dump() << '\n';
    return 0;
}

}  // namespace Tolvane
