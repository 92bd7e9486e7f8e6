// Fuzz target fuzz_game_config: the text of content/data/game_config.json through the configuration loader.
// It never throws or crashes; a refusal names the file and leaves the configuration untouched; an accepted
// file yields a validated configuration (one upgrade row per kind).
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "game/core/GameConfigLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Tolvane::GameConfig config;
    config.application.version = "untouched";
    std::string error;
    if (Tolvane::ParseGameConfig(text, "game_config.json", config, &error)) {
        fuzz::Check(config.game.upgrades.size() == static_cast<size_t>(Tolvane::kUpgradeTypeCount),
                    "an accepted configuration has one upgrade row per kind");
    } else {
        fuzz::Check(error.rfind("game_config.json: ", 0) == 0, "a refusal names the file");
        fuzz::Check(config.application.version == "untouched", "a refusal leaves the configuration untouched");
    }
    return 0;
}
