// Loads the authored GameConfig asset (content/data/game_config.json). A broken file is refused whole with a
// message naming the file, the field and the rule, and the caller goes on with the constructor defaults.
// Used by the content layer at start-up.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/core/GameConfig.h"

namespace Tolvane {

// On success `config` holds the file's values over the constructor defaults, validated (missing upgrade
// rows appended). On failure `config` is left untouched and `error` says what is wrong.
bool LoadGameConfig(const std::filesystem::path& file, GameConfig& config, std::string* error = nullptr);
// The same from text; `fileName` is only used in the message.
bool ParseGameConfig(std::string_view text, std::string_view fileName, GameConfig& config, std::string* error = nullptr);

}  // namespace Tolvane
