// The shared catalogue the game receives from content: the levels and patterns, the unlockable items and the
// audio mixer. Owned by
// ApplicationManager and handed out as `assets`; the unlockables are read from content/data/unlockables.json.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/UnlockableContent.h"
#include "game/levels/LevelCatalogue.h"

namespace engine {
class AudioMixer;
}

namespace Tolvane {

// The level lists, patterns and hand-made levels come from the LevelCatalogue base, so they read as
// `assets.units0Patterns` and the like.
struct GameAssets : LevelCatalogue {
    std::vector<UnlockableContent> unlockableDances;
    std::vector<UnlockableContent> unlockableFinishers;
    std::vector<UnlockableContent> unlockableAccessories;
    // The platform's mixer (it outlives the game); content exposes "Master", "Music" and "Sfx" on it.
    engine::AudioMixer* audioMixer = nullptr;

    const std::vector<UnlockableContent>& Catalogue(UnlockableContentType type) const;
};

// Reads the three catalogues: {"dances": [...], "finishers": [...], "accessories": [...]}, each item
// {"icon": "...", "claimType": "Shop" | "RV" | "Boss", "contentToLoad": "..."}. The first dance and the
// first finisher are given to every player, so they must be Shop items. On failure `assets` is untouched
// and `error` names the file, the field and the rule.
bool LoadUnlockables(const std::filesystem::path& file, GameAssets& assets, std::string* error = nullptr);
bool ParseUnlockables(std::string_view text, std::string_view fileName, GameAssets& assets, std::string* error = nullptr);

}  // namespace Tolvane
