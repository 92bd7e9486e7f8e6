// Fuzz target fuzz_save_file: the bytes of "product.sav" loaded through GameDatas::LoadDatas, the game's own
// start-up path. Whatever the bytes, loading never crashes; a refused file is moved aside byte for byte, and an
// accepted one is rewritten at once as a complete file that reads back as the same record with nothing to repair.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformServices.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/GameDatas.h"
#include "game/core/SaveFileFormat.h"
#include "game/core/SavedDatas.h"

namespace {

// Runs the inputs through one process-wide fake platform and runtime, with a new GameDatas per
// input. The bytes are written to the save path and loaded, and the record is checked against
// rules that hold for any input. The presence of the set-aside file then decides which checks
// follow: bytes kept and defaults loaded, or a rewritten save that decodes to the same record.
// Members are destroyed in reverse order, so the runtime goes before the platform it was given,
// and the folder goes last.
struct Game {
    fuzz::ScratchFolder folder;
    std::unique_ptr<engine::PlatformServices> platform;
    std::unique_ptr<engine::Runtime> runtime;

    Game() {
        fuzz::QuietLog();
        engine::PlatformOptions options;
        options.dataDirectory = folder.Path();
        options.contentDirectory = folder.Path() / "content";
        options.utcNow = 1709632800;
        options.report = [](const std::string&) {};
        platform = engine::MakeFakePlatform(options);
        runtime = std::make_unique<engine::Runtime>();
        runtime->SetPlatform(platform.get());
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Builds the fake platform on the first input, before the save path is asked for; later calls
    // change nothing.
    TheGame();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path save = Tolvane::GameDatas::SaveFilePath();
    const std::filesystem::path aside = engine::CorruptPathFor(save);
    // A file left by an earlier input would make this one look refused; removing a missing file is
    // no error.
    std::filesystem::remove(aside);
    fuzz::WriteBytes(save, input);

    Tolvane::GameDatas datas;
    datas.LoadDatas();
    const Tolvane::SavedDatas& loaded = datas.savedDatas();

    fuzz::Check(loaded.upgradesLevels.size() == 2, "one upgrade level per kind");
    fuzz::Check(loaded.level >= 0 && loaded.levelProgression >= 0, "no negative progress");
    // Counting catches a duplicate 0 as well as a missing one.
    fuzz::Check(std::count(loaded.unlockedDances.begin(), loaded.unlockedDances.end(), 0) == 1, "dance 0 unlocked once");
    fuzz::Check(std::count(loaded.unlockedFinishers.begin(), loaded.unlockedFinishers.end(), 0) == 1,
                "finisher 0 unlocked once");

    if (std::filesystem::exists(aside)) {
        fuzz::Check(!std::filesystem::exists(save), "a refused file is moved, not copied");
        fuzz::Check(fuzz::ReadBytes(aside) == input, "a refused file keeps every byte");
        Tolvane::SavedDatas fresh;
        // The defaults are expected as UpdateSaveDatas leaves them, not as a bare new record.
        Tolvane::UpdateSaveDatas(fresh);
        fuzz::Check(loaded == fresh, "a refused file leaves the defaults");
    } else {
        const auto text = Tolvane::DecodeSaveFile(fuzz::ReadBytes(save));
        fuzz::Check(text.has_value(), "an accepted file is rewritten as a complete stream");
        // With exceptions off, a parse failure gives a discarded value, which is_object then
        // rejects.
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        fuzz::Check(json.is_object(), "the rewritten text is a JSON object");
        Tolvane::SavedDatas again;
        std::vector<std::string> repairs;
        Tolvane::ReadSavedDatasJson(json, again, {}, repairs);
        Tolvane::UpdateSaveDatas(again);
        fuzz::Check(repairs.empty(), "the rewritten file needs no repair");
        fuzz::Check(again == loaded, "the rewritten file reads back as the loaded record");
    }
    std::filesystem::remove(save);
    return 0;
}
