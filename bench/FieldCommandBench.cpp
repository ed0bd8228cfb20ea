// The document's field commands on a 2^16-sample field, each against the frame of 16 ms it may take:
// - every pulse, grid, noise, phase, selection, memory and second-field command, its own work only
//   (the document's central update is left out, its cost is DocumentBench's);
// - one slider step of the constant phase, the convolution and the time shift;
// - one regeneration of the create-pulse dialog, with a central update on windows that do nothing.
// Counters: ms per call and frames = ms / 16.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CLumivoDoc.h"
#include "CMapBuffer.h"
#include "CMeasuredValueTable.h"
#include "CPlotRangeSelector.h"
#include "CValueSeries.h"
#include "CreatePulsePresenter.h"
#include "DocumentCommandTable.h"
#include "FftPlanning.h"
#include "FieldGridCommands.h"
#include "FieldNoiseCommands.h"
#include "FieldTools.h"
#include "IDocumentPanes.h"
#include "IDocumentView.h"
#include "IFieldCommandDialogs.h"
#include "IMeasurementHost.h"
#include "MemoryCommands.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"
#include "QuietDocument.h"

using namespace lumivo;

namespace {

using bench::CQuietPanes;
using bench::CQuietView;
using bench::FillPulse;
using bench::kSamples;
constexpr double kFrameMs = 16.0;

// Dialogs that answer at once: the default pulse train, the shown energy, Copy.
class CAnsweringDialogs : public IFieldCommandDialogs {
public:
    bool RunCreatePulse(CCreatePulsePresenter&) override { return false; }
    bool EditPulseTrain(CPulseTrainSettings&) override { return true; }
    bool EditPulseEnergy(double&) override { return true; }
    bool EditCopySpectrum(CCopySpectrumSettings&) override { return false; }
    bool AskDecimalPoint(bool& decimalPoint) override {
        decimalPoint = true;
        return false;  // the analysis, not the clipboard
    }
    bool EditRecompressSettings(CLumivoDoc&, CRecompressSettings&) override { return false; }
    void RunConvolution(CLumivoDoc&, const CDataArrayComplex&) override {}
    void RunConstantPhase(CLumivoDoc&) override {}
    void RunPhaseShifts(CLumivoDoc&) override {}
    void RunFitParabolic(CLumivoDoc&) override {}
    void RunDispersiveMedium(CLumivoDoc&) override {}
    void RunRateEquationResults(CLumivoDoc&, CNLSEParameter&) override {}
};

// A document whose central update does nothing, so that a command's time is its own work.
class CNoUpdateDoc : public CLumivoDoc {
public:
    void UpdateContents(const CViewUpdateRequest*, CNLSEParameter*) override {}
};

struct Linked {
    Linked() : previousPane(SetDockedMeasurementPane(&panes)) {
        doc->SetPanes(&panes);
        doc->LinkView(&view);
        panes.current.value[20] = 5e12;  // the spectral FWHM the parabolic spectrum reads
        Reset();
        // A few snapshots: the stack then reuses the oldest one's memory, as in a long session.
        doc->SetUndoMemoryBudget(4 * doc->CurrentData.GetSampleBytes());
    }
    ~Linked() { SetDockedMeasurementPane(previousPane); }
    void Reset() {
        FillPulse(doc->CurrentData.FirstField);
        doc->CurrentData.SecondField = doc->CurrentData.FirstField;
        doc->CurrentData.bUseSecondField = 1;
        doc->MemoryField = doc->CurrentData.FirstField;
        doc->FieldBank[0] = doc->CurrentData.FirstField;
    }
    CQuietView view;
    CQuietPanes panes;
    IMeasurementHost* previousPane;
    std::unique_ptr<CLumivoDoc> doc = std::make_unique<CNoUpdateDoc>();
    CAnsweringDialogs dialogs;
};

void Report(benchmark::State& state, double seconds) {
    const double ms = seconds / static_cast<double>(state.iterations()) * 1e3;
    state.counters["ms"] = ms;
    state.counters["frames"] = ms / kFrameMs;
}

// Runs command on a fresh 2^16 field each time; resizing commands get their field back untimed.
void RunCommand(benchmark::State& state, const std::function<void(Linked&)>& command, bool resizes) {
    Linked linked;
    double seconds = 0.0;
    for (auto _ : state) {
        if (resizes) {
            state.PauseTiming();
            linked.Reset();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        command(linked);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(linked.doc->CurrentData.FirstField.GetSamples());
    }
    Report(state, seconds);
}

struct Command {
    const char* name;
    std::function<void(Linked&)> run;
    bool resizes;
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"TrainOfPulses", [](Linked& l) { OnTrainOfPulses(*l.doc, l.dialogs); }, false},
        {"SetPulseEnergy", [](Linked& l) { OnSetPulseEnergy(*l.doc, l.dialogs); }, false},
        {"Fft", [](Linked& l) { OnFft(*l.doc); }, false},
        {"InverseFft", [](Linked& l) { OnInverseFft(*l.doc); }, false},
        {"DoubleSpectralRange", [](Linked& l) { OnDoubleSpectralRange(*l.doc); }, true},
        {"DoubleTemporalRange", [](Linked& l) { OnDoubleTemporalRange(*l.doc); }, true},
        {"DoubleTemporalRangeByReplica", [](Linked& l) { OnDoubleTemporalRangeByReplica(*l.doc); }, true},
        {"HalveSpectralRange", [](Linked& l) { OnHalveSpectralRange(*l.doc); }, true},
        {"HalveTemporalRange", [](Linked& l) { OnHalveTemporalRange(*l.doc); }, true},
        {"SetPositionToZero", [](Linked& l) { OnSetPositionToZero(*l.doc); }, false},
        {"AddNoise", [](Linked& l) { OnAddNoise(*l.doc); }, false},
        {"AddPoissonNoise", [](Linked& l) { OnAddPoissonNoise(*l.doc); }, false},
        {"AddQuantumNoise", [](Linked& l) { OnAddQuantumNoise(*l.doc); }, false},
        {"ScrambleSpectralPhase", [](Linked& l) { OnScrambleSpectralPhase(*l.doc); }, false},
        {"MakePartialIncoherent", [](Linked& l) { OnMakePartialIncoherent(*l.doc); }, false},
        {"ZeroPhaseSpectrum", [](Linked& l) { OnZeroPhaseSpectrum(*l.doc); }, false},
        {"Modulation", [](Linked& l) { OnModulation(*l.doc); }, false},
        {"ReverseIntensity", [](Linked& l) { OnReverseIntensity(*l.doc); }, false},
        {"ParabolicSpectrum", [](Linked& l) { OnParabolicSpectrum(*l.doc); }, false},
        {"RamanResponseFunction", [](Linked& l) { OnRamanResponseFunction(*l.doc); }, false},
        {"SelectionZeroPhaseOfSpectrum",
         [](Linked& l) {
             OnSelectionOperation(*l.doc, SelectionOperation::kZeroPhase, {2, 1000, 60000});
         },
         false},
        {"SelectionZeroOutside",
         [](Linked& l) {
             OnSelectionOperation(*l.doc, SelectionOperation::kZeroOutside, {1, 1000, 60000});
         },
         false},
        {"SetMemory", [](Linked& l) { OnSetMemory(*l.doc); }, false},
        {"GetMemory", [](Linked& l) { OnGetMemory(*l.doc); }, false},
        {"ClearMemory", [](Linked& l) { OnClearMemory(*l.doc); }, false},
        {"AddToMemory", [](Linked& l) { OnAddToMemory(*l.doc, false); }, false},
        {"SwapMemory", [](Linked& l) { OnSwapMemory(*l.doc); }, false},
        {"ExchangeFields", [](Linked& l) { OnExchangeFields(*l.doc); }, false},
        {"MergeFields", [](Linked& l) { OnMergeFields(*l.doc); }, true},
        {"SetSecondPolarizationMode", [](Linked& l) { OnSetSecondPolarizationMode(*l.doc); }, false},
        {"MultipulseAnalysis", [](Linked& l) { OnCopyMultipulseAnalysis(*l.doc, l.dialogs); }, false},
    };
    return commands;
}

// One slider step of a tool: the field recomputed from its working copy at a new position.
void RunSliderStep(benchmark::State& state, void (*apply)(CDataArrayComplex&, const CDataArrayComplex&, int),
                   int from, int to) {
    CDataArrayComplex working;
    FillPulse(working);
    CDataArrayComplex field(working);
    double seconds = 0.0;
    int position = from;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        apply(field, working, position);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        position = position == to ? from : position + 1;
        benchmark::DoNotOptimize(field.GetSamples());
    }
    Report(state, seconds);
}

// One regeneration of the create-pulse dialog at 2^16 samples, its central update included; the
// pulse alone and the central update alone are timed in the same loop. Timed on the measured FFT
// plans: the program runs on estimated ones only for the first seconds after a size first appears,
// and a user edits the pulse for longer than that.
void BM_RegeneratePulse(benchmark::State& state) {
    WaitForMeasuredFftPlans(kSamples, std::chrono::minutes(2));
    CQuietView view;
    CQuietPanes panes;
    IMeasurementHost* previous = SetDockedMeasurementPane(&panes);
    CLumivoDoc doc;
    doc.SetPanes(&panes);
    doc.LinkView(&view);
    doc.Parameter.SetExpression(kRowPulseDataPoints, "65536");
    doc.Parameter.NLSE_PULSE_CREATE_TIME_INTERVALL = 20.0;
    doc.Parameter.SetExpression(kRowPulseChirp, "2000");
    CCreatePulsePresenter pulse(&doc);
    pulse.m_pParameter = &doc.Parameter;
    pulse.Initialise();
    const CViewUpdateRequest update = FullUpdateRequest();
    double whole = 0.0;
    double alone = 0.0;
    double updateAlone = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        pulse.RegeneratePulse(true, nullptr);
        const auto t1 = std::chrono::steady_clock::now();
        pulse.RegeneratePulse(false, nullptr);
        const auto t2 = std::chrono::steady_clock::now();
        doc.UpdateContents(&update, nullptr);
        const auto t3 = std::chrono::steady_clock::now();
        whole += std::chrono::duration<double>(t1 - t0).count();
        alone += std::chrono::duration<double>(t2 - t1).count();
        updateAlone += std::chrono::duration<double>(t3 - t2).count();
    }
    Report(state, whole);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["pulse_ms"] = alone / iterations * 1e3;
    state.counters["update_ms"] = updateAlone / iterations * 1e3;
    SetDockedMeasurementPane(previous);
}
BENCHMARK(BM_RegeneratePulse)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool kRegistered = [] {
    for (const Command& command : Commands())
        benchmark::RegisterBenchmark(
            (std::string("BM_FieldCommand/") + command.name).c_str(),
            [&command](benchmark::State& state) { RunCommand(state, command.run, command.resizes); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("BM_SliderStep/ConstantPhase", [](benchmark::State& s) {
        RunSliderStep(s, ApplyConstantPhase, 0, 100);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SliderStep/Convolution", [](benchmark::State& s) {
        RunSliderStep(s, ApplyConvolution, 0, 1000);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SliderStep/TimeShift", [](benchmark::State& s) {
        RunSliderStep(s, ApplyTimeShift, -100, 100);
    })->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
