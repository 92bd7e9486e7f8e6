// Reading patterns and levels from the catalogue's JSON files, used by LevelCatalogueLoader. Every problem is
// collected as "<file>: <entry>: <rule>" and reading goes on, so one pass reports everything that is wrong.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/levels/LevelDesign.h"
#include "game/levels/LevelInfo.h"

namespace Tolvane::LevelJson {

using Json = nlohmann::json;

struct Context {
    std::string file;
    std::vector<std::string>* errors;

    void Fail(const std::string& where, const std::string& rule) const;
};

// Quoted names keep the messages readable: patterns[3] "crowd_lanes".
std::string Entry(std::string_view list, size_t index, const Json& object);

bool ExpectObject(const Json& value, const std::string& where, const Context& ctx);
void RejectUnknownKeys(const Json& object, const std::vector<std::string_view>& known, const std::string& where,
                       const Context& ctx);

// Absent keys give nullopt silently; present keys of the wrong type give nullopt and an error.
std::optional<float> ReadFloat(const Json& object, const char* key, const std::string& where, const Context& ctx);
std::optional<int32_t> ReadInt(const Json& object, const char* key, const std::string& where, const Context& ctx);
std::optional<bool> ReadBool(const Json& object, const char* key, const std::string& where, const Context& ctx);
std::optional<std::string> ReadString(const Json& object, const char* key, const std::string& where,
                                      const Context& ctx);
// A list of pattern names; nullopt when absent or not an array of strings.
std::optional<std::vector<std::string>> ReadNames(const Json& object, const char* key, const std::string& where,
                                                  const Context& ctx);

// A pattern, or nullopt when anything in it is wrong (all of it reported).
std::optional<LevelDesign> ParsePattern(const Json& object, const std::string& where, const Context& ctx);

// Pattern names resolve through `resolve`, which returns null for an unknown name. Road-shape and angle lists
// shorter than the pattern list are padded with Straight and 0, as the level asset's own validation does;
// longer ones are refused rather than cut, since cutting would drop authored shapes without a word.
using PatternResolver = std::function<PatternRef(const std::string&)>;
std::optional<LevelInfo> ParseLevel(const Json& object, const std::string& where, const Context& ctx,
                                    const PatternResolver& resolve);

}  // namespace Tolvane::LevelJson
