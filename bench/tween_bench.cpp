// The cost of one frame of tween updates: 10,000 running float tweens, and 1,000 transform moves.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

// SetLoops(-1) keeps each tween running without end, so the load stays the same however many
// iterations the library chooses. With a plain 2 s tween all the work would be over after 120
// frames.
void BM_FrameOf10000FloatTweens(benchmark::State& state) {
    engine::Runtime runtime;
    // Sized once and not resized afterwards: the tweens hold references to these floats.
    std::vector<float> values(10000, 0.0f);
    for (float& v : values)
        engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
    // One frame runs before timing starts, which keeps first-frame work out of the measurement.
    runtime.Frame(1.0 / 60.0);
    for (auto _ : state) {
        runtime.Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = engine::Tweens::TotalPlaying();
}
BENCHMARK(BM_FrameOf10000FloatTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameOf1000TransformMoves(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i) {
        engine::Transform& t = runtime.CreateGameObject("Mover").transform();
        engine::Tweens::Move(t, {static_cast<float>(i), 1.0f, 2.0f}, 3.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    runtime.Frame(1.0 / 60.0);
    for (auto _ : state) runtime.Frame(1.0 / 60.0);
    // Read after the loop, so a count other than 1000 shows that the load changed during the run.
    state.counters["tweens"] = engine::Tweens::TotalPlaying();
}
BENCHMARK(BM_FrameOf1000TransformMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
