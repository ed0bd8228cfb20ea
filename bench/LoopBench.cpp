// The multi-element loop against the element runs it is made of: a fibre (2^12 samples, 50 fixed steps)
// and a saturable absorber, both used forward and backward, for 200 round trips with one slice per
// round trip into a binary propagation file and the convergence test on, set against the same 800
// element runs started through PropagateWT alone. A loop of two cheap lumped elements (filters) shows
// the overhead per round trip where it weighs most.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "CHeadlessRunHost.h"
#include "CLumivoDoc.h"
#include "CThreadInfoStruct.h"
#include "ElementActions.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"
#include "PropagationDriver.h"

using namespace lumivo;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPoints = 1 << 12;
constexpr int kRoundTrips = 200;

void FillPulse(CLumivoDoc& doc) {
    CDataArrayComplex& field = doc.CurrentData.FirstField;
    field.SetSize(kPoints);
    const double dt = field.sample_axis.SetTimeWindow(kPoints, 20e-12, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < kPoints; ++i) {
        const double t = (i - kPoints / 2) * dt / 300e-15;
        field.SetValue(i, std::sqrt(1e3 * dt) * std::exp(-t * t / 2.0), 0.0);
    }
    doc.CurrentData.SecondField.SetSize(kPoints);
}

void SetUp(CLumivoDoc::ElementSets& elements, bool fibre) {
    if (fibre) {
        CNLSEParameter& f = elements[0];
        f.NLSE_TYPE_OF_PROPAGATION = kElementFibre;
        f.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
        f.SetExpression(kRowFiberLength, "0.5");
        f.SetValue(kRowSteps, 50);
        f.SetExpression(kRowBeta2, "0.02");
        f.SetExpression(kRowLocalError, "0");
        f.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 1;
        elements[1].NLSE_TYPE_OF_PROPAGATION = kElementSaturableAbsorber;
    } else {
        // Two cheap lumped elements (spectral filters), where the loop's own work weighs most.
        elements[0].NLSE_TYPE_OF_PROPAGATION = kElementCustomFilter;
        elements[1].NLSE_TYPE_OF_PROPAGATION = kElementCustomFilter;
    }
}

// The loop and the bare runs of the same elements, alternately, in one benchmark.
void RunPair(benchmark::State& state, bool fibre) {
    bench::QuietUi quiet;
    CHeadlessRunHost host;
    const std::string base = bench::Folder().File("loop.bpf");
    double loopSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state) {
        {
            CLumivoDoc doc;
            doc.SetRunHost(&host);
            FillPulse(doc);
            doc.ME_number_of_loops = kRoundTrips;
            doc.StopIfConverged = 1;
            doc.ME_ConvergencyLevel = 1e-300;
            auto elements = std::make_unique<CLumivoDoc::ElementSets>();
            SetUp(*elements, fibre);
            CLumivoDoc::SlotFlags loaded{true, true};
            auto& t = doc.ElementFileTable;
            t.buse_in_forward_loop[0] = t.buse_in_forward_loop[1] = true;
            t.buse_in_backward_loop[0] = t.buse_in_backward_loop[1] = true;
            t.bSave_fw[0] = true;
            const auto t0 = Clock::now();
            doc.RunMultiElementLoop(*elements, loaded, t.buse_in_forward_loop, t.buse_in_backward_loop, t.bSave_fw,
                                    t.bSave_bw, base, false, false, 1, false);
            loopSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        }
        {
            CLumivoDoc doc;
            FillPulse(doc);
            auto elements = std::make_unique<CLumivoDoc::ElementSets>();
            SetUp(*elements, fibre);
            CThreadInfoStruct context;
            context.Clear();
            const auto t0 = Clock::now();
            for (int r = 0; r < kRoundTrips; ++r) {
                for (const int slot : {0, 1, 1, 0}) {
                    CNLSEParameter& element = (*elements)[slot];
                    context.Prepare(&element, &doc.CurrentData.FirstField, false, nullptr, std::string(),
                                    &doc.CurrentData.Position, element.NLSE_NUMBER_OF_FRAMES_TO_WRITE, false, nullptr,
                                    false, nullptr, 2, false);
                    PropagateWT(&context, &host, true, false, false, &doc);
                    context.Finish(&element, &doc);
                }
            }
            bareSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["loop_ms"] = loopSeconds / n * 1e3;
    state.counters["runs_ms"] = bareSeconds / n * 1e3;
    state.counters["ratio"] = loopSeconds / bareSeconds;
    state.counters["overhead_us_per_roundtrip"] = (loopSeconds - bareSeconds) / n / kRoundTrips * 1e6;
}

void BM_LoopOverElementRuns(benchmark::State& state) { RunPair(state, true); }
void BM_LumpedLoopOverElementRuns(benchmark::State& state) { RunPair(state, false); }

}  // namespace

BENCHMARK(BM_LoopOverElementRuns)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LumpedLoopOverElementRuns)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
