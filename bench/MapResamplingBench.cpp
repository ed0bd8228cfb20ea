// Resampling a propagation map of 16384 samples by 1000 frames to a panel of 1600 × 900 pixels on one
// and on four threads, with the filters "bicubic" and "nearest". The pass along the columns
// dominates: the width shrinks about tenfold, so each output value sums some 43 inputs. Both thread
// counts run in one loop, alternating which goes first, and the speed-up is their ratio; the outputs
// are compared bit for bit.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>

#include "CMapBuffer.h"
#include "ParallelLoop.h"

using namespace lumivo;

namespace {

constexpr int kSamples = 1 << 14;
constexpr int kFrames = 1000;
constexpr int kPanelWidth = 1600;
constexpr int kPanelHeight = 900;

const CMapBuffer& SourceMap() {
    static const CMapBuffer map = [] {
        CMapBuffer m;
        m.Allocate(kSamples, kFrames);
        std::mt19937 gen(3);
        std::uniform_real_distribution<double> noise(0.0, 1e-3);
        for (int x = 0; x < kSamples; ++x)
            for (int y = 0; y < kFrames; ++y) m.At(x, y) = 1e-6 * x + 1e-4 * y + noise(gen);
        return m;
    }();
    return map;
}

// Seconds of one Resample of a fresh copy of the source on threads threads; the copy is not timed.
double TimedResample(CMapBuffer& target, int threads, int filter) {
    target = SourceMap();
    SetParallelThreadCount(threads);
    const auto t0 = std::chrono::steady_clock::now();
    const bool done = target.Resample(kPanelWidth, kPanelHeight, filter);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(target.m_data);
    return done ? std::chrono::duration<double>(t1 - t0).count() : -1.0;
}

void BM_MapResamplingFourThreadsOverOne(benchmark::State& state) {
    const int filter = static_cast<int>(state.range(0));
    const int saved = GetParallelThreadCount();
    CMapBuffer one, four;
    double oneSeconds = 0.0, fourSeconds = 0.0;
    bool oneFirst = true;
    for (auto _ : state) {
        const double a = TimedResample(oneFirst ? one : four, oneFirst ? 1 : 4, filter);
        const double b = TimedResample(oneFirst ? four : one, oneFirst ? 4 : 1, filter);
        if (a < 0.0 || b < 0.0) {
            state.SkipWithError("the map could not be resampled");
            break;
        }
        oneSeconds += oneFirst ? a : b;
        fourSeconds += oneFirst ? b : a;
        oneFirst = !oneFirst;
        if (std::memcmp(one.m_data, four.m_data, sizeof(double) * kPanelWidth * kPanelHeight) != 0) {
            state.SkipWithError("four threads gave another map than one");
            break;
        }
    }
    SetParallelThreadCount(saved);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["one_ms"] = oneSeconds / iterations * 1e3;
    state.counters["four_ms"] = fourSeconds / iterations * 1e3;
    state.counters["speedup"] = oneSeconds / fourSeconds;
    state.SetLabel(filter == 3 ? "bicubic" : "nearest");
}

}  // namespace

BENCHMARK(BM_MapResamplingFourThreadsOverOne)
    ->ArgName("filter")
    ->Arg(3)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
