// The cost of one physics step in a level-sized world: 3,000 static trigger boxes along a 900-unit road,
// 50 kinematic bodies moved every step through them, and 100 dynamic bricks on static boxes (resting, and
// kept awake in the second case).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

struct Level {
    engine::Runtime runtime;
    engine::PhysicsWorld& world = runtime.GetOrAddSystem<engine::PhysicsWorld>();
    std::vector<engine::Rigidbody*> movers;
    std::vector<engine::Rigidbody*> bricks;
    float time = 0.0f;

    engine::GameObject& Box(const Vector3& at, const Vector3& size, bool trigger) {
        auto& go = runtime.CreateGameObject("Box");
        go.transform().setPosition(at);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.setSize(size);
        box.setIsTrigger(trigger);
        return go;
    }

    // The road winds gently: x = 6 sin(z / 40).
    static float RoadX(float z) { return 6.0f * std::sin(z / 40.0f); }

    Level() {
        runtime.time().fixedDeltaTime = 1.0f / 60.0f;
        for (int i = 0; i < 3000; ++i) {
            const float z = 0.3f * static_cast<float>(i);
            Box({RoadX(z) + static_cast<float>(i % 5 - 2) * 1.5f, 0.5f, z}, {1, 1, 0.3f}, true);
        }
        Box({0, -0.5f, 450}, {40, 1, 920}, false);   // the road's floor
        for (int i = 0; i < 50; ++i) {
            auto& go = Box({RoadX(18.0f * i), 1.0f, 18.0f * i}, {1, 1.8f, 1}, false);
            auto& body = go.AddComponent<engine::Rigidbody>();
            body.setIsKinematic(true);
            movers.push_back(&body);
        }
        // Ten brick piles on static plinths at the arena end.
        for (int pile = 0; pile < 10; ++pile) {
            const Vector3 base(-12.0f + 2.5f * pile, 0.5f, 905.0f);
            Box(base, {2, 1, 2}, false);
            for (int k = 0; k < 10; ++k) {
                auto& go = Box(base + Vector3((k % 2) * 0.9f - 0.45f, 0.75f + 0.5f * (k / 2), 0), {0.8f, 0.5f, 0.4f}, false);
                auto& body = go.AddComponent<engine::Rigidbody>();
                bricks.push_back(&body);
            }
        }
        for (int i = 0; i < 900; ++i) Step();   // the piles topple and settle
    }

    void Step() {
        time += 1.0f / 60.0f;
        for (size_t i = 0; i < movers.size(); ++i) {
            const float z = std::fmod(18.0f * static_cast<float>(i) + 12.0f * time, 900.0f);
            movers[i]->MovePosition({RoadX(z) + 2.0f * std::sin(time + static_cast<float>(i)), 1.0f, z});
        }
        runtime.Frame(1.0 / 60.0);
    }
};

void BM_PhysicsStepRestingBricks(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.Step();
    state.counters["colliders"] = static_cast<double>(level.world.colliderCount());
    state.counters["triggerPairs"] = static_cast<double>(level.world.triggerPairCount());
}
BENCHMARK(BM_PhysicsStepRestingBricks)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepAwakeBricks(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        for (engine::Rigidbody* b : level.bricks) b->WakeUp();
        level.Step();
    }
    state.counters["contacts"] = static_cast<double>(level.world.lastContactCount());
}
BENCHMARK(BM_PhysicsStepAwakeBricks)->Unit(benchmark::kMicrosecond);

}  // namespace
