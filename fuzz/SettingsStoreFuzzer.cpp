// Fuzz target fuzz_settings_store: the bytes of "settings.json" loaded by the settings store and read into the
// player's settings record, as GameDatas does at start-up. Loading never crashes and never loses a refused
// file's bytes; the settings the game takes are usable (volumes 0 to 1); and what the store saves loads back
// exactly, with nothing dropped.
#include <cmath>
#include <cstdint>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/SettingsStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/PlayerPrefDatas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ScratchFolder folder;
    fuzz::QuietLog();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = folder.Path() / "settings.json";
    const std::filesystem::path aside = engine::CorruptPathFor(file);
    std::filesystem::remove(aside);
    fuzz::WriteBytes(file, input);

    engine::SettingsStore store(file);
    std::string error;
    const bool loaded = store.Load(&error);
    if (!loaded) {
        fuzz::Check(!error.empty(), "a refused file is reported");
        fuzz::Check(fuzz::ReadBytes(aside) == input, "a refused file keeps every byte");
        fuzz::Check(store.Serialize() == engine::SettingsStore(file).Serialize(), "a refused file leaves the store empty");
    }

    const Tolvane::PlayerPrefDatas prefs = Tolvane::PlayerPrefDatas::Load(store);
    for (float volume : {prefs.musicVolume, prefs.sfxVolume})
        fuzz::Check(volume >= 0.0f && volume <= 1.0f, "volumes the game takes lie in 0..1");

    fuzz::Check(store.Save(&error), "the store can be saved");
    engine::SettingsStore again(file);
    error.clear();
    fuzz::Check(again.Load(&error) && error.empty(), "a saved store loads with nothing dropped");
    fuzz::Check(again.Serialize() == store.Serialize(), "a saved store loads back exactly");
    std::filesystem::remove(file);
    return 0;
}
