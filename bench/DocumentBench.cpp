// The document's costs against what they must do anyway, each ratio measured in the same loop:
// - the central update of a field command (new field, measure, redraw; 2^16 samples; windows that do
//   nothing) against the sum of its parts alone: the two transforms, two unwrapped phases and the
//   autocorrelation it names and one MeasureAll. The rest is copies and statistics passes.
// - PushUndo, and Undo followed by Restore, with 500 snapshots stored against one stored.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "CLumivoDoc.h"
#include "QuietDocument.h"
#include "CMapBuffer.h"
#include "CMeasuredValueTable.h"
#include "CPlotRangeSelector.h"
#include "CValueSeries.h"
#include "IDocumentPanes.h"
#include "IDocumentView.h"
#include "IMeasurementHost.h"
#include "PhysicalConstants.h"

using namespace lumivo;

namespace {

using bench::CQuietView;
using bench::FillPulse;
using bench::kSamples;
using Clock = std::chrono::steady_clock;

struct LinkedDocument {
    LinkedDocument() : previousPane(SetDockedMeasurementPane(&panes)) {
        doc->SetPanes(&panes);
        doc->LinkView(&view);
        FillPulse(doc->CurrentData.FirstField);
    }
    ~LinkedDocument() { SetDockedMeasurementPane(previousPane); }
    CQuietView view;
    bench::CQuietPanes panes;
    IMeasurementHost* previousPane;
    std::unique_ptr<CLumivoDoc> doc = std::make_unique<CLumivoDoc>();
};

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_FieldCommandUpdate(benchmark::State& state) {
    LinkedDocument linked;
    CLumivoDoc& doc = *linked.doc;
    CViewUpdateRequest request(false);
    request.bNewField = true;
    request.bMeasure = true;
    request.bRedraw = true;
    doc.UpdateContents(&request, nullptr);

    // The parts, on arrays of their own that hold the same data.
    CDataArrayComplex field(doc.CurrentData.FirstField);
    CDataArrayComplex spectrum(field);
    spectrum.TimeToFrequency(false);
    CDataArrayComplex phase;
    CDataArrayComplex autocorrelation(field);
    CDataArrayComplex measuredSpectrum;
    CMeasuredValueTable table;
    table.MeasureAll(field, measuredSpectrum, &doc.MemoryField, nullptr, &doc.CurrentData.Position, true);

    double updateSeconds = 0.0;
    double partSeconds = 0.0;
    bool updateFirst = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (updateFirst) doc.UpdateContents(&request, nullptr);
        const auto t1 = Clock::now();
        spectrum.TimeToFrequency(false);
        spectrum.TimeToFrequency(false);
        phase.SetUnwrappedPhase(field);
        phase.SetUnwrappedPhase(spectrum);
        autocorrelation.ToAutocorrelation();
        table.MeasureAll(field, measuredSpectrum, &doc.MemoryField, nullptr, &doc.CurrentData.Position, true);
        const auto t2 = Clock::now();
        if (!updateFirst) doc.UpdateContents(&request, nullptr);
        const auto t3 = Clock::now();
        updateSeconds += updateFirst ? Seconds(t0, t1) : Seconds(t2, t3);
        partSeconds += Seconds(t1, t2);
        updateFirst = !updateFirst;
        benchmark::DoNotOptimize(table.value.data());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["update_us"] = updateSeconds / iterations * 1e6;
    state.counters["parts_us"] = partSeconds / iterations * 1e6;
    state.counters["ratio"] = updateSeconds / partSeconds;
}
BENCHMARK(BM_FieldCommandUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A document whose budget holds exactly `stored` snapshots of a two-field 2^16 state, filled up.
std::unique_ptr<CLumivoDoc> MakeStackedDocument(int stored) {
    auto doc = std::make_unique<CLumivoDoc>();
    FillPulse(doc->CurrentData.FirstField);
    doc->CurrentData.SecondField = doc->CurrentData.FirstField;
    doc->CurrentData.bUseSecondField = 1;
    doc->SetUndoMemoryBudget(static_cast<size_t>(stored) * doc->CurrentData.GetSampleBytes());
    for (int k = 0; k < stored; ++k) doc->PushUndo();
    return doc;
}

// Arguments: 0 PushUndo, 1 Undo followed by Restore.
void BM_UndoStackDepth(benchmark::State& state) {
    const bool stepping = state.range(0) != 0;
    auto one = MakeStackedDocument(1);
    auto many = MakeStackedDocument(500);
    auto operate = [stepping](CLumivoDoc& doc) {
        if (stepping) {
            doc.OnUndo();
            doc.OnRestore();
        } else {
            doc.PushUndo();
        }
    };
    double oneSeconds = 0.0;
    double manySeconds = 0.0;
    bool oneFirst = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        operate(oneFirst ? *one : *many);
        const auto t1 = Clock::now();
        operate(oneFirst ? *many : *one);
        const auto t2 = Clock::now();
        oneSeconds += oneFirst ? Seconds(t0, t1) : Seconds(t1, t2);
        manySeconds += oneFirst ? Seconds(t1, t2) : Seconds(t0, t1);
        oneFirst = !oneFirst;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["one_us"] = oneSeconds / iterations * 1e6;
    state.counters["500_us"] = manySeconds / iterations * 1e6;
    state.counters["ratio"] = manySeconds / oneSeconds;
    state.counters["stored"] = static_cast<double>(many->UndoStack.size());
}
BENCHMARK(BM_UndoStackDepth)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("undo_restore")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
