// RunPlayCommand: arguments, the headless game with the built-in player going through the screens, and one
// JSON line per level played.
#include "apps/sim/PlayCommand.h"
#include "apps/sim/ParseNumber.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "content/GameContent.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AdsMode.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlatformFrameSystem.h"
#include "engine/platform/PlatformServices.h"
#include "game/autoplay/AutoplayPlayer.h"
#include "game/autoplay/LevelOutcome.h"

#ifndef TOLVANE_CONTENT_DIR
#define TOLVANE_CONTENT_DIR "content"
#endif

namespace Tolvane::Sim {

namespace {

constexpr const char* kUsage =
    "usage: tolvane-sim play --levels N [--seed S] [--data-dir DIR] [--content DIR] [--ads always|never|fail]\n"
    "                        [--collect x1|x3] [--upgrade] [--shop] [--skill perfect|good|casual|novice]\n"
    "                        [--report-memory N]\n";
constexpr int64_t kFixedNow = 1709632800;         // the platform clock: no wall clock in a played session
constexpr double kLevelGameSecondsLimit = 900.0;   // far beyond any road, duel and popups: a level that never ends

struct PlayOptions {
    // Stays empty until --levels is read, which is how ParseArguments notices that the required
    // option is absent.
    std::optional<int64_t> levels;
    uint32_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path content = TOLVANE_CONTENT_DIR;
    engine::AdsMode ads = engine::AdsMode::Always;
    Autoplay::ScreenChoices screens;
    Autoplay::Skill skill = Autoplay::Skill::Perfect;
    int64_t reportMemoryEvery = 0;   // 0: never
    bool help = false;
};

// Returns the problem as text, or an empty string when the options can be used. After --help it
// returns at once, so the caller must look at o.help before relying on o.levels.
std::string ParseArguments(const std::vector<std::string>& args, PlayOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--upgrade") {
            o.screens.upgrade = true;
            continue;
        }
        if (flag == "--shop") {
            o.screens.shop = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            return "";
        }
        // Names are checked before values, so an unknown word at the end of the line is reported
        // as unknown and not as lacking a value.
        if (flag != "--levels" && flag != "--seed" && flag != "--data-dir" && flag != "--content" && flag != "--ads" &&
            flag != "--collect" && flag != "--skill" && flag != "--report-memory")
            return "unknown argument: " + flag;
        if (i + 1 >= args.size()) return flag + " needs a value";
        const std::string& value = args[++i];
        if (flag == "--levels") {
            // The minimum of 1 turns 0 into an empty result, just like text that is not a number.
            o.levels = ParseWholeNumber<int64_t>(value, 1);
            if (!o.levels) return "--levels needs a whole number of levels, 1 or more: " + value;
        } else if (flag == "--seed") {
            // No minimum is needed, because from_chars takes no minus sign for an unsigned type.
            const auto seed = ParseWholeNumber<uint32_t>(value);
            if (!seed) return "--seed needs a whole number from 0 to 4294967295: " + value;
            o.seed = *seed;
        } else if (flag == "--ads") {
            const auto mode = engine::ParseAdsMode(value);
            if (!mode) return "--ads needs always, never or fail: " + value;
            o.ads = *mode;
        } else if (flag == "--collect") {
            if (value != "x1" && value != "x3") return "--collect needs x1 or x3: " + value;
            o.screens.collectX3 = value == "x3";
        } else if (flag == "--skill") {
            const auto skill = Autoplay::ParseSkill(value);
            if (!skill) return "--skill needs perfect, good, casual or novice: " + value;
            o.skill = *skill;
        } else if (flag == "--report-memory") {
            const auto every = ParseWholeNumber<int64_t>(value, 1);
            if (!every) return "--report-memory needs a whole number of levels, 1 or more: " + value;
            o.reportMemoryEvery = *every;
        } else if (value.empty()) {
            // Only --data-dir and --content get this far, so one check for an empty value serves
            // both.
            return flag + " needs a folder";
        } else if (flag == "--data-dir") {
            o.dataDir = value;
        } else {
            o.content = value;
        }
    }
    if (!o.levels) return "--levels is required";
    return "";
}

// A fresh folder for a session that names none, removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-play-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer. On failure m_path stays empty, which the caller tests before using the folder.
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program. The test for an empty path skips a folder that was never made.
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Three decimals, with halves going away from zero: 12.34567 becomes 12345.67, then 12346, then
// 12.346.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

// The shortest decimal that reads back as the same single-precision value, so a reader can redo the
// game's float arithmetic with it (the win popup's total is a float product).
double ExactFloat(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // The text is read back as a double, so 0.1f is printed as 0.1, where a plain widening would
    // give 0.10000000149011612. The std::string supplies the terminating null that strtod needs
    // and to_chars does not write.
    return ec == std::errc() ? std::strtod(std::string(text, end).c_str(), nullptr) : static_cast<double>(value);
}

// The process's resident size in kB from /proc/self/status, or none where that is not readable.
std::optional<int64_t> ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            // The line has the form "VmRSS: 12345 kB"; reading an integer stops at the space
            // before the unit.
            int64_t kb = 0;
            if (status >> kb) return kb;
            return std::nullopt;
        }
        // Drops the rest of the line, so that the next word read is again a key.
        status.ignore(4096, '\n');
    }
    return std::nullopt;
}

// The ordered JSON type keeps the keys in the order they are set here. Values that do not apply
// are written as null and not left out, so each line has the same keys, apart from the rssKb added
// by the play loop.
nlohmann::ordered_json AsJson(const Autoplay::LevelOutcome& o) {
    nlohmann::ordered_json line;
    line["level"] = o.index;
    line["name"] = o.name;
    line["bonus"] = o.bonus;
    line["generated"] = o.generated;
    line["result"] = o.won ? "won" : "lost";
    // Both branches are wrapped in the JSON type because the conditional operator needs a common
    // type, which null and a field do not share.
    line["killedBy"] = o.won ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(o.killedBy);
    line["killedIn"] = o.killedIn.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(o.killedIn);
    line["secondChances"] = o.secondChances;
    line["progress"] = Rounded(o.progress);
    line["healthAtBoss"] = o.healthAtBoss ? nlohmann::ordered_json(Rounded(*o.healthAtBoss)) : nlohmann::ordered_json(nullptr);
    line["bossHealth"] = Rounded(o.bossHealth);
    line["bossHealthLeft"] = Rounded(o.bossHealthLeft);
    // Not rounded like its neighbours: three decimals would lose digits needed to repeat the float
    // product.
    line["multiplier"] = o.multiplier ? nlohmann::ordered_json(ExactFloat(*o.multiplier)) : nlohmann::ordered_json(nullptr);
    line["gems"] = o.gems;
    line["gameTime"] = Rounded(o.gameTime);
    line["revives"] = o.revives;
    line["credited"] = o.credited;
    line["spent"] = o.spent;
    line["coins"] = o.coins;
    line["upgrades"] = o.upgrades;
    line["shopLeft"] = o.shopLeft;
    line["itemOffered"] = o.itemOffered;
    line["itemClaimed"] = o.itemClaimed;
    return line;
}

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PlayOptions options;
    if (const std::string fault = ParseArguments(args, options); !fault.empty()) {
        err << "tolvane-sim play: " << fault << '\n' << kUsage;
        return 2;
    }
    if (options.help) {
        out << kUsage;
        return 0;
    }
    // Declared ahead of the platform and the runtime, so it is destroyed after them: the folder is
    // still there when the save is written and goes away on each way out of the function.
    std::optional<TemporaryFolder> scratch;
    if (options.dataDir) {
        // A named folder is made, nested, as the desktop makes its own; one that cannot be is refused up front
        // rather than failing every save of the session.
        std::string error;
        options.dataDir = engine::ResolveDataDirectory(options.dataDir, &error);
        if (options.dataDir->empty()) {
            err << "tolvane-sim play: " << error << '\n' << kUsage;
            return 2;
        }
    } else {
        scratch.emplace();
        if (scratch->path().empty()) {
            err << "tolvane-sim play: no temporary folder for a fresh save; name one with --data-dir\n";
            return 1;
        }
        options.dataDir = scratch->path();
    }

    // Log text goes to the error stream, which keeps it from mixing with the JSON lines on the
    // output.
    engine::LogSink log([&err](engine::LogLevel, std::string_view line) { err << line << '\n'; });
    const GameContent content = GameContent::Load(options.content);
    if (content.assets.levelInfos.empty()) {
        err << "tolvane-sim play: the catalogue in " << options.content.string() << " holds no level to play\n";
        return 1;
    }

    engine::PlatformOptions platformOptions;
    platformOptions.dataDirectory = *options.dataDir;
    platformOptions.contentDirectory = options.content;
    platformOptions.utcNow = kFixedNow;
    platformOptions.ads = options.ads;
    platformOptions.report = [&err](const std::string& message) { err << "tolvane-sim play: " << message << '\n'; };
    // Owned here, while the runtime gets a bare pointer. The inner block ends the runtime's life
    // first, so the pointer does not outlive the platform.
    const std::unique_ptr<engine::PlatformServices> platform = engine::MakeFakePlatform(platformOptions);
    int result = 0;
    {
        engine::Runtime runtime;
        runtime.SetPlatform(platform.get());
        runtime.AddSystem<engine::PlatformFrameSystem>();
        runtime.GetOrAddSystem<engine::InputSystem>();
        engine::Screen::SetSize(1080, 1920);   // a phone's portrait screen, the user interface's reference
        // Seeded before any scene is registered or loaded, so random draws made during loading
        // also follow from the seed.
        engine::Random::InitState(options.seed);
        RegisterScenes(runtime, content);
        runtime.LoadScene("InitScene");

        Autoplay::AutoplaySettings settings;
        settings.screens = options.screens;
        settings.skill = options.skill;
        // The player's skill starts from the same seed as the game, so that one number sets both.
        settings.skillSeed = options.seed;
        Autoplay::AutoplayPlayer player(runtime, settings);
        Autoplay::LevelRecorder recorder(runtime);
        int64_t played = 0;
        double levelStartedAt = 0.0;
        while (played < *options.levels && !runtime.quitRequested()) {
            // The order within a turn matters: the player acts before the frame that is to see its
            // input, and the recorder looks once the frame has run.
            player.Step();
            runtime.Frame(1.0 / 60.0);
            recorder.AfterFrame();
            for (const Autoplay::LevelOutcome& outcome : recorder.TakeFinished()) {
                nlohmann::ordered_json line = AsJson(outcome);
                ++played;
                // Counted after the increment: with a value of 10 the 10th and 20th lines carry
                // the figure. Where the size cannot be read, the key is left out.
                if (options.reportMemoryEvery > 0 && played % options.reportMemoryEvery == 0)
                    if (const auto kb = ResidentKilobytes()) line["rssKb"] = *kb;
                // Flushed line by line, so a reader on a pipe, such as RunSeedJobs, gets each
                // level as it ends and can stop the session early.
                out << line.dump() << '\n' << std::flush;
                // Restarts the time limit for the next level.
                levelStartedAt = runtime.time().time;
            }
            if (player.screens().leaveGamePopupsSeen() > 0) {
                // played counts finished levels, so the one under way is played + 1.
                err << "tolvane-sim play: the leave-game popup opened during level " << played + 1 << " of the session\n";
                result = 1;
                break;
            }
            // Measured in game time, so a slow machine does not trip it. At full game speed, 900
            // seconds are 54,000 frames of 1/60 second.
            if (runtime.time().time - levelStartedAt > kLevelGameSecondsLimit) {
                err << "tolvane-sim play: level " << played + 1 << " of the session did not end within "
                    << kLevelGameSecondsLimit << " game seconds\n";
                result = 1;
                break;
            }
        }
        // The two breaks above lead here as well, so a session that went wrong is also shut down,
        // while player, recorder and platform still exist.
        runtime.Shutdown();   // the save is written as on a player's quit
    }
    return result;
}

}  // namespace Tolvane::Sim
