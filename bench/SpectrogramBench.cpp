// The raw spectrogram of a field of 2^13 samples (one panel) against 2^13 forward transforms of
// 2^13 points alone (FFTW, measured plan, out of place, the same input every time), on one thread
// in one loop, alternating which goes first; "ratio" is the spectrogram over the transforms. The
// same spectrogram on 1, 2 and 4 threads follows. The document keeps its raw spectrogram, so the
// 512 MB of it are allocated once, before the timing.

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <vector>

#include "BenchSupport.h"
#include "CDataArrayComplex.h"
#include "CPlotRangeSelector.h"
#include "ParallelLoop.h"
#include "Spectrograms.h"

using namespace lumivo;

namespace {

constexpr int kSamples = 1 << 13;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A chirped Gaussian of T0 1 ps in a 20 ps window.
const CDataArrayComplex& Field() {
    static const CDataArrayComplex field = [] {
        CDataArrayComplex f(kSamples);
        f.sample_axis.SetTimeWindow(kSamples, 20e-12, 2e14);
        const double dt = 20e-12 / (kSamples - 1);
        for (int i = 0; i < kSamples; ++i) {
            const double t = (i - kSamples / 2) * dt / 1e-12;
            f.SetPolar(i, std::exp(-0.5 * t * t), 3.0 * t * t);
        }
        return f;
    }();
    return field;
}

// One spectrogram panel with a raw spectrogram kept from run to run.
struct Panel {
    Panel() {
        axis = Field().sample_axis;
        selector.Reset(kSamples);
    }
    std::vector<SpectrogramPanelEntry> Entries() {
        return {{&axis, &axis, &selector, &selector, &map, &raw, 250.0}};
    }
    CDataAxisTimeFrequency axis, store;
    CPlotRangeSelector selector;
    CMapBuffer map, raw;
};

// kSamples forward transforms of kSamples points with a plan made once.
class BareTransforms {
public:
    BareTransforms() : m_in(kSamples), m_out(kSamples) {
        auto* in = reinterpret_cast<fftw_complex*>(m_in.data());
        auto* out = reinterpret_cast<fftw_complex*>(m_out.data());
        m_plan = fftw_plan_dft_1d(kSamples, in, out, FFTW_FORWARD, FFTW_MEASURE);
        for (int i = 0; i < kSamples; ++i)
            m_in[static_cast<size_t>(i)] = {Field().GetReal(i), Field().GetImag(i)};
    }
    ~BareTransforms() { fftw_destroy_plan(m_plan); }
    BareTransforms(const BareTransforms&) = delete;
    BareTransforms& operator=(const BareTransforms&) = delete;
    void Run() {
        for (int x = 0; x < kSamples; ++x) fftw_execute(m_plan);
        benchmark::DoNotOptimize(m_out.data());
    }

private:
    std::vector<std::complex<double>> m_in, m_out;
    fftw_plan m_plan;
};

void BM_SpectrogramOverTransforms(benchmark::State& state) {
    const bench::QuietUi quiet;
    const int saved = GetParallelThreadCount();
    SetParallelThreadCount(1);
    Panel panel;
    BareTransforms bare;
    ComputeSpectrogram(&Field(), panel.Entries(), panel.store);
    double oursSeconds = 0.0, bareSeconds = 0.0;
    bool oursFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = Clock::now();
            if (oursFirst == (turn == 0)) {
                ComputeSpectrogram(&Field(), panel.Entries(), panel.store);
                oursSeconds += SecondsSince(start);
            } else {
                bare.Run();
                bareSeconds += SecondsSince(start);
            }
        }
        oursFirst = !oursFirst;
    }
    SetParallelThreadCount(saved);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds / iterations * 1e3;
    state.counters["bare_ms"] = bareSeconds / iterations * 1e3;
    state.counters["ratio"] = oursSeconds / bareSeconds;
}

void BM_SpectrogramOnThreads(benchmark::State& state) {
    const bench::QuietUi quiet;
    const int saved = GetParallelThreadCount();
    SetParallelThreadCount(static_cast<int>(state.range(0)));
    Panel panel;
    ComputeSpectrogram(&Field(), panel.Entries(), panel.store);
    for (auto _ : state) ComputeSpectrogram(&Field(), panel.Entries(), panel.store);
    SetParallelThreadCount(saved);
}

}  // namespace

BENCHMARK(BM_SpectrogramOverTransforms)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_SpectrogramOnThreads)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
