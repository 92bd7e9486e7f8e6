// Loads the authored GameConfig asset (content/data/game_config.json) field by field: a key the format does
// not know is ignored and a value that breaks its field's rule leaves that field at its constructor default,
// each with a message naming the file, the field and the rule; every other value stands. Only a file that
// cannot be read at all (missing, not JSON, not an object) is refused. Used by the content layer at start-up.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/core/GameConfig.h"
#include "game/core/JsonFieldReader.h"

namespace Tolvane {

// True when the file could be read: `config` then holds its sound values over the constructor defaults,
// validated (missing upgrade rows appended), and `problems` gets one line per field that was ignored or kept
// its default ("<file>: field 'game.sensitivty': is not a known field; ignored"). False when nothing could be
// read: `config` is left untouched and `problems` says why.
bool LoadGameConfig(const std::filesystem::path& file, GameConfig& config, FieldProblems* problems = nullptr);
// The same from text; `fileName` is only used in the messages.
bool ParseGameConfig(std::string_view text, std::string_view fileName, GameConfig& config, FieldProblems* problems = nullptr);

}  // namespace Tolvane
