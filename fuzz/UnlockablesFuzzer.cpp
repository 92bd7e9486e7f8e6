// Fuzz target fuzz_unlockables: the text of content/data/unlockables.json through the shop catalogue loader.
// It never throws or crashes; a refusal names the file and leaves the catalogues untouched; an accepted file
// gives the free first dance and finisher as Shop items.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "game/core/GameAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Tolvane::GameAssets assets;
    assets.unlockableAccessories = {{"untouched", Tolvane::ClaimType::RV, "untouched"}};
    std::string error;
    if (Tolvane::ParseUnlockables(text, "unlockables.json", assets, &error)) {
        for (const auto* list : {&assets.unlockableDances, &assets.unlockableFinishers}) {
            fuzz::Check(!list->empty() && list->front().claimType == Tolvane::ClaimType::Shop,
                        "the free first dance and finisher are Shop items");
        }
    } else {
        fuzz::Check(error.rfind("unlockables.json: ", 0) == 0, "a refusal names the file");
        fuzz::Check(assets.unlockableAccessories.size() == 1 && assets.unlockableAccessories[0].icon == "untouched",
                    "a refusal leaves the catalogues untouched");
    }
    return 0;
}
