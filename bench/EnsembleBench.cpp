// The pulse-energy noise ensemble (2^14 samples, 256 members, quantum noise, saved to a ".bpf" file)
// against its members made bare: per member the first field restored, scaled to a random energy, given
// quantum noise, and the central update (new field, measure, redraw) with windows that do nothing.
// "vs_bare" is the ratio of the two times, measured alternately; what the ensemble adds is the frame
// written per member and the running sums of the statistics.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "BenchSupport.h"
#include "CLumivoDoc.h"
#include "CPropagationFile.h"
#include "EnergyNoiseEnsemble.h"
#include "EvaluationSupport.h"
#include "PhysicalConstants.h"
#include "QuietDocument.h"
#include "RandomNumbers.h"
#include "ToolDialogSettings.h"

using namespace lumivo;
using lumivo::bench::Folder;

namespace {

constexpr int kEnsembleSamples = 1 << 14;
constexpr int kMembers = 256;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Ensemble {
    Ensemble() : previousPane(SetDockedMeasurementPane(&panes)) {
        doc.SetPanes(&panes);
        doc.LinkView(&view);
        CDataArrayComplex& field = doc.CurrentData.FirstField;
        field.SetSize(kEnsembleSamples);
        field.sample_axis.SetTimeWindow(kEnsembleSamples, 20e-12, kSpeedOfLight / 1060e-9);
        field.sample_axis.SwitchToTime();
        for (int i = 0; i < kEnsembleSamples; ++i) {
            const double t = (i - kEnsembleSamples / 2) / 200.0;
            field.SetPolar(i, 1e-4 / std::cosh(t), 0.1 * t * t);
        }
        field.ScaleToPowerSum(1e-9);
        settings.number_of_runs = kMembers;
        settings.energy_fluctuation_percent = 5.0;
        settings.quantum_noise = 1;
    }
    ~Ensemble() { SetDockedMeasurementPane(previousPane); }

    // The members without the ensemble around them.
    void Bare() {
        const CDataArrayComplex kept = doc.CurrentData.FirstField;
        const CViewUpdateRequest request =
            RequestOf({&CViewUpdateRequest::bNewField, &CViewUpdateRequest::bMeasure, &CViewUpdateRequest::bRedraw});
        for (int u = 0; u < kMembers; ++u) {
            CDataArrayComplex& field = doc.CurrentData.FirstField;
            field = kept;
            field.ScaleToPowerSum((1.0 + 0.01 * GaussianDeviate(doc.NoiseSeed) * 5.0) * kept.power_sum);
            field.TimeToFrequency(false);
            field.sample_axis.SwitchToFrequency();
            for (int i = 0; i < kEnsembleSamples; ++i) {
                const double v = std::sqrt(std::fabs(kTwoPi * field.sample_axis.GetValue(i) * kHbar));
                const double phase = RandomNoiseInteger() * kTwoPi / 32767.0;
                field.AddReal(i, v * std::cos(phase));
                field.AddImag(i, v * std::sin(phase));
            }
            field.FrequencyToTime(false);
            field.sample_axis.SwitchToTime();
            doc.UpdateContents(&request, nullptr);
        }
        doc.CurrentData.FirstField = kept;
        doc.UpdateContents(&request, nullptr);
    }

    bool Run() {
        CPropagationFile file;
        file.SetFileName(Folder().File("ensemble.bpf"));
        if (!file.OpenForWriting(false, doc.CurrentData.FirstField, nullptr)) return false;
        CDataArrayComplex statistics;
        return BuildEnergyNoiseEnsemble(doc, settings, &file, statistics) && file.Close() &&
               statistics.GetSize() == kEnsembleSamples;
    }

    bench::QuietUi ui;
    bench::CQuietPanes panes;
    IMeasurementHost* previousPane;
    bench::CQuietView view;
    CLumivoDoc doc;
    CEnergyNoiseSettings settings;
};

void BM_EnergyNoiseEnsemble(benchmark::State& state) {
    Ensemble ensemble;
    double built = 0.0, bare = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!Folder().IsUsable() || !ensemble.Run()) {
            state.SkipWithError("the ensemble could not be written");
            break;
        }
        const double seconds = Since(start);
        start = Clock::now();
        ensemble.Bare();
        bare += Since(start);
        built += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["vs_bare"] = built / bare;
    state.counters["member_us"] = built / static_cast<double>(state.iterations()) / kMembers * 1e6;
}
BENCHMARK(BM_EnergyNoiseEnsemble)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
