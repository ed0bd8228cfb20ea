// The propagation maps of a run of 1000 frames of 2^14 samples. Reading: ReadPropagationFrames (the
// whole file into the document's store, spectra included) against reading the same frames with
// CPropagationFile::ReadFrame alone, for both forms. Cutting: FillPropagationPanels for one
// temporal and one spectral panel (frequency mode, whole range, maps freed before as the document
// does) against one plain pass that reads every value of the four store matrices once. Each pair
// runs in one loop, alternating which goes first; "ratio" is ours over the reference. Status texts
// are not shown.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "BenchSupport.h"
#include "CDataArrayComplex.h"
#include "CPlotRangeSelector.h"
#include "CPropagationFile.h"
#include "ParallelLoop.h"
#include "PropagationMaps.h"
#include "ScratchFolder.h"

using namespace lumivo;

namespace {

constexpr int kSamples = 1 << 14;
constexpr int kFrames = 1000;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bench::ScratchFolder& Folder() {
    static bench::ScratchFolder folder("lumivo-mapbench-");
    return folder;
}

// A chirped pulse with noise, written 1000 times; the path, or empty when it could not be written.
std::string RunFile(bool xml) {
    const std::string path = Folder().File(xml ? "run.bpfx" : "run.bpf");
    static bool written[2] = {false, false};
    if (written[xml]) return path;
    CDataArrayComplex field(kSamples);
    field.sample_axis.SetTimeWindow(kSamples, 20e-12, 2.8e14);
    std::mt19937 gen(11);
    std::normal_distribution<double> noise(0.0, 1e-6);
    for (int i = 0; i < kSamples; ++i) {
        const double t = (i - kSamples / 2) / 1000.0;
        const double envelope = 1e-3 * std::exp(-t * t);
        field.SetValue(i, envelope * std::cos(3.0 * t * t) + noise(gen),
                       envelope * std::sin(3.0 * t * t) + noise(gen));
    }
    CPropagationFile file;
    file.SetFileName(path);
    if (!Folder().IsUsable() || !file.OpenForWriting(false, field, nullptr)) return {};
    for (int k = 0; k < kFrames; ++k) {
        CPropagationPosition position;
        position.accumulated_distance = 1e-3 * k;
        if (!file.AppendFrame(false, &position, &field, nullptr)) return {};
    }
    if (!file.Close()) return {};
    written[xml] = true;
    return path;
}

bool ReadFramesAlone(const std::string& path) {
    CPropagationFile file;
    file.SetFileName(path);
    if (!file.OpenForReading() || file.number_of_frames != kFrames) return false;
    CDataArrayComplex field(kSamples), second(kSamples);
    for (int k = 0; k < kFrames; ++k) {
        CPropagationPosition position;
        if (!file.ReadFrame(k, &field, &second, &position)) return false;
        benchmark::DoNotOptimize(field.GetSamples());
    }
    return true;
}

void BM_PropagationMapsReadOverReadFrame(benchmark::State& state) {
    const bench::QuietUi quiet;
    const bool xml = state.range(0) == 0;
    const std::string path = RunFile(xml);
    if (path.empty()) {
        state.SkipWithError("the propagation file could not be written");
        return;
    }
    // The document keeps its store, and a file read again after a run mostly has the same size: the
    // store is filled once before (a first read also has the system clear 0.5 GB of fresh pages).
    CDataAxisTimeFrequency axis;
    std::vector<CPropagationPosition> positions;
    PropagationMatrices matrices;
    ReadPropagationFrames(path, axis, positions, matrices);
    double oursSeconds = 0.0, aloneSeconds = 0.0;
    bool oursFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = Clock::now();
            if (oursFirst == (turn == 0)) {
                ReadPropagationFrames(path, axis, positions, matrices);
                oursSeconds += SecondsSince(start);
                if (matrices[kFieldReal].m_height != kFrames) state.SkipWithError("the store was not filled");
            } else {
                if (!ReadFramesAlone(path)) state.SkipWithError("the frames could not be read");
                aloneSeconds += SecondsSince(start);
            }
        }
        oursFirst = !oursFirst;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds / iterations * 1e3;
    state.counters["alone_ms"] = aloneSeconds / iterations * 1e3;
    state.counters["ratio"] = oursSeconds / aloneSeconds;
    state.SetLabel(xml ? "xml" : "binary");
}

// Reads every value of the four matrices once, with independent sums so that it runs at memory speed.
double PlainPass(const PropagationMatrices& matrices) {
    double sums[8] = {};
    for (const CMapBuffer& matrix : matrices) {
        const size_t count = static_cast<size_t>(matrix.m_width) * static_cast<size_t>(matrix.m_height);
        for (size_t i = 0; i + 8 <= count; i += 8)
            for (int j = 0; j < 8; ++j) sums[j] += matrix.m_data[i + static_cast<size_t>(j)];
    }
    return sums[0] + sums[1] + sums[2] + sums[3] + sums[4] + sums[5] + sums[6] + sums[7];
}

void BM_PropagationMapsFillOverPlainPass(benchmark::State& state) {
    const bench::QuietUi quiet;
    const std::string path = RunFile(false);
    CDataAxisTimeFrequency axis;
    std::vector<CPropagationPosition> positions;
    PropagationMatrices matrices;
    if (!path.empty()) ReadPropagationFrames(path, axis, positions, matrices);
    if (matrices[kFieldReal].m_height != kFrames) {
        state.SkipWithError("the store could not be filled");
        return;
    }
    CDataAxisTimeFrequency spectralAxis = axis;
    spectralAxis.SwitchToFrequency();
    CDataAxisTimeFrequency temporalAxis = axis;
    CPlotRangeSelector selector(kSamples);
    CMapBuffer temporalMap, spectralMap;
    const std::vector<PropagationPanelEntry> temporal{{&temporalAxis, &selector, &temporalMap}};
    const std::vector<PropagationPanelEntry> spectral{{&spectralAxis, &selector, &spectralMap}};

    double oursSeconds = 0.0, plainSeconds = 0.0;
    bool oursFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            if (oursFirst == (turn == 0)) {
                temporalMap.Free();
                spectralMap.Free();
                const auto start = Clock::now();
                FillPropagationPanels(matrices, axis, temporal, spectral);
                oursSeconds += SecondsSince(start);
            } else {
                const auto start = Clock::now();
                benchmark::DoNotOptimize(PlainPass(matrices));
                plainSeconds += SecondsSince(start);
            }
        }
        oursFirst = !oursFirst;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds / iterations * 1e3;
    state.counters["plain_ms"] = plainSeconds / iterations * 1e3;
    state.counters["ratio"] = oursSeconds / plainSeconds;
    state.counters["threads"] = GetParallelThreadCount();
}

}  // namespace

BENCHMARK(BM_PropagationMapsReadOverReadFrame)
    ->ArgName("binary")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(12.0);
BENCHMARK(BM_PropagationMapsFillOverPlainPass)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
