// Road geometry costs on a spline the size of a generated level: rebuilding the road mesh, one road-frame
// query at a random distance, and growing the spline by one curve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "game/track/BezierSpline.h"
#include "game/track/RoadMesh.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Appends one curve of the given length that turns the heading by `turn` radians and climbs `rise`.
void AppendSection(BezierSpline& spline, float& heading, float length, float turn, float rise) {
    const Vector3 start = spline.points.back();
    const Vector3 out(std::sin(heading), 0.0f, std::cos(heading));
    heading += turn;
    const Vector3 in(std::sin(heading), 0.0f, std::cos(heading));
    const Vector3 end = start + glm::normalize(out + in) * length + Vector3(0.0f, rise, 0.0f);
    spline.AddCurveAtEnd(start + out * (length / 3.0f), end - in * (length / 3.0f), end, 0.0f);
}

// The 20-unit start straight, then 12 spacer-and-pattern pairs: 25 curves, about 900 units.
void BuildLevelRoad(BezierSpline& spline) {
    spline.Reset(20.0f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> patternLength(20.0f, 60.0f);
    std::uniform_real_distribution<float> turn(-0.6f, 0.6f);
    std::uniform_real_distribution<float> rise(-2.0f, 2.0f);
    float heading = 0.0f;
    for (int k = 0; k < 12; ++k) {
        AppendSection(spline, heading, 30.0f, turn(rng), rise(rng));  // spacer: where the road turns or ramps
        AppendSection(spline, heading, patternLength(rng), 0.0f, 0.0f);
    }
}

// A road eight units wide with raised kerbs.
std::vector<Vector2> RoadShape() {
    return {{-4.0f, 0.3f}, {-3.8f, 0.3f}, {-3.6f, 0.0f}, {-2.0f, 0.0f}, {0.0f, 0.0f},
            {2.0f, 0.0f},  {3.6f, 0.0f},  {3.8f, 0.3f},  {4.0f, 0.3f}};
}

void BM_RoadRebuild(benchmark::State& state) {
    BezierSpline spline;
    BuildLevelRoad(spline);
    RoadMesh road(spline);
    road.m_shape = RoadShape();
    road.OnValidate();
    for (auto _ : state) {
        road.GenerateMesh();
        benchmark::DoNotOptimize(road.mesh().vertices().data());
    }
    state.counters["curves"] = static_cast<double>(spline.CurveCount());
    state.counters["length"] = static_cast<double>(spline.TotalLength());
    state.counters["vertices"] = static_cast<double>(road.mesh().vertexCount());
}
BENCHMARK(BM_RoadRebuild)->Unit(benchmark::kMicrosecond);

void BM_RoadFrameQuery(benchmark::State& state) {
    BezierSpline spline;
    BuildLevelRoad(spline);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> dist(0.0f, spline.TotalLength());
    std::vector<float> distances(4096);
    for (float& d : distances) d = dist(rng);
    size_t k = 0;
    for (auto _ : state) {
        const BezierSpline::RoadFrame frame = spline.GetRoadFrameFromDist(distances[k]);
        benchmark::DoNotOptimize(frame);
        k = (k + 1) & (distances.size() - 1);
    }
}
BENCHMARK(BM_RoadFrameQuery);

void BM_AddCurveAtEnd(benchmark::State& state) {
    BezierSpline spline;
    BuildLevelRoad(spline);
    RoadMesh road(spline);  // listening, as in a level: each append only marks it dirty
    road.m_shape = RoadShape();
    float heading = 0.0f;
    int appended = 0;
    for (auto _ : state) {
        AppendSection(spline, heading, 40.0f, 0.1f, 0.0f);
        if (++appended == 1000) {
            // Keep the spline level-sized so the cost measured is one append, not a growing one.
            state.PauseTiming();
            BuildLevelRoad(spline);
            while (spline.CurveCount() > 25) spline.RemoveFirstCurve();
            appended = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(road.isDirty);
}
BENCHMARK(BM_AddCurveAtEnd);

}  // namespace
