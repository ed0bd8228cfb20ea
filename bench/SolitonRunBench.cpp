// A whole adaptive run of a third-order soliton at the default local error goal (1e-5): a sech pulse
// of T0 = 100 fs (176 fs FWHM) at N = 3 in a fibre of beta2 = -0.02 ps²/m over 15 soliton periods in
// 100 nominal steps, on a window of 20 ps with 2^12 or 2^16 samples. The soliton comes back to its
// input at every period, so the run's answer is known: besides its time the benchmark reports the
// accepted trials ("steps"), the rejected ones ("retries") and how far the result is from the input
// (peak power and FWHM against the input's, largest deviation of the power relative to its peak).
// The peak power is set from the element's own gamma for N = 3: the run is the same in soliton units
// whatever gamma the fibre has.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "AdaptiveStep.h"
#include "CDataArrayComplex.h"
#include "CNLSEParameter.h"
#include "CProgressState.h"
#include "CPropagationPosition.h"
#include "CSolverWorkspace.h"
#include "CThreadInfoStruct.h"
#include "FftPlanning.h"
#include "NumberText.h"
#include "PhysicalConstants.h"

using namespace lumivo;

namespace {

constexpr double kT0 = 100e-15;       // s
constexpr double kBeta2 = -0.02e-24;  // s²/m
constexpr double kWindow = 20e-12;    // s
constexpr double kOrder = 3.0;        // soliton order N
constexpr double kPeriods = 15.0;
constexpr int kNominalSteps = 100;
constexpr double kCentreWavelength = 1060e-9;

// Full width at half maximum of |A|² in seconds, measured as the program measures it.
double Fwhm(const CDataArrayComplex& field) {
    CDataArrayComplex copy(field);
    copy.sample_axis.SwitchToTime();
    copy.UpdateStatistics();
    double left = 0.0;
    double right = 0.0;
    return copy.GetFwhm(left, right);
}

// Transforms of n samples on the measured plans that the program runs on once they exist.
void UseMeasuredPlans(int n) {
    CDataArrayComplex probe(n);
    probe.TimeToFrequency(false);
    WaitForMeasuredFftPlans(n, std::chrono::minutes(2));
}

double Peak(const CDataArrayComplex& field) {
    double peak = 0.0;
    for (int i = 0; i < field.GetSize(); ++i) peak = std::max(peak, field.GetIntensity(i));
    return peak;
}

void BM_DefaultGoalSoliton(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    GetProgressState().SetStopRequest(false);
    UseMeasuredPlans(n);

    CNLSEParameter parameters;
    parameters.NLSE_TYPE_OF_PROPAGATION = 0;
    parameters.NLSE_TYPE_OF_DISPERSION = 0;
    parameters.NLSE_DISPERSION_TAYLOR_WAVELENGTH = kCentreWavelength * 1e9;
    const double dispersionLength = kT0 * kT0 / std::fabs(kBeta2);
    const double length = kPeriods * kPi / 2.0 * dispersionLength;
    parameters.SetExpression(3, FormatShortestDouble(length));
    parameters.SetValue(4, kNominalSteps);
    parameters.SetExpression(8, FormatShortestDouble(kBeta2 * 1e24));
    parameters.SetExpression(10, "0");
    parameters.SetExpression(11, "0");
    parameters.SetExpression(24, "1e-5");

    CDataArrayComplex input(n);
    const double dt = input.sample_axis.SetTimeWindow(n, kWindow, kSpeedOfLight / kCentreWavelength);
    input.sample_axis.SwitchToTime();
    const double gamma = parameters.GetGamma(input);
    const double peakPower = kOrder * kOrder * std::fabs(kBeta2) / (gamma * kT0 * kT0);
    for (int i = 0; i < n; ++i) {
        const double s = 1.0 / std::cosh((i - n / 2) * dt / kT0);
        input.SetValue(i, std::sqrt(peakPower * dt) * s, 0.0);
    }
    input.UpdateStatistics();

    double steps = 0.0;
    double retries = 0.0;
    CDataArrayComplex field;
    for (auto _ : state) {
        field = input;
        parameters.PreparePropagation(&field, nullptr, true, true, false, false, true);
        parameters.step_stats.Reset();
        CThreadInfoStruct context;
        CPropagationPosition position;
        context.position = &position;
        CSolverWorkspace workspace;
        double h = parameters.GetStepLength();
        steps = 0.0;
        for (int k = 0; k < kNominalSteps; ++k)
            steps += AdaptiveStep(h, parameters, field, nullptr, context, workspace);
        retries = static_cast<double>(parameters.step_stats.dz_halved);
        benchmark::DoNotOptimize(field.GetReal(n / 2));
    }
    double deviation = 0.0;
    for (int i = 0; i < n; ++i)
        deviation = std::max(deviation, std::fabs(field.GetIntensity(i) - input.GetIntensity(i)));
    state.counters["steps"] = steps;
    state.counters["retries"] = retries;
    state.counters["gamma"] = gamma;
    state.counters["peak_ratio"] = Peak(field) / Peak(input);
    state.counters["fwhm_fs"] = Fwhm(field) * 1e15;
    state.counters["input_fwhm_fs"] = Fwhm(input) * 1e15;
    state.counters["deviation"] = deviation / Peak(input);
}

}  // namespace

BENCHMARK(BM_DefaultGoalSoliton)->Arg(1 << 12)->Arg(1 << 16)->Iterations(1)->Unit(benchmark::kSecond);
