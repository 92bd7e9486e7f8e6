// The key-value settings store (ints, floats, texts) kept as one JSON file in the data directory.
// The game's saved settings go through it; Save is atomic, so a failed write keeps the previous file.
//
// File layout: {"ints":{"key":1},"floats":{"key":0.5},"strings":{"key":"text"}}. A key lives in exactly one
// section (in a hand-edited file that repeats one, strings win over floats over ints). Floats are written in their shortest exact form and read back bit for bit; the non-finite ones
// are written as the texts "nan", "inf" and "-inf" in the floats section.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path file);  // e.g. <dataDir>/settings.json
    const std::filesystem::path& Path() const;

    // Replaces the contents with the file's. Never throws.
    // Missing file: empty store, returns true. Damaged file (not JSON, or not the layout above): moved aside
    // as ".corrupt", empty store, returns false with `error` naming the file and the fault. An unreadable
    // file is left where it is and also returns false. Keys whose stored value is unusable (an int section
    // entry that is not a 32-bit whole number, a text that is not a text...) are dropped; the load still
    // returns true and `error`, if given, lists them.
    bool Load(std::string* error = nullptr);
    bool Save(std::string* error = nullptr);  // atomic; a failure keeps the previous file

    bool HasKey(std::string_view key) const;
    // The value when the key holds that type, else the default (an int key read as a float gives the default).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // Setting a key as another type replaces it.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The whole file text that Save writes.
    std::string Serialize() const;

private:
    using Value = std::variant<int, float, std::string>;
    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace engine
