// The cost of one frame of the engine core: 1,000 components running every frame and every physics step,
// 1,000 running tweens and 100 timed sequences; and raising a class-level event with 100 listeners.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/async/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

// Measures the engine core with synthetic load and no game content. Each of 1,000 Spinners changes
// its speed in the physics step and moves its transform in the frame update, while a looping tween
// drives its glow. The first 100 also run Pulse, which flips their speed. The second benchmark
// needs no runtime: it raises one event to 100 listeners.
class Spinner : public engine::Component {
public:
    float angle = 0.0f;
    float speed = 0.0f;
    float glow = 0.0f;

protected:
    void FixedUpdate() override { speed += 0.001f; }
    void Update() override {
        angle += speed;
        transform().setLocalPosition({angle, 0.0f, 0.0f});
    }
};

// Never returns, so the number of running sequences stays level while frames are timed. It waits
// once by time and once by frame, which exercises both kinds of wait.
engine::Coroutine Pulse(Spinner& s) {
    for (;;) {
        co_await engine::Seconds(0.25f);
        s.speed = -s.speed;
        co_await engine::NextFrame();
    }
}

void BM_FrameOf1000Components(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.time().fixedDeltaTime = 1.0f / 60.0f;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i) spinners.push_back(&runtime.CreateGameObject("S").AddComponent<Spinner>());
    for (int i = 0; i < 100; ++i) spinners[static_cast<size_t>(i)]->StartCoroutine(Pulse(*spinners[static_cast<size_t>(i)]));
    for (Spinner* s : spinners)
        engine::Tweens::To([s] { return s->glow; }, [s](float v) { s->glow = v; }, 1.0f, 0.75f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(*s);
    // One untimed frame first, so that first-frame work stays out of the measurement.
    runtime.Frame(1.0 / 60.0);
    for (auto _ : state) runtime.Frame(1.0 / 60.0);
    state.counters["components"] = static_cast<double>(runtime.liveComponentCount());
    state.counters["sequences"] = static_cast<double>(runtime.runningCoroutineCount());
    state.counters["tweens"] = static_cast<double>(engine::Tweens::TotalPlaying());
}
BENCHMARK(BM_FrameOf1000Components)->Unit(benchmark::kMicrosecond);

void BM_RaiseEventWith100Listeners(benchmark::State& state) {
    engine::Event<int, float> event;
    std::vector<engine::Subscription> subs;
    int sum = 0;
    // The subscriptions are kept in `subs` so the listeners stay attached; each Invoke(1, ...)
    // then adds 100 to `sum`.
    for (int i = 0; i < 100; ++i) subs.push_back(event.Subscribe([&sum](int a, float) { sum += a; }));
    for (auto _ : state) {
        event.Invoke(1, 2.0f);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RaiseEventWith100Listeners);

}  // namespace
