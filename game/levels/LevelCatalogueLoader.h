// Loads the level catalogue from the content folder at start-up and checks everything the level code relies
// on. Broken content is refused as a whole, with one message per problem naming the file, the entry and the
// rule; nothing is thrown. The files are described in content/data/README.md.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/LevelCatalogue.h"

namespace Tolvane {

struct LevelCatalogueLoad {
    std::optional<LevelCatalogue> catalogue;  // set only when errors is empty
    std::vector<std::string> errors;

    bool ok() const { return catalogue.has_value(); }
};

// Reads every patterns*.json (in name order), then catalogue.json and levels.json, from dir.
LevelCatalogueLoad LoadLevelCatalogue(const std::filesystem::path& dir);

// The rules that tie the catalogue together (list sizes, the start pattern's colour gate, the gate patterns'
// slots, bonus flags); the loader runs them, and code that builds a catalogue in memory can too. Messages name
// catalogue.json for the catalogue's fields and levels.json for the levels.
std::vector<std::string> CheckLevelCatalogue(const LevelCatalogue& catalogue);

}  // namespace Tolvane
