// The authored content the game starts with: the configuration asset, the unlockable catalogues, the
// nickname list read from a content folder, the sound bank, and the object templates. A broken file is reported and its
// defaults stand in, so the game always starts. Used by the front ends and the scenes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"

namespace Tolvane {

struct GameContent {
    std::filesystem::path directory;
    GameConfig config;    // constructor defaults (with one upgrade row per kind) when the file is refused
    GameAssets assets;    // empty catalogues when the file is refused; templates always; the mixer is the platform's
    size_t nicknameCount = 0;
    // data/sounds.json: effects and music; never null, empty (a silent game) when the file is refused.
    std::shared_ptr<engine::SoundBank> sounds = std::make_shared<engine::SoundBank>();
    // One clear line per problem: the file, the field and the rule, and what the game does instead. Each is
    // also logged as it is found.
    std::vector<std::string> errors;

    static GameContent Load(const std::filesystem::path& contentDirectory);
};

}  // namespace Tolvane
