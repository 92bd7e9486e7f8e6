// The settings store: typed values in memory, one JSON file on disk (layout in the header).
#include "engine/platform/SettingsStore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonNumber.h"

namespace engine {
namespace {

using nlohmann::json;

// Keeps one in-memory map from key to typed value and converts it to and from a JSON object with
// one section per type. Load empties the map, then checks the layout before reading any entry, so
// a damaged file contributes nothing. Getters and setters touch only the map; changes reach the
// disk when Save writes the text that Serialize builds.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// The unsigned case comes first because the JSON library also counts unsigned numbers as integers.
// Read as int64_t, 18446744073709551615 would wrap to -1 and pass the range check. A number with a
// fraction part, even 1.0, matches neither branch and is refused.
std::optional<int> ReadInt(const json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    return std::nullopt;
}

// Accepts whole numbers as well, so a hand-written 1 in the floats section loads as 1.0f. The
// three texts are the ones FloatToJson writes; other texts are refused.
std::optional<float> ReadFloat(const json& value) {
    if (value.is_number()) {
        const double v = value.get<double>();
        // A number that would round to infinity (at or past the midpoint above the largest float) is not
        // what was stored, and converting it is undefined.
        if (std::fabs(v) >= 0x1.ffffffp127) return std::nullopt;
        return static_cast<float>(v);
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (text == "inf") return std::numeric_limits<float>::infinity();
        if (text == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

// JSON has no number form for NaN or infinity, and the library would write them as null, which
// ReadFloat refuses, so the value would be lost on the next load.
json FloatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return FloatAsJson(value);
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : m_file(std::move(file)) {}

const std::filesystem::path& SettingsStore::Path() const { return m_file; }

bool SettingsStore::Load(std::string* error) {
    m_values.clear();
    std::error_code ec;
    // The existence test gives false both for a missing file and for a failed check. Only the
    // first, with no error code, means an empty store; on an error the read below still runs, so
    // its message can reach the caller.
    if (!std::filesystem::exists(m_file, ec) && !ec) return true;

    std::string readError;
    const auto text = ReadWholeFile(m_file, &readError);
    if (!text) {
        SetError(error, "settings store " + readError);
        return false;
    }

    std::string fault;
    json root;
    try {
        root = json::parse(*text);
        if (!root.is_object()) fault = "the top level is not an object";
        for (const char* section : {kInts, kFloats, kStrings}) {
            // The first fault found is the one reported. The contains test must precede the
            // indexing, because indexing a non-const object inserts a missing key as null, and
            // that would then count as a damaged section.
            if (fault.empty() && root.contains(section) && !root[section].is_object())
                fault = std::string("\"") + section + "\" is not an object";
        }
    } catch (const std::exception& e) {
        // Parse errors arrive as exceptions; turning them into a fault text lets them share the
        // path for a wrong layout.
        fault = e.what();
    }
    if (!fault.empty()) {
        std::string message = "settings store '" + m_file.string() + "' is damaged (" + fault + ")";
        std::string moveError;
        // Save writes to this same path, so moving the damaged file away first keeps its contents
        // from being replaced by the next save.
        if (MoveAside(m_file, &moveError))
            message += "; moved aside to '" + CorruptPathFor(m_file).string() + "'";
        else
            message += "; " + moveError;
        SetError(error, std::move(message));
        return false;
    }

    std::vector<std::string> dropped;
    // A missing section counts as empty. Each entry is converted on its own, so one unusable value
    // costs only its key.
    auto readSection = [&](const char* section, auto read) {
        if (!root.contains(section)) return;
        for (const auto& [key, value] : root[section].items()) {
            if (auto v = read(value))
                m_values.insert_or_assign(key, Value(std::move(*v)));
            else
                dropped.push_back(std::string(section) + "." + key);
        }
    };
    // The order of these three calls settles repeated keys, since a later insert replaces an
    // earlier one: "a" as 1 in ints and 0.5 in floats ends as 0.5. If the later value is unusable
    // it is dropped and the earlier one stays.
    readSection(kInts, ReadInt);
    readSection(kFloats, ReadFloat);
    readSection(kStrings, [](const json& v) -> std::optional<std::string> {
        if (v.is_string()) return v.get<std::string>();
        return std::nullopt;
    });

    if (!dropped.empty()) {
        std::string message = "settings store '" + m_file.string() + "': dropped unusable values:";
        for (const auto& d : dropped) message += " " + d;
        SetError(error, std::move(message));
    }
    return true;
}

std::string SettingsStore::Serialize() const {
    // The three sections are created up front, so an empty store still writes the full layout.
    json root = {{kInts, json::object()}, {kFloats, json::object()}, {kStrings, json::object()}};
    for (const auto& [key, value] : m_values) {
        if (const int* i = std::get_if<int>(&value))
            root[kInts][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            root[kFloats][key] = FloatToJson(*f);
        else
            root[kStrings][key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 in a text is replaced rather than failing the whole write.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool SettingsStore::Save(std::string* error) {
    std::string writeError;
    if (WriteFileAtomically(m_file, Serialize(), &writeError)) return true;
    SetError(error, "settings store " + writeError);
    return false;
}

bool SettingsStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    // The map's transparent comparison allows lookup by string_view without building a
    // std::string.
    const auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = m_values.find(key);
    if (it != m_values.end()) {
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) { m_values.insert_or_assign(std::string(key), Value(value)); }

void SettingsStore::SetFloat(std::string_view key, float value) {
    m_values.insert_or_assign(std::string(key), Value(value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), Value(std::string(value)));
}

void SettingsStore::DeleteKey(std::string_view key) {
    // Erasing through the iterator avoids building a std::string key; an absent key is left as a
    // no-op.
    const auto it = m_values.find(key);
    if (it != m_values.end()) m_values.erase(it);
}

// Clears memory only; the file keeps its entries until the next Save.
void SettingsStore::DeleteAll() { m_values.clear(); }

}  // namespace engine
