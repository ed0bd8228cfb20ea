// The cost of the fibre solver against the transforms it is made of: one Runge-Kutta step against
// eight transforms (four round trips) of a field of the same size, and one adaptive trial (fine and
// coarse result on two threads, error, Richardson combination) against its fine result alone. Each
// pair runs interleaved in one loop, in alternating order, so machine load hits both alike. Steps and
// transforms run in short blocks of consecutive calls, as a run calls its steps: each block then
// measures what a call costs with its own arrays in the caches, not the refill after the other side's
// arrays displaced them.

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "AdaptiveStep.h"
#include "CDataArrayComplex.h"
#include "CNLSEParameter.h"
#include "CProgressState.h"
#include "CRK4IPScratch.h"
#include "CSolverWorkspace.h"
#include "CThreadInfoStruct.h"
#include "NumberText.h"
#include "PhysicalConstants.h"
#include "RK4IPStep.h"

using namespace lumivo;

namespace {

// Transforms of n samples on the measured plans that the program runs on once they exist (the first
// transform of a size starts with estimated ones while the measurement runs aside).
void UseMeasuredPlans(int n) {
    CDataArrayComplex probe(n);
    probe.TimeToFrequency(false);
    WaitForMeasuredFftPlans(n, std::chrono::minutes(2));
}

using Clock = std::chrono::steady_clock;

constexpr double kT0 = 100e-15;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// A fundamental soliton in the middle of a window of 40 widths per 1024 samples, so that the pulse
// occupies the same share of the spectrum at every size.
CDataArrayComplex MakeSoliton(int n, double gamma, double beta2) {
    CDataArrayComplex field(n);
    const double window = 4e-12 * n / 1024.0;
    const double dt = field.sample_axis.SetTimeWindow(n, window, kSpeedOfLight / 1060e-9);
    const double peak = std::fabs(beta2) / (gamma * kT0 * kT0);
    for (int i = 0; i < n; ++i) {
        const double s = 1.0 / std::cosh((i - n / 2) * dt / kT0);
        field.SetValue(i, std::sqrt(peak * dt) * s, 0.0);
    }
    return field;
}

// A fibre with beta2 = -0.02 ps²/m and the Kerr term, prepared for the field's grid.
struct Fibre {
    explicit Fibre(int n) {
        parameters.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
        parameters.SetExpression(8, "-0.02");
        parameters.SetExpression(4, "1");
        CDataArrayComplex probe(n);
        probe.sample_axis.SetTimeWindow(n, 4e-12 * n / 1024.0, kSpeedOfLight / 1060e-9);
        gamma = parameters.GetGamma(probe);
        field = MakeSoliton(n, gamma, -0.02e-24);
        parameters.PreparePropagation(&field, nullptr, true, true, false, false, true);
        inputs.gamma = gamma;
        inputs.kerr = true;
        inputs.op = &parameters.operator_d;
    }
    CNLSEParameter parameters;
    double gamma = 0.0;
    CDataArrayComplex field;
    CStepInputs inputs;
};

// Four forward and four backward transforms of the field array, as the step runs them.
void EightTransforms(CDataArrayComplex& a) {
    for (int k = 0; k < 4; ++k) {
        a.TimeToFrequency(false);
        a.FrequencyToTime(false);
    }
}

// The same eight transforms with bare FFTW plans, without the array's reordering and scaling.
struct BarePlans {
    explicit BarePlans(int n) : n(n) {
        a = static_cast<double*>(std::aligned_alloc(128, 16 * static_cast<size_t>(n)));
        b = static_cast<double*>(std::aligned_alloc(128, 16 * static_cast<size_t>(n)));
        auto* ca = reinterpret_cast<fftw_complex*>(a);
        auto* cb = reinterpret_cast<fftw_complex*>(b);
        forward = fftw_plan_dft_1d(n, ca, cb, FFTW_FORWARD, FFTW_MEASURE);
        backward = fftw_plan_dft_1d(n, cb, ca, FFTW_BACKWARD, FFTW_MEASURE);
        for (int i = 0; i < 2 * n; ++i) a[i] = std::sin(0.1 * i);
    }
    ~BarePlans() {
        fftw_destroy_plan(forward);
        fftw_destroy_plan(backward);
        std::free(a);
        std::free(b);
    }
    // Scaled back after the round trips so the values stay bounded.
    void EightTransforms() {
        for (int k = 0; k < 4; ++k) {
            fftw_execute(forward);
            fftw_execute(backward);
        }
        const double s = 1.0 / (static_cast<double>(n) * n * n * n);
        for (int i = 0; i < 2 * n; ++i) a[i] *= s;
    }
    int n;
    double* a = nullptr;
    double* b = nullptr;
    fftw_plan forward = nullptr;
    fftw_plan backward = nullptr;
};

// Consecutive calls per block.
constexpr int kBlock = 4;

void BM_StepOverEightTransforms(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UseMeasuredPlans(n);
    Fibre fibre(n);
    CDataArrayComplex stepped(fibre.field);
    CDataArrayComplex transformed(fibre.field);
    BarePlans bare(n);
    CRK4IPScratch scratch;
    scratch.Reserve(n);
    // As inside the solver: the operator is checked once, not at every step.
    scratch.TrustOperator(*fibre.inputs.op);
    const double h = 1e-3;
    RK4IPStep(h, stepped, fibre.inputs, scratch);

    const auto steps = [&] {
        for (int k = 0; k < kBlock; ++k) RK4IPStep(h, stepped, fibre.inputs, scratch);
    };
    const auto transforms = [&] {
        for (int k = 0; k < kBlock; ++k) EightTransforms(transformed);
    };
    double stepSeconds = 0.0;
    double transformSeconds = 0.0;
    double bareSeconds = 0.0;
    int count = 0;
    for (auto _ : state) {
        const bool stepFirst = (++count % 2) == 0;
        const auto t0 = Clock::now();
        if (stepFirst)
            steps();
        else
            transforms();
        const auto t1 = Clock::now();
        if (stepFirst)
            transforms();
        else
            steps();
        const auto t2 = Clock::now();
        for (int k = 0; k < kBlock; ++k) bare.EightTransforms();
        const auto t3 = Clock::now();
        stepSeconds += stepFirst ? Seconds(t0, t1) : Seconds(t1, t2);
        transformSeconds += stepFirst ? Seconds(t1, t2) : Seconds(t0, t1);
        bareSeconds += Seconds(t2, t3);
        benchmark::ClobberMemory();
    }
    const double calls = static_cast<double>(state.iterations()) * kBlock;
    state.counters["step_us"] = stepSeconds / calls * 1e6;
    state.counters["8fft_us"] = transformSeconds / calls * 1e6;
    state.counters["ratio"] = stepSeconds / transformSeconds;
    state.counters["ratio_bare"] = stepSeconds / bareSeconds;
}

// A step whose length differs from the previous one: the spectral factors are computed again.
void BM_StepWithNewLength(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UseMeasuredPlans(n);
    Fibre fibre(n);
    CDataArrayComplex stepped(fibre.field);
    CRK4IPScratch scratch;
    scratch.Reserve(n);
    scratch.TrustOperator(*fibre.inputs.op);
    double h = 1e-3;
    for (auto _ : state) {
        h = h == 1e-3 ? 1.1e-3 : 1e-3;
        RK4IPStep(h, stepped, fibre.inputs, scratch);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Adaptive trials as the solver runs them, one after the other inside a call (the nominal step is 16h
// and every trial keeps h, so a call runs eight), against the fine results alone: sixteen steps of h
// on the calling thread. Reports the time per trial and per fine result.
void BM_TrialOverFine(benchmark::State& state) {
    constexpr int kTrialsPerCall = 8;
    const int n = static_cast<int>(state.range(0));
    UseMeasuredPlans(n);
    Fibre fibre(n);
    const double h = 1e-3;
    fibre.parameters.SetExpression(3, FormatShortestDouble(2.0 * h * kTrialsPerCall));
    fibre.parameters.SetExpression(24, "1e-6");
    CSolverWorkspace workspace;
    workspace.error_override = [](double) { return 0.7e-6; };
    CThreadInfoStruct context;
    GetProgressState().SetStopRequest(false);
    CDataArrayComplex trialField(fibre.field);
    CDataArrayComplex fineField(fibre.field);
    CRK4IPScratch scratch;
    scratch.Reserve(n);
    scratch.TrustOperator(*fibre.inputs.op);
    double step = h;
    AdaptiveStep(step, fibre.parameters, trialField, nullptr, context, workspace);

    double trialSeconds = 0.0;
    double fineSeconds = 0.0;
    int count = 0;
    for (auto _ : state) {
        const bool trialFirst = (++count % 2) == 0;
        const auto fine = [&] {
            for (int k = 0; k < 2 * kTrialsPerCall; ++k) RK4IPStep(h, fineField, fibre.inputs, scratch);
        };
        const auto trials = [&] {
            step = h;
            AdaptiveStep(step, fibre.parameters, trialField, nullptr, context, workspace);
        };
        const auto t0 = Clock::now();
        if (trialFirst)
            trials();
        else
            fine();
        const auto t1 = Clock::now();
        if (trialFirst)
            fine();
        else
            trials();
        const auto t2 = Clock::now();
        trialSeconds += trialFirst ? Seconds(t0, t1) : Seconds(t1, t2);
        fineSeconds += trialFirst ? Seconds(t1, t2) : Seconds(t0, t1);
        benchmark::ClobberMemory();
    }
    const double results = static_cast<double>(state.iterations()) * kTrialsPerCall;
    state.counters["trial_us"] = trialSeconds / results * 1e6;
    state.counters["fine_us"] = fineSeconds / results * 1e6;
    state.counters["ratio"] = trialSeconds / fineSeconds;
}

}  // namespace

BENCHMARK(BM_StepOverEightTransforms)
    ->RangeMultiplier(2)
    ->Range(1 << 12, 1 << 16)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepWithNewLength)->RangeMultiplier(2)->Range(1 << 12, 1 << 16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrialOverFine)->RangeMultiplier(2)->Range(1 << 12, 1 << 16)->Unit(benchmark::kMicrosecond);
