// The game's own costs on a generated 15-pattern level in the real main scene: building the level (the
// game manager's load up to its first frame: road, elements, arena, then the road mesh), one frame of play
// with the character running mid-level under a sliding finger, and one physics step with every volume of
// the level in the world.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"

namespace {

using bench::BenchGame;

// Where the measured play happens: past the first stretch, well before the arena.
constexpr float kMidFrom = 0.3f;
constexpr float kMidTo = 0.8f;

bool Usable(benchmark::State& state, BenchGame& game) {
    if (!game.FirstLevel()) {
        state.SkipWithError("the main scene built no level");
        return false;
    }
    if (const std::string fault = game.fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return false;
    }
    return true;
}

// A new copy of the level, played to the middle; false when the character does not get there.
bool ReplayToMiddle(BenchGame& game) {
    game.RemoveLevel();
    return game.LoadLevel() > 0 && game.PlayTo(kMidFrom);
}

void BM_BuildFifteenPatternLevel(benchmark::State& state) {
    BenchGame game;
    if (!Usable(state, game)) return;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.RemoveLevel();
        state.ResumeTiming();
        frames = game.LoadLevel();
        if (frames < 0) {
            state.SkipWithError("the loaded level's road was not built");
            break;
        }
        auto road = bench::BuildRoadMesh(*game.roadSpline());
        benchmark::DoNotOptimize(road->mesh().vertices().data());
    }
    state.counters["frames"] = frames;
    state.counters["patterns"] = static_cast<double>(game.fifteenPatternLevel()->patterns.size());
    state.counters["length"] = game.roadLength();
    state.counters["components"] = static_cast<double>(game.runtime->liveComponentCount());
}
BENCHMARK(BM_BuildFifteenPatternLevel)->Unit(benchmark::kMillisecond);

void BM_FrameOfPlayMidLevel(benchmark::State& state) {
    BenchGame game;
    if (!Usable(state, game)) return;
    if (!game.PlayTo(kMidFrom)) {
        state.SkipWithError("the character did not reach the middle of the level");
        return;
    }
    int replays = 0;
    for (auto _ : state) {
        game.SlideFrame();
        const Tolvane::Player* player = game.player();
        if (player && !player->isDead() && player->splineDist() < kMidTo * game.roadLength()) continue;
        state.PauseTiming();
        ++replays;
        const bool again = ReplayToMiddle(game);
        state.ResumeTiming();
        if (!again) {
            state.SkipWithError("the character did not reach the middle of the level again");
            break;
        }
    }
    state.counters["replays"] = replays;
    state.counters["components"] = static_cast<double>(game.runtime->liveComponentCount());
    state.counters["colliders"] = static_cast<double>(engine::PhysicsWorld::Current().colliderCount());
    state.counters["tweens"] = engine::Tweens::TotalPlaying();
}
BENCHMARK(BM_FrameOfPlayMidLevel)->Unit(benchmark::kMicrosecond);

void BM_TriggerStepFullLevel(benchmark::State& state) {
    BenchGame game;
    if (!Usable(state, game)) return;
    if (!game.PlayTo(kMidFrom)) {
        state.SkipWithError("the character did not reach the middle of the level");
        return;
    }
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    const float step = game.runtime->time().fixedDeltaTime;
    for (auto _ : state) {
        world.Simulate(step);
        world.DispatchTriggerMessages();
    }
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["triggerPairs"] = static_cast<double>(world.triggerPairCount());
}
BENCHMARK(BM_TriggerStepFullLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
