// The measurement of a recorded propagation step at 2^14 samples: MeasureAll alone, and as the
// worker runs it, after copying the pane's table into its own (field of the previous measurement
// included).

#include <benchmark/benchmark.h>

#include <cmath>

#include "CMeasuredValueTable.h"
#include "CNLSEParameter.h"
#include "PhysicalConstants.h"

using namespace lumivo;

namespace {

constexpr int kSamples = 1 << 14;

// A chirped Gaussian of 1 nJ and 100 fs T0 at 1550 nm in a 20 ps window.
CDataArrayComplex MakeChirpedPulse() {
    const double f0 = kSpeedOfLight / 1.55e-6;
    const double t0 = 100e-15;
    CDataArrayComplex field(kSamples);
    field.sample_axis.SetTimeWindow(kSamples, 20e-12, f0);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < kSamples; ++i) {
        const double x = field.sample_axis.GetValue(i) / t0;
        field.SetPolar(i, std::exp(-0.5 * x * x), 0.3 * x * x);
    }
    field.ScaleToPowerSum(1e-9);
    return field;
}

struct StepContext {
    StepContext() : field(MakeChirpedPulse()) {
        pane.value[49] = 100e-15;
        position.current_distance = 0.5;
        position.accumulated_distance = 0.5;
        // A first measurement, so that every later one compares with a field of the same size.
        pane.MeasureAll(field, spectrum, nullptr, &set, &position, true);
    }
    CDataArrayComplex field;
    CDataArrayComplex spectrum;
    CNLSEParameter set;
    CPropagationPosition position;
    CMeasuredValueTable pane;
};

void BM_MeasureAll(benchmark::State& state) {
    StepContext context;
    for (auto _ : state) {
        context.pane.MeasureAll(context.field, context.spectrum, nullptr, &context.set, &context.position,
                                true);
        benchmark::DoNotOptimize(context.pane.value.data());
    }
}
BENCHMARK(BM_MeasureAll)->Unit(benchmark::kMicrosecond);

void BM_RecordedStepMeasurement(benchmark::State& state) {
    StepContext context;
    CMeasuredValueTable worker;
    for (auto _ : state) {
        worker = context.pane;
        worker.MeasureAll(context.field, context.spectrum, nullptr, &context.set, &context.position, true);
        benchmark::DoNotOptimize(worker.value.data());
    }
}
BENCHMARK(BM_RecordedStepMeasurement)->Unit(benchmark::kMicrosecond);

}  // namespace
