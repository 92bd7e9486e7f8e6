// Reading of authored JSON assets (the game configuration, the unlockable catalogues): every member is
// checked against its rule and a fault names the field and the rule. A strict reader throws at the first
// fault (the catalogues are refused whole); a lenient one, given a list of problems, writes the fault there,
// leaves that field as it was and reads on (the configuration keeps every value that is sound).
// Used by the asset loaders in this folder.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace Tolvane {

// Thrown by the readers; `field` is the dotted path ("game.upgrades[1].baseCost").
struct AssetFieldError : std::runtime_error {
    AssetFieldError(std::string field, std::string rule)
        : std::runtime_error("field '" + field + "': " + rule), field(std::move(field)), rule(std::move(rule)) {}
    std::string field;
    std::string rule;
};

// One line per refused field: "field 'game.sensitivty': is not a known field; ignored".
using FieldProblems = std::vector<std::string>;

class JsonObjectReader {
public:
    // `path` is the object's own field path ("" for the file's root). With `problems` the reader is lenient,
    // and a value that is not an object is reported there and reads as an empty object.
    JsonObjectReader(const nlohmann::json& object, std::string path, FieldProblems* problems = nullptr);

    // Each reader leaves `out` as it is when the member is absent.
    void Bool(std::string_view name, bool& out);
    void Int(std::string_view name, int& out, int64_t min = INT32_MIN, int64_t max = INT32_MAX);
    void UInt32(std::string_view name, uint32_t& out, uint32_t min = 0);
    void Float(std::string_view name, float& out, float min, float max);
    void String(std::string_view name, std::string& out, bool allowEmpty = true);
    void Color(std::string_view name, engine::Color& out);

    // The member itself (marked as known), or nullptr when absent.
    const nlohmann::json* Member(std::string_view name);
    std::string PathOf(std::string_view name) const;
    // Refuses members no reader asked for: in an authored file they are typing errors.
    void Finish() const;
    // A fault of `field`: thrown by a strict reader; a lenient one records it with `outcome` (what the
    // loader does instead) and returns.
    void Refuse(const std::string& field, const std::string& rule, std::string_view outcome = "it keeps its default") const;

    // Throws AssetFieldError; `out` changes only when the whole colour is sound.
    static void ReadColor(const nlohmann::json& value, const std::string& path, engine::Color& out);

private:
    const nlohmann::json& m_object;
    std::string m_path;
    FieldProblems* m_problems;
    bool m_isObject;
    std::set<std::string, std::less<>> m_known;
};

}  // namespace Tolvane
