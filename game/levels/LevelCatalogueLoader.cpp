// Files of the level catalogue: the pattern library, the catalogue's fields by pattern name, and the levels.
#include "game/levels/LevelCatalogueLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

#include "game/levels/LevelJson.h"

namespace Tolvane {

namespace {

using LevelJson::Context;
using LevelJson::Json;

// Reads the content folder in three stages: pattern files fill a library keyed by name, the
// catalogue's fields look their patterns up in it, and the levels are parsed with the same
// look-up. The order matters, because a name resolves only once its pattern is in the library.
// Each stage appends its problems to one shared error list and carries on where it can, so a
// single load reports many mistakes. The rules between fields are checked only when all stages
// came through without an error, and the catalogue is handed out only if that check finds nothing.
constexpr const char* kCatalogueFile = "catalogue.json";
constexpr const char* kLevelsFile = "levels.json";

// An empty result means the reason is already in errors, so callers simply return. The parser
// throws on malformed text, and the catch turns that into a message so the other files are still
// read.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::vector<std::string>& errors) {
    const std::string file = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(file + ": cannot be read from " + path.parent_path().string());
        return std::nullopt;
    }
    try {
        return Json::parse(in);
    } catch (const Json::exception& e) {
        errors.push_back(file + ": not valid JSON: " + e.what());
        return std::nullopt;
    }
}

struct NamedPattern {
    PatternRef pattern;
    std::string origin;  // "<file> <entry>", for duplicate-name messages
};

// Adds one file's patterns to the library shared by all pattern files. A pattern that fails to
// parse or repeats a name is skipped and the rest are still read. The first holder of a name keeps
// it, whichever file it came from.
void LoadPatternFile(const std::filesystem::path& path, std::map<std::string, NamedPattern>& library,
                     std::vector<std::string>& errors) {
    const Context ctx{path.filename().string(), &errors};
    const std::optional<Json> root = ReadJsonFile(path, errors);
    if (!root) return;
    if (!LevelJson::ExpectObject(*root, "top level", ctx)) return;
    LevelJson::RejectUnknownKeys(*root, {"patterns"}, "top level", ctx);
    if (!root->contains("patterns") || !(*root)["patterns"].is_array()) {
        ctx.Fail("patterns", "an array of patterns is required");
        return;
    }
    const Json& patterns = (*root)["patterns"];
    for (size_t i = 0; i < patterns.size(); ++i) {
        const std::string entry = LevelJson::Entry("patterns", i, patterns[i]);
        std::optional<LevelDesign> pattern = LevelJson::ParsePattern(patterns[i], entry, ctx);
        if (!pattern) continue;
        // Copied, because the pattern is moved into the library below while its name is still
        // needed as the key.
        const std::string name = pattern->name;
        if (auto it = library.find(name); it != library.end()) {
            ctx.Fail(entry, "the name is already used by " + it->second.origin);
            continue;
        }
        // The pattern becomes const and shared here, so each list or level that names it refers to
        // the same object. FindPatternSource depends on that, since it matches by address.
        library.emplace(name, NamedPattern{std::make_shared<const LevelDesign>(std::move(*pattern)),
                                           ctx.file + " " + entry});
    }
}

// Fills the fields listed in PatternFields from their names in the JSON. A field added to that
// table is thereby accepted, required and loaded with no change here.
void LoadCatalogueFields(const std::filesystem::path& path, const LevelJson::PatternResolver& resolve,
                         LevelCatalogue& catalogue, std::vector<std::string>& errors) {
    const Context ctx{kCatalogueFile, &errors};
    const std::optional<Json> root = ReadJsonFile(path, errors);
    if (!root) return;
    if (!LevelJson::ExpectObject(*root, "top level", ctx)) return;
    std::vector<std::string_view> known;
    // The views point at the string literals in the static field table, so they stay valid for the
    // call below.
    for (const NamedPatternField& field : PatternFields()) known.push_back(field.name);
    LevelJson::RejectUnknownKeys(*root, known, "top level", ctx);

    for (const NamedPatternField& field : PatternFields()) {
        if (!root->contains(field.name)) {
            ctx.Fail(field.name, field.single ? "a pattern name is required" : "a list of pattern names is required");
            continue;
        }
        if (field.single != nullptr) {
            const Json& v = (*root)[field.name];
            if (!v.is_string()) {
                ctx.Fail(field.name, std::string("must be a pattern name, not ") + v.type_name());
            } else if (PatternRef p = resolve(v.get<std::string>())) {
                catalogue.*field.single = std::move(p);
            } else {
                ctx.Fail(field.name, "unknown pattern \"" + v.get<std::string>() + "\"");
            }
            continue;
        }
        const std::optional<std::vector<std::string>> names = LevelJson::ReadNames(*root, field.name, field.name, ctx);
        if (!names) continue;
        // Unknown names are left out, which shifts later entries: if the second of three is
        // unknown, the third lands at position 1. The message uses the index in the file, and the
        // recorded error keeps such a shortened list from being handed out.
        for (size_t i = 0; i < names->size(); ++i) {
            PatternRef p = resolve((*names)[i]);
            if (!p) {
                ctx.Fail(std::string(field.name) + "[" + std::to_string(i) + "]",
                         "unknown pattern \"" + (*names)[i] + "\"");
                continue;
            }
            (catalogue.*field.list).push_back(std::move(p));
        }
    }
}

// Levels receive the resolver too, so a pattern they refer to by name comes from the same library
// as the catalogue's fields.
void LoadLevels(const std::filesystem::path& path, const LevelJson::PatternResolver& resolve,
                LevelCatalogue& catalogue, std::vector<std::string>& errors) {
    const Context ctx{kLevelsFile, &errors};
    const std::optional<Json> root = ReadJsonFile(path, errors);
    if (!root) return;
    if (!LevelJson::ExpectObject(*root, "top level", ctx)) return;
    LevelJson::RejectUnknownKeys(*root, {"levelInfos", "bossLevelInfos", "debugLevelInfos"}, "top level", ctx);

    // Ties each JSON key to the list it fills, so ordinary and bonus levels share one loop. Their
    // bossLevel flags are compared with the list they sit in later, by CheckLevelCatalogue.
    for (auto [key, list] : {std::pair{"levelInfos", &catalogue.levelInfos},
                             std::pair{"bossLevelInfos", &catalogue.bossLevelInfos}}) {
        if (!root->contains(key) || !(*root)[key].is_array()) {
            ctx.Fail(key, "an array of levels is required");
            continue;
        }
        const Json& levels = (*root)[key];
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string entry = LevelJson::Entry(key, i, levels[i]);
            if (auto level = LevelJson::ParseLevel(levels[i], entry, ctx, resolve)) {
                list->push_back(std::make_shared<const LevelInfo>(std::move(*level)));
            }
        }
    }
    if (!root->contains("debugLevelInfos")) {
        ctx.Fail("debugLevelInfos", "a level is required");
    } else if (auto level = LevelJson::ParseLevel((*root)["debugLevelInfos"], "debugLevelInfos", ctx, resolve)) {
        catalogue.debugLevelInfos = std::make_shared<const LevelInfo>(std::move(*level));
    }
}

// Starts with a space so it can be appended straight to a field name; a null pattern adds nothing.
std::string Quoted(const PatternRef& p) { return p ? " \"" + p->name + "\"" : ""; }

}  // namespace

// Goes through all the rules instead of stopping at the first broken one. It takes nothing for
// granted about the loader: null patterns and levels are reported or stepped over, since a
// catalogue built in memory may hold them.
std::vector<std::string> CheckLevelCatalogue(const LevelCatalogue& catalogue) {
    std::vector<std::string> errors;
    const Context ctx{kCatalogueFile, &errors};
    const Context levelsCtx{kLevelsFile, &errors};

    for (const NamedPatternField& field : PatternFields()) {
        if (field.single != nullptr) {
            if (!(catalogue.*field.single)) ctx.Fail(field.name, "no pattern is set");
            continue;
        }
        const PatternList& list = catalogue.*field.list;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) ctx.Fail(std::string(field.name) + "[" + std::to_string(i) + "]", "no pattern is set");
        }
    }

    if (const PatternRef& start = catalogue.startColorChange) {
        // The size test must come first, as it keeps elements[2] from being read in a pattern with
        // fewer than three elements.
        if (start->elements.size() < 3 || start->elements[2].type != ElementType::ColorChangeArea) {
            ctx.Fail("startColorChange" + Quoted(start),
                     "its third element (index 2) must be the ColorChangeArea that takes the level's start colour");
        }
    }

    // Counts entries only; null ones count too, and are reported by the loop above.
    auto atLeast = [&](const char* name, const PatternList& list, size_t count, const char* why) {
        if (list.size() < count) {
            ctx.Fail(name, "holds " + std::to_string(list.size()) + " patterns; at least " + std::to_string(count) +
                               " are needed " + why);
        }
    };
    atLeast("colorChangePatterns", catalogue.colorChangePatterns, 3, "(one per palette slot 0 to 2)");
    atLeast("wallPatterns", catalogue.wallPatterns, 3, "(the generator draws entries 0 to 2)");
    atLeast("units0Patterns", catalogue.units0Patterns, 1, "(the generator draws from it)");
    atLeast("units1Patterns", catalogue.units1Patterns, 1, "(the generator draws from it)");
    atLeast("units2Patterns", catalogue.units2Patterns, 1, "(the generator draws from it)");
    atLeast("bonusUnitsPatterns", catalogue.bonusUnitsPatterns, 1, "(the generator draws from it)");
    atLeast("trapPatterns", catalogue.trapPatterns, 1, "(the generator draws from it)");
    atLeast("gemsPatterns", catalogue.gemsPatterns, 1, "(the generator draws from it)");

    // Entry k must switch to slot k: the generator picks gates by slot and the level builder reads the slot
    // back from the position.
    const size_t gates = std::min<size_t>(3, catalogue.colorChangePatterns.size());
    // Only the first three entries are tied to a slot. With two entries, both are checked here and
    // the shortage is left to atLeast; a fourth entry may switch to whichever slot it likes.
    for (size_t k = 0; k < gates; ++k) {
        const PatternRef& p = catalogue.colorChangePatterns[k];
        if (!p) continue;
        const std::string entry = "colorChangePatterns[" + std::to_string(k) + "]" + Quoted(p);
        // A pattern may hold several gates, and each must lead to slot k. This flag catches the
        // pattern with none, which the slot test alone would let through.
        bool any = false;
        for (const LevelDesign::Element& e : p->elements) {
            if (e.type != ElementType::ColorChangeArea) continue;
            any = true;
            if (e.colorIndex != static_cast<int32_t>(k)) {
                ctx.Fail(entry, "holds a gate to slot " + std::to_string(e.colorIndex) + "; entry " +
                                    std::to_string(k) + " must switch to slot " + std::to_string(k));
            }
        }
        if (!any) ctx.Fail(entry, "holds no ColorChangeArea");
    }

    // The bonus argument is the value bossLevel must have throughout the list, so one check serves
    // both kinds of level.
    auto checkLevels = [&](const char* key, const std::vector<LevelInfoRef>& levels, bool bonus) {
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelInfoRef& level = levels[i];
            const std::string entry = std::string(key) + "[" + std::to_string(i) + "]";
            if (!level) {
                levelsCtx.Fail(entry, "no level is set");
                continue;
            }
            if (level->bossLevel != bonus) {
                levelsCtx.Fail(entry + " \"" + level->name + "\"",
                         bonus ? "a bonus level must set bossLevel" : "only bonus levels set bossLevel");
            }
        }
    };
    checkLevels("levelInfos", catalogue.levelInfos, false);
    checkLevels("bossLevelInfos", catalogue.bossLevelInfos, true);
    if (!catalogue.debugLevelInfos) levelsCtx.Fail("debugLevelInfos", "no level is set");
    return errors;
}

LevelCatalogueLoad LoadLevelCatalogue(const std::filesystem::path& dir) {
    LevelCatalogueLoad result;
    try {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            result.errors.push_back(dir.string() + ": not a content folder");
            return result;
        }
        std::vector<std::filesystem::path> patternFiles;
        // If the folder can't be opened, the error code form yields an end iterator: the loop is
        // skipped and the empty list is reported below.
        for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
            const std::string name = item.path().filename().string();
            // rfind from position 0 is a prefix test: patterns_walls.json is taken,
            // old_patterns.json is not.
            if (item.is_regular_file(ec) && name.rfind("patterns", 0) == 0 && item.path().extension() == ".json") {
                patternFiles.push_back(item.path());
            }
        }
        // Directory order is unspecified. Sorting makes the outcome repeatable, including which of
        // two patterns with the same name is kept and which is reported.
        std::sort(patternFiles.begin(), patternFiles.end());
        if (patternFiles.empty()) result.errors.push_back(dir.string() + ": no patterns*.json file");

        std::map<std::string, NamedPattern> library;
        for (const auto& path : patternFiles) LoadPatternFile(path, library, result.errors);
        // Holds the library by reference, so it may be used only while the library lives. The
        // patterns themselves outlast it, because the catalogue and levels share their ownership.
        const LevelJson::PatternResolver resolve = [&library](const std::string& name) -> PatternRef {
            const auto it = library.find(name);
            return it == library.end() ? nullptr : it->second.pattern;
        };

        LevelCatalogue catalogue;
        LoadCatalogueFields(dir / kCatalogueFile, resolve, catalogue, result.errors);
        LoadLevels(dir / kLevelsFile, resolve, catalogue, result.errors);
        // Stops before the rule check, where a half-filled catalogue would add follow-on messages,
        // such as a list being too short because one name was misspelt.
        if (!result.errors.empty()) return result;

        result.errors = CheckLevelCatalogue(catalogue);
        if (result.errors.empty()) result.catalogue = std::move(catalogue);
    } catch (const std::exception& e) {
        // Only the file system or memory can get here; the content itself is checked, not trusted.
        result.errors.push_back(dir.string() + ": " + e.what());
        // Keeps the promise that a catalogue is present only when errors is empty.
        result.catalogue.reset();
    }
    return result;
}

}  // namespace Tolvane
