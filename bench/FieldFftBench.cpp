// Forward plus backward transform of a field array against bare FFTW plans of the same size and
// flags (out of place, 128-byte aligned, FFTW_MEASURE), executed on the same data. The ratio of the
// two is the cost of the array's reordering into the centred spectrum and of its scaling.

#include <benchmark/benchmark.h>

#include "FftBenchSupport.h"

namespace {

using namespace lumivo::bench;

template <class Subject>
void RunRoundTrips(benchmark::State& state, Subject& subject) {
    int count = 0;
    for (auto _ : state) {
        if (++count == kRoundTripsPerRefill) {
            state.PauseTiming();
            subject.Refill();
            count = 0;
            state.ResumeTiming();
        }
        subject.RoundTrip();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FieldArrayRoundTrip(benchmark::State& state) {
    BarePlans measureFirst(static_cast<int>(state.range(0)));  // the same wisdom for both
    FieldUnderTest subject(static_cast<int>(state.range(0)));
    RunRoundTrips(state, subject);
}

void BM_BareFftwRoundTrip(benchmark::State& state) {
    BarePlans subject(static_cast<int>(state.range(0)));
    RunRoundTrips(state, subject);
}

// Both in one loop, interleaved in alternating order; reports the ratio.
void BM_FieldOverBareRatio(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BarePlans bare(n);
    FieldUnderTest ours(n);
    double oursSeconds = 0.0;
    double bareSeconds = 0.0;
    int step = 0;
    for (auto _ : state) TimeBothRoundTrips(bare, ours, ++step, oursSeconds, bareSeconds);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_us"] = oursSeconds / iterations * 1e6;
    state.counters["bare_us"] = bareSeconds / iterations * 1e6;
    state.counters["ratio"] = oursSeconds / bareSeconds;
}

}  // namespace

BENCHMARK(BM_FieldArrayRoundTrip)->RangeMultiplier(2)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFftwRoundTrip)->RangeMultiplier(2)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldOverBareRatio)->RangeMultiplier(2)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMicrosecond);
