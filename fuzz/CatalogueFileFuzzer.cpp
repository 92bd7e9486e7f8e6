// Fuzz targets fuzz_levels, fuzz_catalogue and fuzz_patterns: one file of the level catalogue replaced by the
// input, the others the shipped ones, loaded by LoadLevelCatalogue as at start-up. It never throws or crashes;
// a refused catalogue comes with messages, each naming a file; an accepted one passes the catalogue's own rules.
// TOLVANE_FUZZ_FILE names the file the input becomes; for "patterns.json" it is the only pattern file.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "game/levels/LevelCatalogueLoader.h"

#ifndef TOLVANE_FUZZ_FILE
#error "TOLVANE_FUZZ_FILE names the catalogue file the input replaces"
#endif

namespace {

const std::filesystem::path& Folder() {
    static fuzz::ScratchFolder folder;
    static const bool filled = [] {
        const std::filesystem::path shipped = std::filesystem::path(TOLVANE_FUZZ_CONTENT_DIR) / "data";
        const std::string target = TOLVANE_FUZZ_FILE;
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            const bool pattern = name.rfind("patterns", 0) == 0;
            if (entry.path().extension() != ".json" || name == target || (pattern && target == "patterns.json")) continue;
            std::filesystem::copy_file(entry.path(), folder.Path() / name);
        }
        return true;
    }();
    (void)filled;
    return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = Folder();
    fuzz::WriteBytes(folder / TOLVANE_FUZZ_FILE, std::string_view(reinterpret_cast<const char*>(data), size));
    const Tolvane::LevelCatalogueLoad load = Tolvane::LoadLevelCatalogue(folder);
    if (load.ok()) {
        fuzz::Check(load.errors.empty(), "an accepted catalogue has no messages");
        fuzz::Check(Tolvane::CheckLevelCatalogue(*load.catalogue).empty(), "an accepted catalogue keeps its rules");
    } else {
        fuzz::Check(!load.errors.empty(), "a refused catalogue says why");
        for (const std::string& message : load.errors)
            fuzz::Check(message.find(".json") != std::string::npos, "every message names its file");
    }
    return 0;
}
