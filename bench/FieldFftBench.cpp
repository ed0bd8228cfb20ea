// Forward plus backward transform of a field array against bare FFTW plans of the same size and
// flags (out of place, 128-byte aligned, FFTW_MEASURE), executed on the same data. The ratio of the
// two is the cost of the array's reordering into the centred spectrum and of its scaling.

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>

#include "CDataArrayComplex.h"

using namespace lumivo;

namespace {

// Unscaled transforms grow the data by n per round trip: restore it before it could overflow.
constexpr int kRoundTripsPerRefill = 16;

double* AlignedSamples(int n) {
    return static_cast<double*>(std::aligned_alloc(128, 16 * static_cast<size_t>(n)));
}

void FillRandom(double* p, int n) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int i = 0; i < 2 * n; ++i) p[i] = u(gen);
}

struct BarePlans {
    explicit BarePlans(int n)
        : n(n), a(AlignedSamples(n)), b(AlignedSamples(n)), pristine(AlignedSamples(n)) {
        auto* ca = reinterpret_cast<fftw_complex*>(a);
        auto* cb = reinterpret_cast<fftw_complex*>(b);
        forward = fftw_plan_dft_1d(n, ca, cb, FFTW_FORWARD, FFTW_MEASURE);
        backward = fftw_plan_dft_1d(n, cb, ca, FFTW_BACKWARD, FFTW_MEASURE);
        FillRandom(pristine, n);
        Refill();
    }
    ~BarePlans() {
        fftw_destroy_plan(forward);
        fftw_destroy_plan(backward);
        std::free(a);
        std::free(b);
        std::free(pristine);
    }
    void Refill() { std::memcpy(a, pristine, 16 * static_cast<size_t>(n)); }
    void RoundTrip() {
        fftw_execute(forward);
        fftw_execute(backward);
    }
    int n;
    double* a;
    double* b;
    double* pristine;
    fftw_plan forward = nullptr;
    fftw_plan backward = nullptr;
};

struct FieldUnderTest {
    explicit FieldUnderTest(int n) : field(n), pristine(AlignedSamples(n)) {
        FillRandom(pristine, n);
        Refill();
    }
    ~FieldUnderTest() { std::free(pristine); }
    void Refill() { std::memcpy(field.GetSamples(), pristine, 16 * static_cast<size_t>(field.GetSize())); }
    void RoundTrip() {
        field.TimeToFrequency(false);
        field.FrequencyToTime(false);
    }
    CDataArrayComplex field;
    double* pristine;
};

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

// Both in one loop, interleaved in alternating order, so that load on the machine and the cache state
// left by the other one hit both alike; reports the ratio.
void BM_FieldOverBareRatio(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BarePlans bare(n);
    FieldUnderTest ours(n);
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0;
    double bareSeconds = 0.0;
    int count = 0;
    for (auto _ : state) {
        if (++count == kRoundTripsPerRefill) {
            bare.Refill();
            ours.Refill();
            count = 0;
        }
        const bool oursFirst = count % 2 == 0;
        const auto t0 = Clock::now();
        if (oursFirst)
            ours.RoundTrip();
        else
            bare.RoundTrip();
        const auto t1 = Clock::now();
        if (oursFirst)
            bare.RoundTrip();
        else
            ours.RoundTrip();
        const auto t2 = Clock::now();
        const double first = std::chrono::duration<double>(t1 - t0).count();
        const double second = std::chrono::duration<double>(t2 - t1).count();
        oursSeconds += oursFirst ? first : second;
        bareSeconds += oursFirst ? second : first;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_us"] = oursSeconds / iterations * 1e6;
    state.counters["bare_us"] = bareSeconds / iterations * 1e6;
    state.counters["ratio"] = oursSeconds / bareSeconds;
}

}  // namespace

BENCHMARK(BM_FieldArrayRoundTrip)->RangeMultiplier(2)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFftwRoundTrip)->RangeMultiplier(2)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldOverBareRatio)->RangeMultiplier(2)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMicrosecond);
