// Parameter variations: what a variation costs beyond its element runs, and what its parser grids cost.
//
// BM_VariationOverRuns: a one-dimensional variation of 100 fibre lengths (n = 2^12, 200 fixed steps)
// on a document with a view linked, so both central updates of every point run, and the chart's
// series rebuilt after every point; against the same 100 element runs through PropagateWT alone,
// interleaved in alternating order. "ratio" is the variation's time over the runs' time, "ratio_fastest"
// the same of the fastest repetition of each (less touched by other load on the machine).
//
// BM_BuildParserGrids: the three parser grids of nx by nx points (3 nx² parsers with about 640 bound
// names each); "MB" is the heap they take, "KB/parser" per parser.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "CChartModel.h"
#include "CHeadlessRunHost.h"
#include "CLumivoDoc.h"
#include "CMeasuredValueTable.h"
#include "CParameterVariationRun.h"
#include "CPlotRangeSelector.h"
#include "CThreadInfoStruct.h"
#include "CValueSeries.h"
#include "IDocumentView.h"
#include "IMeasurementHost.h"
#include "ParameterRows.h"
#include "ParameterVariationChart.h"
#include "PhysicalConstants.h"
#include "PropagationDriver.h"
#include "QuietDocument.h"

using namespace lumivo;

namespace {

constexpr int kPoints = 1 << 12;
constexpr int kSteps = 200;
constexpr int kVariationPoints = 100;


class CBenchMeasurementPane : public IMeasurementHost {
public:
    CBenchMeasurementPane() : m_previous(SetDockedMeasurementPane(this)) {}
    ~CBenchMeasurementPane() override { SetDockedMeasurementPane(m_previous); }
    CMeasuredValueTable& GetStartTable() override { return start; }
    CMeasuredValueTable& GetCurrentTable() override { return current; }
    CMeasuredValueTable start;
    CMeasuredValueTable current;

private:
    IMeasurementHost* m_previous;
};

// The dialog's part in a run: the chart's series rebuilt after every point.
class CBenchWindow : public IParameterVariationWindow {
public:
    explicit CBenchWindow(CParameterVariationSettings& s) : m_s(s) {}
    void TakeValues() override {}
    void ShowValues() override {}
    void UpdateResultChart() override { BuildResultChart(m_s, model, surface); }
    void PumpMessages() override {}
    CChartModel model;
    ParameterVariationSurface surface;

private:
    CParameterVariationSettings& m_s;
};

void FillPulse(CDataArrayComplex& field) {
    field.SetSize(kPoints);
    const double dt = field.sample_axis.SetTimeWindow(kPoints, 20e-12, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < kPoints; ++i) {
        const double t = (i - kPoints / 2) * dt / 200e-15;
        field.SetValue(i, std::sqrt(1e3 * dt) * std::exp(-t * t / 2.0), 0.0);
    }
    field.UpdateStatistics();
}

void SetUpFibre(CNLSEParameter& p) {
    p.NLSE_TYPE_OF_PROPAGATION = 0;
    p.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
    p.SetExpression(kRowFiberLength, "0.1");
    p.SetValue(kRowSteps, kSteps);
    p.SetExpression(kRowBeta2, "0.02");
    p.SetExpression(kRowLocalError, "0");  // fixed steps: every run does the same solver work
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_VariationOverRuns(benchmark::State& state) {
    InstallSynchronousSubElementRunner();
    CBenchMeasurementPane pane;
    bench::CQuietView view;
    CLumivoDoc doc;
    CHeadlessRunHost host;
    doc.SetRunHost(&host);
    doc.LinkView(&view);
    FillPulse(doc.CurrentData.FirstField);
    SetUpFibre(doc.Parameter);
    CParameterVariationSettings& s = doc.ParameterVariationSettings;
    s.SelectionToVary1 = kRowFiberLength;
    s.datapoints1 = kVariationPoints;
    s.start1 = 0.05;
    s.end1 = 0.15;
    CBenchWindow window(s);

    double variation = 0.0;
    double runs = 0.0;
    // The fastest of each: what remains when other load on the machine is left out.
    double fastestVariation = 1e300;
    double fastestRuns = 1e300;
    bool variationFirst = true;
    for (auto _ : state) {
        const auto runVariation = [&] {
            const auto start = std::chrono::steady_clock::now();
            CParameterVariationRun run(doc, s, &host, &window);
            run.Run(false, {});
            const double t = Seconds(std::chrono::steady_clock::now() - start);
            variation += t;
            fastestVariation = std::min(fastestVariation, t);
        };
        const auto runElements = [&] {
            const auto start = std::chrono::steady_clock::now();
            CNLSEParameter element;
            element.parser = nullptr;
            element = doc.Parameter;
            for (int ix = 0; ix < kVariationPoints; ++ix) {
                element.SetValue(kRowFiberLength,
                                 s.start1 + (s.end1 - s.start1) * ix / (kVariationPoints - 1));
                CDataArrayComplex field = doc.CurrentData.FirstField;
                CPropagationPosition position;
                CThreadInfoStruct context;
                context.Clear();
                context.Prepare(&element, &field, false, nullptr, std::string(), &position,
                                element.NLSE_NUMBER_OF_FRAMES_TO_WRITE, false, &pane, false, nullptr, 0,
                                true);
                PropagateWT(&context, &host, true, false, false, nullptr);
                context.Finish(&element, nullptr);
            }
            const double t = Seconds(std::chrono::steady_clock::now() - start);
            runs += t;
            fastestRuns = std::min(fastestRuns, t);
        };
        if (variationFirst) {
            runVariation();
            runElements();
        } else {
            runElements();
            runVariation();
        }
        variationFirst = !variationFirst;
    }
    state.counters["variation_s"] = variation / state.iterations();
    state.counters["runs_s"] = runs / state.iterations();
    state.counters["ratio"] = variation / runs;
    state.counters["ratio_fastest"] = fastestVariation / fastestRuns;
}
BENCHMARK(BM_VariationOverRuns)->Unit(benchmark::kSecond)->Iterations(8)->UseRealTime();

void BM_BuildParserGrids(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CParameterVariationSettings s;
    s.AllocateResults(n, n);
    double bytes = 0.0;
    for (auto _ : state) {
        s.BuildParserGrids(0, 0);
        const size_t before = mallinfo2().uordblks;
        s.BuildParserGrids(n, n);
        bytes = static_cast<double>(mallinfo2().uordblks - before);
    }
    state.counters["parsers"] = 3.0 * n * n;
    state.counters["MB"] = bytes / 1e6;
    state.counters["KB/parser"] = bytes / 1e3 / (3.0 * n * n);
}
BENCHMARK(BM_BuildParserGrids)->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
