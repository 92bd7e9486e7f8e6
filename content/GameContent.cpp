// Reading the content folder (data/game_config.json, data/unlockables.json, the level catalogue in data/,
// data/sounds.json, text/nicknames.txt) and authoring the object templates into the assets.
#include "content/GameContent.h"

#include "content/templates/ContentTemplates.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "game/core/GameConfigLoader.h"
#include "game/core/NicknameGenerator.h"
#include "game/levels/LevelCatalogueLoader.h"

namespace Tolvane {

// Reads each source in turn and carries on after a failure, adding a line to errors that says what
// the game does instead. No failure stops the later sources from being read.
GameContent GameContent::Load(const std::filesystem::path& contentDirectory) {
    GameContent content;
    content.directory = contentDirectory;

    FieldProblems configProblems;
    if (!LoadGameConfig(contentDirectory / "data" / "game_config.json", content.config, &configProblems)) {
        for (const std::string& problem : configProblems)
            content.errors.push_back(problem + " (going on with the built-in configuration defaults)");
        // The whole config is replaced, so nothing that a refused load had already written into it
        // survives.
        content.config = GameConfig{};
        content.config.Validate();
    } else {
        // A load that succeeds can still report problems. They are kept as they are, without the
        // note about defaults, because the loaded values stay in use.
        content.errors.insert(content.errors.end(), configProblems.begin(), configProblems.end());
    }

    std::string error;
    if (!LoadUnlockables(contentDirectory / "data" / "unlockables.json", content.assets, &error))
        content.errors.push_back(error + " (going on with empty shop catalogues)");

    {
        LevelCatalogueLoad levels = LoadLevelCatalogue(contentDirectory / "data");
        if (levels.catalogue) {
            // Assigning through the base class replaces only the catalogue part of the assets and
            // leaves the unlockables loaded above untouched.
            static_cast<LevelCatalogue&>(content.assets) = std::move(*levels.catalogue);
        } else {
            for (const std::string& problem : levels.errors)
                content.errors.push_back(problem + " (the level catalogue is refused; no level can be built)");
        }
    }

    Content::AuthorTemplates(content.assets);

    // The string is shared with the unlockables load, so it is emptied to keep that message out of
    // the nickname line.
    error.clear();
    const std::filesystem::path nicknames = contentDirectory / "text" / "nicknames.txt";
    if (const auto text = engine::ReadWholeFile(nicknames, &error)) {
        // Counted the way the game will split it, so an empty list is caught here.
        content.nicknameCount = NicknameGenerator::Split(*text).size();
        if (content.nicknameCount == 0) content.errors.push_back(nicknames.string() + ": holds no nickname (bosses go unnamed)");
    } else {
        content.errors.push_back(error + " (bosses go unnamed)");
    }
    engine::SoundBankLoad sounds = engine::LoadSoundBank(contentDirectory / "data" / "sounds.json");
    content.sounds = std::move(sounds.bank);
    content.errors.insert(content.errors.end(), sounds.errors.begin(), sounds.errors.end());

    // The one place where problems are logged, so anything added to errors must be added before
    // this loop.
    for (const std::string& problem : content.errors) engine::Debug::LogError("GameContent - " + problem);
    return content;
}

}  // namespace Tolvane
