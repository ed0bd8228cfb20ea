// A whole element run (n = 2^13, 1000 fixed nominal steps, 100 frames) through the synchronous run
// entry, with the measured-value recording on or off and the propagation file off, binary or XML,
// against the bare solver loop over the same steps. The difference is what the run machinery costs.
// BM_RunOverBareSteps sets the run with recording and file off against the same number of bare
// Runge-Kutta steps of the same length, interleaved in alternating order so machine load hits both alike.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "AdaptiveStep.h"
#include "CDataArrayComplex.h"
#include "CNLSEParameter.h"
#include "CProgressState.h"
#include "CPropagationPosition.h"
#include "CRK4IPScratch.h"
#include "CSolverWorkspace.h"
#include "CThreadInfoStruct.h"
#include "PhysicalConstants.h"
#include "PropagationDriver.h"
#include "PropagationWorker.h"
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

constexpr int kPoints = 1 << 13;
constexpr int kSteps = 1000;

CDataArrayComplex MakePulse() {
    CDataArrayComplex field(kPoints);
    const double window = 40e-12;
    const double dt = field.sample_axis.SetTimeWindow(kPoints, window, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    const double t0 = 100e-15;
    const double peak = 1e-9 / (t0 * std::sqrt(kPi));
    for (int i = 0; i < kPoints; ++i) {
        const double t = (i - kPoints / 2) * dt;
        field.SetValue(i, std::sqrt(peak * std::exp(-t * t / (t0 * t0)) * dt), 0.0);
    }
    field.UpdateStatistics();
    return field;
}

void SetUpFibre(CNLSEParameter& p) {
    p.NLSE_TYPE_OF_PROPAGATION = 0;
    p.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
    p.SetExpression(3, "1");
    p.SetValue(4, kSteps);
    p.SetExpression(8, "0.02");
    p.SetExpression(24, "0");  // fixed steps: every variant does the same solver work
    p.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 100;
}

void BM_BareSolver(benchmark::State& state) {
    UseMeasuredPlans(kPoints);
    const CDataArrayComplex input = MakePulse();
    for (auto _ : state) {
        CNLSEParameter p;
        SetUpFibre(p);
        CDataArrayComplex field = input;
        p.PreparePropagation(&field, nullptr, true, true, true, false, true);
        CThreadInfoStruct context;
        CPropagationPosition position;
        context.position = &position;
        CSolverWorkspace workspace;
        double h = p.GetStepLength();
        for (int k = 0; k < kSteps; ++k) AdaptiveStep(h, p, field, nullptr, context, workspace);
        benchmark::DoNotOptimize(field.GetReal(0));
    }
}

// Arguments: recording (0/1), file (0 none, 1 binary, 2 XML).
void BM_WholeRun(benchmark::State& state) {
    UseMeasuredPlans(kPoints);
    const bool record = state.range(0) != 0;
    const int write = static_cast<int>(state.range(1));
    const CDataArrayComplex input = MakePulse();
    const std::string file = (std::filesystem::temp_directory_path() /
                              (write == 2 ? "lumivo-run-bench.bpfx" : "lumivo-run-bench.bpf"))
                                 .string();
    for (auto _ : state) {
        CNLSEParameter p;
        SetUpFibre(p);
        p.NLSE_RECORD_WATCH = record;
        p.NLSE_WRITE_FILE = write != 0;
        p.NLSE_LIVE = false;
        CPropagationPosition position;
        CThreadInfoStruct context;
        context.Prepare(&p, &input, false, nullptr, file, &position, 100, false, nullptr, false, nullptr, 0,
                        true);
        PropagateWT(&context, nullptr, false, false, false, nullptr);
        context.Finish(&p, nullptr);
        benchmark::DoNotOptimize(context.field.GetReal(0));
    }
    std::error_code error;
    std::filesystem::remove(file, error);
}

void BM_RunOverBareSteps(benchmark::State& state) {
    UseMeasuredPlans(kPoints);
    using Clock = std::chrono::steady_clock;
    const CDataArrayComplex input = MakePulse();

    // The bare loop: the same steps on a set prepared the same way.
    CNLSEParameter bareSet;
    SetUpFibre(bareSet);
    CDataArrayComplex bareField = input;
    bareSet.PreparePropagation(&bareField, nullptr, true, true, true, false, true);
    CStepInputs inputs;
    inputs.gamma = bareSet.GetGamma(bareField);
    inputs.kerr = bareSet.NLSE_SPM;
    inputs.op = &bareSet.operator_d;
    const double h = bareSet.GetStepLength();
    CRK4IPScratch scratch;
    scratch.Reserve(kPoints);
    scratch.TrustOperator(bareSet.operator_d);
    bareField.GetWork();

    double runSeconds = 0.0;
    double bareSeconds = 0.0;
    int count = 0;
    for (auto _ : state) {
        const bool runFirst = (++count % 2) == 0;
        const auto run = [&] {
            CNLSEParameter p;
            SetUpFibre(p);
            p.NLSE_RECORD_WATCH = false;
            p.NLSE_WRITE_FILE = false;
            p.NLSE_LIVE = false;
            CPropagationPosition position;
            CThreadInfoStruct context;
            context.Prepare(&p, &input, false, nullptr, std::string(), &position, 100, false, nullptr, false,
                            nullptr, 0, true);
            const auto t0 = Clock::now();
            RunPropagationWorker(&context);
            const auto t1 = Clock::now();
            context.Finish(&p, nullptr);
            benchmark::DoNotOptimize(context.field.GetReal(0));
            runSeconds += std::chrono::duration<double>(t1 - t0).count();
        };
        const auto bare = [&] {
            bareField.CopyValues(input);
            const auto t0 = Clock::now();
            for (int k = 0; k < kSteps; ++k) RK4IPStep(h, bareField, inputs, scratch);
            const auto t1 = Clock::now();
            benchmark::DoNotOptimize(bareField.GetReal(0));
            bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        };
        if (runFirst) {
            run();
            bare();
        } else {
            bare();
            run();
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["run_us_per_step"] = runSeconds / iterations / kSteps * 1e6;
    state.counters["bare_us_per_step"] = bareSeconds / iterations / kSteps * 1e6;
    state.counters["ratio"] = runSeconds / bareSeconds;
}

}  // namespace

BENCHMARK(BM_RunOverBareSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_BareSolver)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_WholeRun)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"record", "file"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
