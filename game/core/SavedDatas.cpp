// SavedDatas to and from the save file's JSON text, with the repairs of values the game cannot use.
#include "game/core/SavedDatas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "engine/platform/JsonNumber.h"

namespace Tolvane {

using nlohmann::json;

// Converts the player's record to ordered JSON and reads it back field by field, so that one bad
// value costs that value and not the whole record. On the way in, ReadSavedDatasJson hands each
// member to a Reader method that knows its kind, which either overwrites the field or leaves or
// replaces it and adds a line to the shared repairs list. UpdateSaveDatas is meant to run after
// reading, because a list read from the file replaces the one in the record. Member names are
// spelled out separately in the writer and the reader and must stay identical, or a field silently
// keeps its default.
nlohmann::ordered_json SavedDatasToJson(const SavedDatas& r) {
    nlohmann::ordered_json j;
    j["lastApplicationLaunchTime"] = r.lastApplicationLaunchTime;
    j["consecutiveDaysLaunches"] = r.consecutiveDaysLaunches;
    j["lastApplicationQuitTime"] = r.lastApplicationQuitTime;
    j["firstApplicationLaunchTime"] = r.firstApplicationLaunchTime;
    j["sessionCount"] = r.sessionCount;
    j["lifetimeCollect"] = r.lifetimeCollect;
    j["ratePromptShown"] = r.ratePromptShown;
    j["softCurrency"] = r.softCurrency;
    j["hardCurrency"] = r.hardCurrency;
    j["upgradesLevels"] = r.upgradesLevels;
    j["xp"] = r.xp;
    j["level"] = r.level;
    j["levelProgression"] = r.levelProgression;
    j["haveCompleteTutorial"] = r.haveCompleteTutorial;
    j["selectedDance"] = r.selectedDance;
    j["unlockedDances"] = r.unlockedDances;
    j["selectedFinisher"] = r.selectedFinisher;
    j["unlockedFinishers"] = r.unlockedFinishers;
    j["selectedAccesory"] = r.selectedAccesory;
    j["unlockedAccessories"] = r.unlockedAccessories;
    // The shortest text that reads back as the same float (0.1, not 0.10000000149011612).
    j["highScore"] = std::isfinite(r.highScore) ? engine::FloatAsJson(r.highScore).get<double>() : 0.0;
    return j;
}

namespace {

// A whole JSON number within [min, max]; anything else is unusable.
template <typename T>
std::optional<T> WholeNumber(const json& v) {
    using L = std::numeric_limits<T>;
    // The JSON parser stores non-negative integers as unsigned, so parsed values normally take
    // this branch. It has to come first, because is_number_integer is true for them as well.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(L::max())) return std::nullopt;
        return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        if (i < static_cast<int64_t>(L::min())) return std::nullopt;
        // A json value built in code can hold a non-negative number as signed, so the upper limit
        // is tested here too. The sign test guards the cast, which would turn a negative number
        // into a huge one.
        if (i >= 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(L::max())) return std::nullopt;
        return static_cast<T>(i);
    }
    // Numbers with a fraction part, even 3.0, end here together with strings, booleans and null.
    return std::nullopt;
}

// Reads single members of one object into fields of the record. It keeps references to the object
// and the repairs list, so both must outlive it.
class Reader {
public:
    Reader(const json& object, std::vector<std::string>& repairs) : m_object(object), m_repairs(repairs) {}

    // The pointer leads into the object itself. Null means the name is absent, which callers
    // accept without a repair; a member holding JSON null is found and then reported as unusable.
    const json* Find(const char* name) const {
        const auto it = m_object.find(name);
        return it == m_object.end() ? nullptr : &*it;
    }
    void Repair(const std::string& what) { m_repairs.push_back(what); }

    // The field is assigned only after a successful conversion, so on failure it still holds what
    // the caller had put there.
    template <typename T>
    void Whole(const char* name, T& out) {
        const json* v = Find(name);
        if (!v) return;
        if (auto value = WholeNumber<T>(*v)) out = *value;
        else Repair(std::string(name) + ": not a usable whole number, kept the default");
    }
    void Bool(const char* name, bool& out) {
        const json* v = Find(name);
        if (!v) return;
        if (v->is_boolean()) out = v->get<bool>();
        else Repair(std::string(name) + ": not true or false, kept the default");
    }
    void Float(const char* name, float& out) {
        const json* v = Find(name);
        if (!v) return;
        // NaN stands in for a value that is not a number, so the one test below covers both cases.
        // It tests the narrowed value: 1e39 is finite as a double but too large for a float, and
        // keeps the default.
        const double d = v->is_number() ? v->get<double>() : std::numeric_limits<double>::quiet_NaN();
        if (std::isfinite(static_cast<float>(d))) out = static_cast<float>(d);
        else Repair(std::string(name) + ": not a usable number, kept the default");
    }
    // A count the game adds to and shows as n + 1: from 0 to kLargestSavedCount.
    void Count(const char* name, int& out) {
        // If the member is missing or unusable, the range tests below run on the value the record
        // already had.
        Whole(name, out);
        if (out < 0) {
            Repair(std::string(name) + ": negative, set to 0");
            out = 0;
        } else if (out > kLargestSavedCount) {
            // For an int this branch is reached by 2147483647 alone, which becomes 2147483646 so
            // that n + 1 still fits. A larger stored number already failed in Whole and kept the
            // default.
            Repair(PastLargest(name, static_cast<uint64_t>(out)));
            out = kLargestSavedCount;
        }
    }
    static std::string PastLargest(const std::string& name, uint64_t value) {
        return name + ": " + std::to_string(value) + " is past the largest the game counts, set to " +
               std::to_string(kLargestSavedCount);
    }
    void Selection(const char* name, int& out, size_t catalogueSize) {
        Whole(name, out);
        // The sign is tested before the cast to size_t. With a catalogue of 5, index 5 becomes 0;
        // with size 0 the upper test is skipped.
        if (out < 0 || (catalogueSize != 0 && static_cast<size_t>(out) >= catalogueSize)) {
            Repair(std::string(name) + ": index " + std::to_string(out) + " is outside its catalogue, set to 0");
            out = 0;
        }
    }
    void Unlocked(const char* name, std::vector<int>& out, size_t catalogueSize) {
        const json* v = Find(name);
        if (!v) return;
        if (!v->is_array()) {
            Repair(std::string(name) + ": not an array, kept the default");
            return;
        }
        // Entries are gathered apart from the field, which is replaced once at the end. With a
        // catalogue of 5, [2, 0, 2, -1, 9] becomes [2, 0] with three entries dropped.
        std::vector<int> list;
        std::set<int> seen;
        size_t dropped = 0;
        for (const json& e : *v) {
            const auto index = WholeNumber<int>(e);
            const bool usable = index && *index >= 0 && (catalogueSize == 0 || static_cast<size_t>(*index) < catalogueSize);
            // The order of the two tests matters: *index may be read only when the entry is
            // usable, and unusable entries must not enter the set.
            if (!usable || !seen.insert(*index).second) {
                ++dropped;
                continue;
            }
            list.push_back(*index);
        }
        if (dropped) Repair(std::string(name) + ": dropped " + std::to_string(dropped) + " unusable or repeated entries");
        out = std::move(list);
    }
    void UpgradeLevels(const char* name, std::vector<uint32_t>& out) {
        const json* v = Find(name);
        if (!v) return;
        if (!v->is_array()) {
            Repair(std::string(name) + ": not an array, kept the default");
            return;
        }
        // Starting from two zeros supplies the padding: [3] gives 3 and 0, and [3, "x", 7] also
        // gives 3 and 0.
        std::vector<uint32_t> levels(2, 0);
        bool repaired = v->size() != 2;
        for (size_t i = 0; i < v->size() && i < 2; ++i) {
            auto level = WholeNumber<uint32_t>((*v)[i]);
            if (!level) {
                repaired = true;
            } else if (*level > static_cast<uint32_t>(kLargestSavedCount)) {
                // An oversized level gets its own message and does not set `repaired`, so the
                // summary below is left for a wrong entry count or an unreadable entry.
                Repair(PastLargest(std::string(name) + "[" + std::to_string(i) + "]", *level));
                levels[i] = static_cast<uint32_t>(kLargestSavedCount);
            } else {
                levels[i] = *level;
            }
        }
        if (repaired)
            Repair(std::string(name) + ": " + std::to_string(v->size()) +
                   " entries, kept the first two usable levels (0 for the rest)");
        out = std::move(levels);
    }

private:
    const json& m_object;
    std::vector<std::string>& m_repairs;
};

}  // namespace

void ReadSavedDatasJson(const json& object, SavedDatas& r, const CatalogueSizes& sizes, std::vector<std::string>& repairs) {
    if (!object.is_object()) {
        repairs.push_back("the record is not a JSON object, kept the defaults");
        return;
    }
    // Repairs are listed in the order of these calls. Selections and lists of the same kind must
    // be given the same catalogue size.
    Reader in(object, repairs);
    in.Whole("lastApplicationLaunchTime", r.lastApplicationLaunchTime);
    in.Whole("consecutiveDaysLaunches", r.consecutiveDaysLaunches);
    in.Whole("lastApplicationQuitTime", r.lastApplicationQuitTime);
    in.Whole("firstApplicationLaunchTime", r.firstApplicationLaunchTime);
    in.Whole("sessionCount", r.sessionCount);
    in.Whole("lifetimeCollect", r.lifetimeCollect);
    in.Whole("ratePromptShown", r.ratePromptShown);
    in.Whole("softCurrency", r.softCurrency);
    in.Whole("hardCurrency", r.hardCurrency);
    in.UpgradeLevels("upgradesLevels", r.upgradesLevels);
    in.Whole("xp", r.xp);
    in.Count("level", r.level);
    in.Count("levelProgression", r.levelProgression);
    in.Bool("haveCompleteTutorial", r.haveCompleteTutorial);
    in.Selection("selectedDance", r.selectedDance, sizes.dances);
    in.Unlocked("unlockedDances", r.unlockedDances, sizes.dances);
    in.Selection("selectedFinisher", r.selectedFinisher, sizes.finishers);
    in.Unlocked("unlockedFinishers", r.unlockedFinishers, sizes.finishers);
    in.Selection("selectedAccesory", r.selectedAccesory, sizes.accessories);
    in.Unlocked("unlockedAccessories", r.unlockedAccessories, sizes.accessories);
    in.Float("highScore", r.highScore);
}

// Adds index 0 at the end where it is missing, so [3, 1] becomes [3, 1, 0]. Running it again
// changes nothing.
void UpdateSaveDatas(SavedDatas& r) {
    if (std::find(r.unlockedDances.begin(), r.unlockedDances.end(), 0) == r.unlockedDances.end())
        r.unlockedDances.push_back(0);
    if (std::find(r.unlockedFinishers.begin(), r.unlockedFinishers.end(), 0) == r.unlockedFinishers.end())
        r.unlockedFinishers.push_back(0);
    // Accessories start empty: none is given for free.
    if (r.upgradesLevels.size() != 2) r.upgradesLevels.resize(2, 0);
}

}  // namespace Tolvane
