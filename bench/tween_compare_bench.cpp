// Our tweens beside the Debian-packaged tweeny library on the same work: 10,000 float tweens from 0 to 1
// over 2 s, in-out quadratic easing, running back and forth, stepped one 1/60 s frame at a time. Built only
// when tweeny's header is found (bench/CMakeLists.txt).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "tweeny.h"

#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kSeconds = 2.0f;

void BM_Ours10000Tweens(benchmark::State& state) {
    engine::Runtime runtime;
    std::vector<float> values(kTweens, 0.0f);
    for (float& v : values)
        engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, kSeconds)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    runtime.Frame(1.0 / 60.0);
    for (auto _ : state) {
        runtime.Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = engine::Tweens::TotalPlaying();
    state.counters["value0"] = values[0];
}
BENCHMARK(BM_Ours10000Tweens)->Unit(benchmark::kMicrosecond);

// tweeny has no loops of its own: each tween turns round at either end, which is what a yoyo loop does.
// Its durations are whole numbers, so time runs in microseconds.
void BM_Tweeny10000Tweens(benchmark::State& state) {
    constexpr int32_t kFrame = 16667;
    using Tween = tweeny::tween<float>;
    std::vector<Tween> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(static_cast<uint32_t>(kSeconds * 1e6f)).via(tweeny::easing::quadraticInOut));
    std::vector<float> values(kTweens, 0.0f);
    auto frame = [&] {
        for (size_t i = 0; i < tweens.size(); ++i) {
            Tween& t = tweens[i];
            values[i] = t.step(kFrame);
            if (t.progress() >= 1.0f) t.backward();
            else if (t.progress() <= 0.0f) t.forward();
        }
    };
    frame();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(tweens.size());
    state.counters["value0"] = values[0];
}
BENCHMARK(BM_Tweeny10000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
