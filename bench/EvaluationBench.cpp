// The evaluations of a propagation file against reading it: a run of 1000 frames of 2^14 samples in
// both forms, evaluated by the matrix export (wavelength grid, intensity, 256 columns, a row per frame),
// the mean spectral amplitude, the coherence, the RF spectrum and the spectral extremes. The counter
// "vs_read" is each evaluation's time over the time of opening the same file and reading every frame
// with CPropagationFile::ReadFrame, measured alternately in the same loop. Wall-clock times; the file
// is in the page cache.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "BenchSupport.h"
#include "CDataArrayComplex.h"
#include "CPropagationFile.h"
#include "CPropagationPosition.h"
#include "PhysicalConstants.h"
#include "PropagationFileStatistics.h"
#include "PropagationMatrixExport.h"

using namespace lumivo;
using lumivo::bench::Folder;

namespace {

constexpr int kSamples = 1 << 14;
constexpr int kFrames = 1000;
using Clock = std::chrono::steady_clock;

enum Form { kXml = 0, kBinary = 1 };

// A soliton-like pulse whose chirp and energy change from frame to frame.
CDataArrayComplex Frame(int k) {
    CDataArrayComplex field(kSamples);
    field.sample_axis.SetTimeWindow(kSamples, 20e-12, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < kSamples; ++i) {
        const double t = (i - kSamples / 2) / 400.0;
        field.SetPolar(i, 1e-3 * (1.0 + 1e-3 * k) / std::cosh(t), 1e-3 * k * t * t);
    }
    return field;
}

// The file of the form, written once per process.
const std::string& RunFile(int form) {
    static std::map<int, std::string> files;
    auto found = files.find(form);
    if (found != files.end()) return found->second;
    const std::string path = Folder().File(form == kXml ? "run.bpfx" : "run.bpf");
    CPropagationFile file;
    file.SetFileName(path);
    bool ok = Folder().IsUsable() && file.OpenForWriting(false, Frame(0), nullptr);
    for (int k = 0; ok && k < kFrames; ++k) {
        CPropagationPosition position;
        position.current_distance = 1e-3 * k;
        const CDataArrayComplex field = Frame(k);
        ok = file.AppendFrame(false, &position, &field, nullptr);
    }
    ok = file.Close() && ok;
    return files[form] = ok ? path : std::string();
}

bool Open(CPropagationFile& file, int form) {
    const std::string& path = RunFile(form);
    if (path.empty()) return false;
    file.SetFileName(path);
    return file.OpenForReading() && file.number_of_frames == kFrames;
}

double Seconds(const std::function<bool()>& run) {
    const auto start = Clock::now();
    if (!run()) return -1.0;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Opening the file and reading every frame.
bool ReadEveryFrame(int form) {
    CPropagationFile file;
    if (!Open(file, form)) return false;
    CDataArrayComplex field;
    CPropagationPosition position;
    for (int k = 0; k < kFrames; ++k)
        if (!file.ReadFrame(k, &field, nullptr, &position)) return false;
    benchmark::DoNotOptimize(field.GetSamples());
    return true;
}

// Each iteration times the evaluation and, right after it, the reading alone, so that both see the same
// load of the machine; vs_read is the ratio of the two sums.
void Evaluate(benchmark::State& state, const std::function<bool(CPropagationFile&)>& evaluation) {
    const int form = static_cast<int>(state.range(0));
    if (RunFile(form).empty()) {
        state.SkipWithError("the run could not be written");
        return;
    }
    double evaluated = 0.0, read = 0.0;
    for (auto _ : state) {
        const double seconds = Seconds([&] {
            CPropagationFile file;
            return Open(file, form) && evaluation(file);
        });
        const double reference = Seconds([form] { return ReadEveryFrame(form); });
        if (seconds < 0.0 || reference < 0.0) {
            state.SkipWithError("the run could not be written, read or evaluated");
            return;
        }
        state.SetIterationTime(seconds);
        evaluated += seconds;
        read += reference;
    }
    state.counters["vs_read"] = evaluated / read;
    state.counters["read_ms"] = read / static_cast<double>(state.iterations()) * 1e3;
    state.SetLabel(form == kXml ? "bpfx" : "bpf");
}

void BM_ReadEveryFrame(benchmark::State& state) {
    Evaluate(state, [](CPropagationFile& file) {
        CDataArrayComplex field;
        CPropagationPosition position;
        for (int k = 0; k < kFrames; ++k)
            if (!file.ReadFrame(k, &field, nullptr, &position)) return false;
        return true;
    });
}

void BM_MatrixExport(benchmark::State& state) {
    Evaluate(state, [](CPropagationFile& file) {
        CMatrixProperties properties;
        properties.wavelength_from_nm = 1040.0;
        properties.wavelength_to_nm = 1080.0;
        properties.dimx = 256;
        properties.dimy = kFrames;
        CMatrixExport matrix;
        return BuildPropagationMatrix(file, properties, matrix) && matrix.rows == kFrames && matrix.cols == 256;
    });
}

void BM_AverageSpectralAmplitude(benchmark::State& state) {
    Evaluate(state, [](CPropagationFile& file) {
        CDataArrayComplex result;
        return AverageSpectralAmplitude(file, result);
    });
}

void BM_Coherence(benchmark::State& state) {
    Evaluate(state, [](CPropagationFile& file) {
        CDataArrayComplex g12;
        return SpectralCoherence(file, g12);
    });
}

void BM_RfSpectrum(benchmark::State& state) {
    Evaluate(state, [](CPropagationFile& file) {
        CDataArrayComplex rf;
        return RadioFrequencySpectrum(file, rf);
    });
}

void BM_SpectralExtremes(benchmark::State& state) {
    Evaluate(state, [](CPropagationFile& file) {
        CDataArrayComplex extremes;
        return IntensityExtremes(file, true, extremes);
    });
}

}  // namespace

#define LUMIVO_EVALUATION_BENCHMARK(name) \
    BENCHMARK(name)->ArgName("binary")->Arg(kBinary)->Arg(kXml)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0)

LUMIVO_EVALUATION_BENCHMARK(BM_ReadEveryFrame);
LUMIVO_EVALUATION_BENCHMARK(BM_MatrixExport);
LUMIVO_EVALUATION_BENCHMARK(BM_AverageSpectralAmplitude);
LUMIVO_EVALUATION_BENCHMARK(BM_Coherence);
LUMIVO_EVALUATION_BENCHMARK(BM_RfSpectrum);
LUMIVO_EVALUATION_BENCHMARK(BM_SpectralExtremes);
