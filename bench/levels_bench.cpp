// Cost of generating a random level from the shipped catalogue (the game does it once per generated slot,
// during the level's loading).
#include <benchmark/benchmark.h>

#include "bench/BenchCatalogue.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Random.h"
#include "game/levels/LevelGenerator.h"

namespace {

void GenerateLevel(benchmark::State& state, bool bonus) {
    const Tolvane::LevelCatalogue* catalogue = ShippedCatalogue();
    if (catalogue == nullptr) {
        state.SkipWithError("the shipped level catalogue does not load");
        return;
    }
    engine::Random::InitState(1);
    for (auto _ : state) benchmark::DoNotOptimize(Tolvane::BuildRandomLevel(*catalogue, bonus));
}

void BM_GenerateRandomLevel(benchmark::State& state) { GenerateLevel(state, false); }
void BM_GenerateRandomBonusLevel(benchmark::State& state) { GenerateLevel(state, true); }

void BM_LoadLevelCatalogue(benchmark::State& state) {
    const auto dir = std::filesystem::path(TOLVANE_CONTENT_DIR) / "data";
    for (auto _ : state) benchmark::DoNotOptimize(Tolvane::LoadLevelCatalogue(dir));
}

}  // namespace

BENCHMARK(BM_GenerateRandomLevel);
BENCHMARK(BM_GenerateRandomBonusLevel);
BENCHMARK(BM_LoadLevelCatalogue)->Unit(benchmark::kMillisecond);
