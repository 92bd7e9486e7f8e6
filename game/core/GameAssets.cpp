// Catalogue lookup and the unlockable-items file.
#include "game/core/GameAssets.h"

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "game/core/JsonFieldReader.h"

namespace Tolvane {

// Turns the unlockables JSON into the three item catalogues, and looks up a catalogue or a type's
// name. LoadUnlockables reads the file and passes its text to ParseUnlockables, which runs
// ReadCatalogue once per list and stores the results only when all three have passed. A broken
// rule travels up from ReadCatalogue as an AssetFieldError, and ParseUnlockables turns it into a
// false return and a message.
std::string_view UnlockableContentTypeName(UnlockableContentType type) {
    switch (type) {
        case UnlockableContentType::Danse: return "Danse";
        case UnlockableContentType::Finisher: return "Finisher";
        case UnlockableContentType::Accessory: return "Accessory";
    }
    return "";
}

// Returns the member list itself, so a later successful parse changes what the caller sees. Danse,
// like a value outside the enumeration, ends at the dances.
const std::vector<UnlockableContent>& GameAssets::Catalogue(UnlockableContentType type) const {
    switch (type) {
        case UnlockableContentType::Finisher: return unlockableFinishers;
        case UnlockableContentType::Accessory: return unlockableAccessories;
        case UnlockableContentType::Danse: break;
    }
    return unlockableDances;
}

namespace {

using nlohmann::json;

// Throws at the first broken rule, so the caller gets a complete list or none.
std::vector<UnlockableContent> ReadCatalogue(const json& v, const std::string& path, bool firstMustBeShop) {
    if (!v.is_array() || v.empty()) throw AssetFieldError(path, "must be a non-empty array of items");
    std::vector<UnlockableContent> items;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string itemPath = path + "[" + std::to_string(i) + "]";
        JsonObjectReader r(v[i], itemPath);
        UnlockableContent item;
        if (!r.Member("icon")) throw AssetFieldError(itemPath + ".icon", "is required");
        if (!r.Member("contentToLoad")) throw AssetFieldError(itemPath + ".contentToLoad", "is required");
        r.String("icon", item.icon, false);
        r.String("contentToLoad", item.contentToLoad, false);
        const json* claim = r.Member("claimType");
        // A missing or non-string claimType becomes empty text, which matches no name and is
        // refused like a misspelt one.
        const std::string claimText = claim && claim->is_string() ? claim->get<std::string>() : "";
        if (claimText == "Shop") item.claimType = ClaimType::Shop;
        else if (claimText == "RV") item.claimType = ClaimType::RV;
        else if (claimText == "Boss") item.claimType = ClaimType::Boss;
        else throw AssetFieldError(itemPath + ".claimType", "must be one of \"Shop\", \"RV\", \"Boss\"");
        r.Finish();
        items.push_back(std::move(item));
    }
    // front() is valid here because an empty array was refused at the top.
    if (firstMustBeShop && items.front().claimType != ClaimType::Shop)
        throw AssetFieldError(path + "[0].claimType", "must be \"Shop\": every player owns the first item");
    return items;
}

}  // namespace

bool ParseUnlockables(std::string_view text, std::string_view fileName, GameAssets& assets, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = std::string(fileName) + ": " + why;
        return false;
    };
    // The last argument turns parse exceptions off. The handler below catches AssetFieldError
    // alone, so a parse exception would escape it.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("not valid JSON");
    try {
        JsonObjectReader r(root, "");
        const json* dances = r.Member("dances");
        const json* finishers = r.Member("finishers");
        const json* accessories = r.Member("accessories");
        if (!dances) throw AssetFieldError("dances", "is required");
        if (!finishers) throw AssetFieldError("finishers", "is required");
        if (!accessories) throw AssetFieldError("accessories", "is required");
        auto d = ReadCatalogue(*dances, "dances", true);
        auto f = ReadCatalogue(*finishers, "finishers", true);
        auto a = ReadCatalogue(*accessories, "accessories", false);
        r.Finish();
        // Nothing above writes to `assets`, and moving the vectors cannot throw, so the three
        // lists change together or not at all.
        assets.unlockableDances = std::move(d);
        assets.unlockableFinishers = std::move(f);
        assets.unlockableAccessories = std::move(a);
    } catch (const AssetFieldError& e) {
        return fail(e.what());
    }
    return true;
}

bool LoadUnlockables(const std::filesystem::path& file, GameAssets& assets, std::string* error) {
    std::string readError;
    const auto text = engine::ReadWholeFile(file, &readError);
    if (!text) {
        if (error) *error = readError;
        return false;
    }
    return ParseUnlockables(*text, file.string(), assets, error);
}

}  // namespace Tolvane
