#pragma once
// The two subjects of the transform benchmarks: a field array's round trip and a round trip of bare
// FFTW plans of the same size and flags (out of place, 128-byte aligned, FFTW_MEASURE), on the same
// data, and one step of timing both in alternating order.

#include <fftw3.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>

#include "CDataArrayComplex.h"

namespace lumivo::bench {

// Unscaled transforms grow the data by n per round trip: restore it before it could overflow.
constexpr int kRoundTripsPerRefill = 16;

inline double* AlignedSamples(int n) {
    return static_cast<double*>(std::aligned_alloc(128, 16 * static_cast<size_t>(n)));
}

inline void FillRandom(double* p, int n) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int i = 0; i < 2 * n; ++i) p[i] = u(gen);
}

struct BarePlans {
    explicit BarePlans(int n)
        : n(n), a(AlignedSamples(n)), b(AlignedSamples(n)), pristine(AlignedSamples(n)) {
        auto* ca = reinterpret_cast<fftw_complex*>(a);
        auto* cb = reinterpret_cast<fftw_complex*>(b);
        const auto planner = LockFftPlanner();
        forward = fftw_plan_dft_1d(n, ca, cb, FFTW_FORWARD, FFTW_MEASURE);
        backward = fftw_plan_dft_1d(n, cb, ca, FFTW_BACKWARD, FFTW_MEASURE);
        FillRandom(pristine, n);
        Refill();
    }
    ~BarePlans() {
        {
            const auto planner = LockFftPlanner();
            fftw_destroy_plan(forward);
            fftw_destroy_plan(backward);
        }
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

// One step of timing both round trips, in alternating order (step decides which goes first), so that
// load on the machine and the cache state left by the other one hit both alike; refills both every
// kRoundTripsPerRefill steps. Adds the seconds of each.
inline void TimeBothRoundTrips(BarePlans& bare, FieldUnderTest& ours, int step, double& oursSeconds,
                               double& bareSeconds) {
    using Clock = std::chrono::steady_clock;
    if (step % kRoundTripsPerRefill == 0) {
        bare.Refill();
        ours.Refill();
    }
    const bool oursFirst = step % 2 == 0;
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

}  // namespace lumivo::bench
