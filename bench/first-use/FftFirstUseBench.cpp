// The first transform of a size in a process without wisdom, as the program meets it: how long it
// takes (planning included), how long until the measured plans are there, and then the steady ratio of
// the field array's round trip to bare FFTW plans of the same size. Each run is a child process forked
// from this program, which itself never plans, so that every run starts without plans or wisdom.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "FftBenchSupport.h"

namespace {

using namespace lumivo;
using namespace lumivo::bench;
using Clock = std::chrono::steady_clock;

constexpr double kSteadySeconds = 3.0;  // of interleaved round trips for the ratio

struct FirstUse {
    double first_transform_s = 0.0;  // construction, plans and one transform
    double second_transform_s = 0.0;
    double measured_after_s = 0.0;  // from the end of the first transform until measured plans exist
    double ours_us = 0.0;           // steady round trips
    double bare_us = 0.0;
    bool measured = false;
};

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

FirstUse MeasureFirstUse(int n) {
    FirstUse result;
    const auto t0 = Clock::now();
    FieldUnderTest ours(n);
    ours.field.TimeToFrequency(false);
    const auto t1 = Clock::now();
    ours.field.FrequencyToTime(false);
    const auto t2 = Clock::now();
    result.first_transform_s = Seconds(t0, t1);
    result.second_transform_s = Seconds(t1, t2);
    result.measured = WaitForMeasuredFftPlans(n, std::chrono::minutes(10));
    result.measured_after_s = Seconds(t1, Clock::now());
    if (!result.measured) return result;

    BarePlans bare(n);  // from the wisdom the measurement brought
    ours.RoundTrip();   // takes the measured plans over
    double oursSeconds = 0.0;
    double bareSeconds = 0.0;
    int steps = 0;
    const auto start = Clock::now();
    while (Seconds(start, Clock::now()) < kSteadySeconds)
        TimeBothRoundTrips(bare, ours, ++steps, oursSeconds, bareSeconds);
    result.ours_us = oursSeconds / steps * 1e6;
    result.bare_us = bareSeconds / steps * 1e6;
    return result;
}

bool RunInChild(int n, FirstUse& result) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const FirstUse measured = MeasureFirstUse(n);
        const ssize_t written = ::write(fds[1], &measured, sizeof measured);
        ::_exit(written == static_cast<ssize_t>(sizeof measured) ? 0 : 1);
    }
    ::close(fds[1]);
    bool ok = child > 0 && ::read(fds[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::close(fds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_FftFirstUseInFreshProcess(benchmark::State& state) {
    const int n = 1 << state.range(0);
    FirstUse result;
    for (auto _ : state) {
        if (!RunInChild(n, result)) {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(result.first_transform_s);
    }
    state.counters["first_s"] = result.first_transform_s;
    state.counters["second_s"] = result.second_transform_s;
    state.counters["measured_after_s"] = result.measured_after_s;
    if (!result.measured) {
        state.SkipWithError("no measured plans");
        return;
    }
    state.counters["ours_us"] = result.ours_us;
    state.counters["bare_us"] = result.bare_us;
    state.counters["ratio"] = result.ours_us / result.bare_us;
}

}  // namespace

BENCHMARK(BM_FftFirstUseInFreshProcess)
    ->Arg(16)
    ->Arg(18)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
