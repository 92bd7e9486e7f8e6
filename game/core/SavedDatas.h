// The player's saved record (the save file's JSON text) and its conversion to and from JSON, members in
// field order. Owned by GameDatas, which reads and writes the file.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Tolvane {

// The largest `level`, `levelProgression` and upgrade level the game counts. Each is read as an int and
// shown as n + 1, so a stored value past it is held there on load, and every increment stops there.
inline constexpr int kLargestSavedCount = std::numeric_limits<int>::max() - 1;

// n + 1, held at `largest`.
inline int SaturatingIncrement(int n, int largest = kLargestSavedCount) { return n < largest ? n + 1 : n; }

struct SavedDatas {
    static constexpr const char* FILENAME = "product.sav";

    uint32_t lastApplicationLaunchTime = 0;   // UTC seconds
    uint32_t consecutiveDaysLaunches = 0;
    uint32_t lastApplicationQuitTime = 0;     // UTC seconds
    uint32_t firstApplicationLaunchTime = 0;  // UTC seconds; 0 = not yet set
    uint32_t sessionCount = 0;
    uint32_t lifetimeCollect = 0;
    int ratePromptShown = 0;
    uint64_t softCurrency = 0;
    uint64_t hardCurrency = 0;
    std::vector<uint32_t> upgradesLevels{0, 0};  // one entry per UpgradeType
    uint64_t xp = 0;
    int level = 0;
    int levelProgression = 0;
    bool haveCompleteTutorial = false;
    int selectedDance = 0;
    std::vector<int> unlockedDances;
    int selectedFinisher = 0;
    std::vector<int> unlockedFinishers;
    int selectedAccesory = 0;
    std::vector<int> unlockedAccessories;
    float highScore = 0.0f;

    friend bool operator==(const SavedDatas&, const SavedDatas&) = default;
};

// The record as the file's JSON object, every field in order.
nlohmann::ordered_json SavedDatasToJson(const SavedDatas& record);

// Catalogue sizes the selections and unlocked lists are checked against; 0 = unknown, only negatives refused.
struct CatalogueSizes {
    size_t dances = 0;
    size_t finishers = 0;
    size_t accessories = 0;
};

// Overwrites `record`'s fields with the members of `object` (other names are ignored, missing members keep
// their value) and repairs what the game cannot use. Each repair is described in `repairs`.
//   - a member of the wrong JSON type or out of its type's range keeps the record's value;
//   - a negative `level` or `levelProgression` becomes 0, one past kLargestSavedCount becomes that;
//   - `upgradesLevels` keeps its first two entries and is padded with 0 to two; unusable entries read 0,
//     entries past kLargestSavedCount become that;
//   - a selection outside its catalogue (negative, or past the end when the size is known) becomes 0;
//   - unlocked lists drop unusable, negative, out-of-catalogue and repeated entries, keeping the order.
void ReadSavedDatasJson(const nlohmann::json& object, SavedDatas& record, const CatalogueSizes& sizes,
                        std::vector<std::string>& repairs);

// Completes a loaded record: the first dance and the first finisher are always unlocked.
void UpdateSaveDatas(SavedDatas& record);

}  // namespace Tolvane
