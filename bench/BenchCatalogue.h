// The shipped level catalogue, loaded once for the benchmarks that need it (null, with the loader's
// messages on standard error, when it does not load).
#pragma once

#include <cstdio>
#include <filesystem>

#include "game/levels/LevelCatalogueLoader.h"

inline const Tolvane::LevelCatalogue* ShippedCatalogue() {
    static const Tolvane::LevelCatalogueLoad load =
        Tolvane::LoadLevelCatalogue(std::filesystem::path(TOLVANE_CONTENT_DIR) / "data");
    if (!load.ok()) {
        for (const auto& e : load.errors) std::fprintf(stderr, "%s\n", e.c_str());
        return nullptr;
    }
    return &*load.catalogue;
}
