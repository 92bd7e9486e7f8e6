// The level command: argument parsing, the level choice, and the JSON description of the chosen level.
#include "apps/sim/LevelCommand.h"
#include "apps/sim/ParseNumber.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/levels/LevelEnumNames.h"
#include "game/levels/LevelGenerator.h"
#include "game/levels/LevelSelector.h"

#ifndef TOLVANE_CONTENT_DIR
// Works out which level a saved index leads to and prints it as one JSON object. RunLevelCommand
// reads the options, loads the catalogue, asks ResolveLevelSlot for a list and position, then
// takes the level from that list or has it generated. Alongside the level it gathers one
// PatternSource per pattern, which DescribeLevel pairs with the patterns by position. The JSON is
// written in one go at the end, so a refused argument or a broken catalogue leaves nothing on the
// output stream.
#define TOLVANE_CONTENT_DIR "content"
#endif

namespace Tolvane::Sim {

namespace {

using Json = nlohmann::ordered_json;

// The default folder is joined in by literal concatenation, so TOLVANE_CONTENT_DIR must be defined
// as a string literal.
constexpr const char* kUsage =
    "usage: tolvane-sim level --index N [--progression P] [--seed S] [--force] [--boss] [--content DIR]\n"
    "  --index N        saved level index (0 is the first level)\n"
    "  --progression P  saved index of the next hand-made level (default 0)\n"
    "  --seed S         seed of the random source, 0 to 4294967295 (default 0)\n"
    "  --force          play entry N of levelInfos, or of bossLevelInfos with --boss\n"
    "  --content DIR    content folder holding data/ (default " TOLVANE_CONTENT_DIR ")\n";

struct Options {
    int32_t index = -1;
    int32_t progression = 0;
    uint32_t seed = 0;
    bool force = false;
    bool boss = false;
    std::filesystem::path content = TOLVANE_CONTENT_DIR;
};

// Returns the exit status for a wrong command line, so that callers can report and leave in one
// statement.
int Usage(std::ostream& err, const std::string& problem) {
    err << "tolvane-sim level: " << problem << "\n" << kUsage;
    return 2;
}

Json DescribePattern(const PatternRef& pattern, const PatternSource& source) {
    Json p;
    p["name"] = pattern->name;
    p["list"] = source.list;
    p["index"] = source.index;
    // The key is spelled like the field it copies; readers of the JSON have to use the same
    // spelling.
    p["lenght"] = pattern->lenght;
    p["haveLongSpace"] = pattern->haveLongSpace;
    // Only the number of elements is given, not the elements themselves.
    p["elements"] = pattern->elements.size();
    return p;
}

// sources must hold at least as many entries as level.patterns, in the same order, because they
// are read by the same index without a check.
Json DescribeLevel(const LevelInfo& level, const std::vector<PatternSource>& sources) {
    Json j;
    j["name"] = level.name;
    j["bossLevel"] = level.bossLevel;
    j["startColorIndex"] = level.startColorIndex;
    Json palette = Json::array();
    for (ColorPreset preset : level.colorPalette) palette.push_back(ToString(preset));
    j["colorPalette"] = palette;
    Json patterns = Json::array();
    for (size_t i = 0; i < level.patterns.size(); ++i) {
        patterns.push_back(DescribePattern(level.patterns[i], sources[i]));
    }
    j["patterns"] = patterns;
    Json shapes = Json::array();
    for (RoadShape shape : level.roadShapes) shapes.push_back(ToString(shape));
    j["roadShapes"] = shapes;
    j["roadShapeAngles"] = level.roadShapeAngles;
    j["fireFieldDamage"] = level.fireFieldDamage;
    j["forceBossHealth"] = level.forceBossHealth;
    j["bossHealth"] = level.bossHealth;
    j["bossAttackSpeed"] = level.bossAttackSpeed;
    return j;
}

const char* OriginName(LevelOrigin origin) {
    switch (origin) {
        case LevelOrigin::LevelInfos: return "levelInfos";
        case LevelOrigin::BossLevelInfos: return "bossLevelInfos";
        case LevelOrigin::DebugLevel: return "debugLevelInfos";
        case LevelOrigin::Generated: return "generated";
    }
    // Reached only by a value outside the listed enumerators. With no default label, a compiler
    // can warn when a new origin lacks its case.
    return "?";
}

}  // namespace

int RunLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    bool haveIndex = false;
    size_t i = (!args.empty() && args[0] == "level") ? 1 : 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--index" || arg == "--progression" || arg == "--seed" || arg == "--content";
        if (arg == "--force") {
            options.force = true;
            continue;
        }
        if (arg == "--boss") {
            options.boss = true;
            continue;
        }
        // Help takes effect as soon as it is reached: later arguments are not looked at and
        // --index is not demanded. A wrong argument before it still ends with status 2.
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
        if (!takesValue) return Usage(err, "unknown argument \"" + arg + "\"");
        if (i + 1 >= args.size()) return Usage(err, arg + " needs a value");
        // Moves past the value as well, so the loop does not read it as an option of its own.
        const std::string& value = args[++i];
        if (arg == "--index") {
            const auto n = ParseWholeNumber<int32_t>(value, 0);
            if (!n) return Usage(err, "--index needs a whole number of at least 0, not \"" + value + "\"");
            options.index = *n;
            haveIndex = true;
        } else if (arg == "--progression") {
            const auto n = ParseWholeNumber<int32_t>(value, 0);
            if (!n) return Usage(err, "--progression needs a whole number of at least 0, not \"" + value + "\"");
            options.progression = *n;
        } else if (arg == "--seed") {
            // The unsigned type sets the range: from_chars accepts no minus sign for it, and
            // 4294967296 is out of range, so both come back as nothing.
            const auto n = ParseWholeNumber<uint32_t>(value, 0);
            if (!n) return Usage(err, "--seed needs a whole number from 0 to 4294967295, not \"" + value + "\"");
            options.seed = *n;
        } else {
            options.content = value;
        }
    }
    if (!haveIndex) return Usage(err, "--index is required");

    const LevelCatalogueLoad load = LoadLevelCatalogue(options.content / "data");
    if (!load.ok()) {
        err << "tolvane-sim level: the level catalogue in " << (options.content / "data").string()
            << " is broken:\n";
        for (const std::string& message : load.errors) err << "  " << message << "\n";
        return 1;
    }
    // A reference into load, which must therefore stay alive for as long as the catalogue is used.
    const LevelCatalogue& catalogue = *load.catalogue;

    // The configuration forces the debug level mode off at start-up, so the runner plays what players get.
    const LevelSlot slot =
        ResolveLevelSlot(catalogue, options.index, options.progression, false, options.force, options.boss);
    // A forced index has to be checked before it is used to subscript a list below. With 40 levels
    // in the list, 39 is the last one accepted and 40 is refused. The cast to size_t loses
    // nothing, as parsing has already ruled out negative numbers.
    if (options.force) {
        const size_t count = options.boss ? catalogue.bossLevelInfos.size() : catalogue.levelInfos.size();
        if (static_cast<size_t>(options.index) >= count) {
            return Usage(err, std::string("--force --index ") + std::to_string(options.index) + ": " +
                                  OriginName(slot.origin) + " holds " + std::to_string(count) + " levels");
        }
    }

    // Has to come before the switch, so that whatever the generator draws from this random source
    // starts from the given seed.
    engine::Random::InitState(options.seed);
    std::shared_ptr<const LevelInfo> level;
    std::vector<PatternSource> sources;
    switch (slot.origin) {
        case LevelOrigin::Generated:
            // A generated level gets its pattern sources from this call, since the search further
            // down is skipped for it.
            level = BuildRandomLevel(catalogue, slot.bonus, &sources, options.index);
            break;
        case LevelOrigin::LevelInfos: level = catalogue.levelInfos[static_cast<size_t>(slot.index)]; break;
        case LevelOrigin::BossLevelInfos: level = catalogue.bossLevelInfos[static_cast<size_t>(slot.index)]; break;
        case LevelOrigin::DebugLevel: level = catalogue.debugLevelInfos; break;
    }
    if (slot.origin != LevelOrigin::Generated) {
        // A pattern that no catalogue field holds belongs to the level alone: it is named by the level's own
        // `patterns` list and its position there.
        for (size_t p = 0; p < level->patterns.size(); ++p) {
            // The fallback keeps sources as long as the pattern list. If the third pattern is
            // found in no catalogue field, it is recorded as list "patterns", index 2.
            sources.push_back(FindPatternSource(catalogue, level->patterns[p].get())
                                  .value_or(PatternSource{"patterns", static_cast<int32_t>(p)}));
        }
    }

    Json result;
    result["index"] = options.index;
    result["progression"] = options.progression;
    result["seed"] = options.seed;
    result["force"] = options.force;
    result["boss"] = options.boss;
    // Depends on the index alone, so it is reported for forced levels too, whatever list the level
    // came from.
    result["bonusSlot"] = IsBonusSlot(options.index);
    Json source;
    source["list"] = OriginName(slot.origin);
    // A generated level has no position in a list and reports its bonus flag instead; the debug
    // level gets neither key.
    if (slot.origin == LevelOrigin::Generated) source["bonus"] = slot.bonus;
    else if (slot.origin != LevelOrigin::DebugLevel) source["index"] = slot.index;
    result["source"] = source;
    result["level"] = DescribeLevel(*level, sources);
    out << result.dump(2) << "\n";
    return 0;
}

}  // namespace Tolvane::Sim
