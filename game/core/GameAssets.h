// The shared catalogue the game receives from content: the levels and patterns, the level and element
// object templates, the finisher presets, the unlockable items and the audio mixer. Owned by
// ApplicationManager and handed out as `assets`; the unlockables are read from content/data/unlockables.json.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "game/boss/FinisherPreset.h"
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

    // The level template, instantiated for every level; its root carries the Level component.
    engine::TemplateRef baseLevel;
    // What the obstacle manager places along the road, one template per element type, and the arenas.
    engine::TemplateRef coloredUnitTemplate;
    engine::TemplateRef movingColoredUnitTemplate;
    engine::TemplateRef wallTemplate;
    engine::TemplateRef blockLineTemplate;
    engine::TemplateRef slopeTemplate;
    engine::TemplateRef fireFieldTemplate;
    engine::TemplateRef colorChangeAreaTemplate;
    engine::TemplateRef borderWallTemplate;
    engine::TemplateRef gemTemplate;
    engine::TemplateRef starPickupTemplate;
    engine::TemplateRef sawTrap;
    engine::TemplateRef pendulumTrap;
    engine::TemplateRef rotatingTrap;
    engine::TemplateRef staticTrap;
    engine::TemplateRef brickWallAreaTemplate;
    engine::TemplateRef littleBossZoneTemplate;
    engine::TemplateRef bigBossZoneTemplate;
    // One per finisher item, in the shop's order; entry 5 is the boss's own (at least six).
    std::vector<FinisherPreset> finisherPresets;
    // Sprite names of the flags shown beside the boss's nickname.
    std::vector<std::string> flagsIcons;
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
