// The road of a real generated level: laying its sections and elements, and rebuilding its road mesh (the
// mesh is rebuilt once after the level's first frame, and again whenever the road grows).
#include <benchmark/benchmark.h>

#include "bench/BenchCatalogue.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Random.h"
#include "game/levels/LevelGenerator.h"
#include "game/levels/LevelRoad.h"
#include "game/track/BezierSpline.h"
#include "game/track/RoadMesh.h"

namespace {

// The first generated level with the most patterns the generator draws (15).
std::shared_ptr<Tolvane::LevelInfo> FifteenPatternLevel(const Tolvane::LevelCatalogue& catalogue) {
    for (uint32_t seed = 1; seed < 10000; ++seed) {
        engine::Random::InitState(seed);
        auto level = Tolvane::BuildRandomLevel(catalogue, false);
        if (level && level->patterns.size() == 15) return level;
    }
    return nullptr;
}

void BM_LayGeneratedLevelRoad(benchmark::State& state) {
    const Tolvane::LevelCatalogue* catalogue = ShippedCatalogue();
    auto level = catalogue ? FifteenPatternLevel(*catalogue) : nullptr;
    if (!level) {
        state.SkipWithError("no 15-pattern level from the shipped catalogue");
        return;
    }
    for (auto _ : state) {
        BezierSpline spline;
        spline.Reset(20.0f);
        benchmark::DoNotOptimize(Tolvane::BuildLevelRoad(spline, *catalogue, *level));
    }
}
BENCHMARK(BM_LayGeneratedLevelRoad)->Unit(benchmark::kMicrosecond);

void BM_RoadMeshRebuildOfAGeneratedLevel(benchmark::State& state) {
    const Tolvane::LevelCatalogue* catalogue = ShippedCatalogue();
    auto level = catalogue ? FifteenPatternLevel(*catalogue) : nullptr;
    if (!level) {
        state.SkipWithError("no 15-pattern level from the shipped catalogue");
        return;
    }
    BezierSpline spline;
    spline.Reset(20.0f);
    Tolvane::BuildLevelRoad(spline, *catalogue, *level);
    RoadMesh road(spline);
    // The window's road cross-section: asphalt between kerb bands, edges dropping away.
    road.m_shape = {{-3.75f, -0.6f}, {-3.6f, 0.0f}, {-3.45f, 0.0f}, {-3.44f, 0.0f},
                    {3.44f, 0.0f},   {3.45f, 0.0f}, {3.6f, 0.0f},   {3.75f, -0.6f}};
    road.OnValidate();
    for (auto _ : state) {
        road.GenerateMesh();
        benchmark::DoNotOptimize(road.mesh().vertices().data());
    }
    state.counters["patterns"] = static_cast<double>(level->patterns.size());
    state.counters["length"] = static_cast<double>(spline.TotalLength());
    state.counters["vertices"] = static_cast<double>(road.mesh().vertexCount());
}
BENCHMARK(BM_RoadMeshRebuildOfAGeneratedLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
