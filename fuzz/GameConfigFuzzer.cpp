// Fuzz target fuzz_game_config: the text of content/data/game_config.json through the configuration loader.
// It never throws or crashes; every problem names the file; a refusal leaves the configuration untouched; a
// read file yields a validated configuration (one upgrade row per kind).
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "game/core/GameConfigLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Tolvane::GameConfig config;
    config.application.version = "untouched";
    Tolvane::FieldProblems problems;
    const bool read = Tolvane::ParseGameConfig(text, "game_config.json", config, &problems);
    for (const std::string& problem : problems)
        fuzz::Check(problem.rfind("game_config.json: ", 0) == 0, "every problem names the file");
    if (read) {
        bool oneRowPerKind = true;
        for (int i = 0; i < Tolvane::kUpgradeTypeCount; ++i)
            oneRowPerKind = oneRowPerKind && config.FindUpgrade(static_cast<Tolvane::UpgradeType>(i)) != nullptr;
        fuzz::Check(oneRowPerKind && config.game.upgrades.size() == static_cast<size_t>(Tolvane::kUpgradeTypeCount),
                    "a read configuration has one upgrade row per kind");
    } else {
        fuzz::Check(problems.size() == 1, "a refusal says why");
        fuzz::Check(config.application.version == "untouched", "a refusal leaves the configuration untouched");
    }
    return 0;
}
