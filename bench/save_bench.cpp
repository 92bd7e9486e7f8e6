// One save of the player's data: GameDatas::SaveDatas after a change, in the booted game, through the real
// path (the encoded record written to a temporary file, flushed to disk and renamed over product.sav, then
// the settings store) into a temporary data folder.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchGame.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"

namespace {

void BM_SaveWrite(benchmark::State& state) {
    bench::BenchGame game;
    if (!game.FirstLevel()) {
        state.SkipWithError("the game did not start");
        return;
    }
    Tolvane::GameDatas& datas = Tolvane::ApplicationManager::datas();
    uint64_t coins = datas.softCurrency();
    for (auto _ : state) {
        datas.setSoftCurrency(++coins);   // marks it dirty: an unchanged record is not written
        datas.SaveDatas();
        if (datas.dirty()) {
            state.SkipWithError("the save was not written");
            break;
        }
    }
    std::error_code ec;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Tolvane::GameDatas::SaveFilePath(), ec));
}
// Wall time: the disk flushes are the cost, and they take no processor time.
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
