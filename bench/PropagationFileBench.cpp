// Throughput of the propagation file in both forms: a run of 1000 frames of one field of 2^14 samples
// written, then opened and read back frame by frame in order and in reverse (the opening, which
// goes through the whole file of the XML form, is part of every pass). Bytes are the samples carried
// (16 per sample and frame), so the XML form's base64 and markup count as its overhead. Times are
// wall-clock: writing ends with the file synced to disk at Close; reading finds the file in the page
// cache, as it does right after a run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "BenchSupport.h"
#include "CDataArrayComplex.h"
#include "CPropagationFile.h"
#include "CPropagationPosition.h"
#include "ScratchFolder.h"

using namespace lumivo;
using lumivo::bench::Folder;

namespace {

constexpr int kSamples = 1 << 14;
constexpr int kFrames = 1000;
constexpr int64_t kBytesPerRun = int64_t{kFrames} * kSamples * 16;

enum Form { kXml = 0, kBinary = 1 };

const char* Extension(int form) { return form == kXml ? ".bpfx" : ".bpf"; }

// A chirped pulse with noise: base64 of it has no runs that a shortcut could exploit.
const CDataArrayComplex& Pulse() {
    static const CDataArrayComplex pulse = [] {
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
        field.UpdateStatistics();
        return field;
    }();
    return pulse;
}

CPropagationPosition PositionOf(int k) {
    CPropagationPosition position;
    position.current_distance = 1e-3 * k;
    position.accumulated_distance = 1e-3 * k;
    position.iterator_within_element = k;
    return position;
}

bool WriteRun(const std::string& path) {
    CPropagationFile file;
    file.SetFileName(path);
    if (!file.OpenForWriting(false, Pulse(), nullptr)) return false;
    for (int k = 0; k < kFrames; ++k) {
        const CPropagationPosition position = PositionOf(k);
        if (!file.AppendFrame(false, &position, &Pulse(), nullptr)) return false;
    }
    return file.Close();
}

void BM_PropagationFileWrite(benchmark::State& state) {
    const int form = static_cast<int>(state.range(0));
    const std::string path = Folder().File(std::string("write") + Extension(form));
    Pulse();
    for (auto _ : state) {
        if (!Folder().IsUsable() || !WriteRun(path)) {
            state.SkipWithError("the file could not be written");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    state.SetBytesProcessed(state.iterations() * kBytesPerRun);
    state.SetLabel(form == kXml ? "xml" : "binary");
}

void BM_PropagationFileRead(benchmark::State& state) {
    const int form = static_cast<int>(state.range(0));
    const bool reverse = state.range(1) != 0;
    const std::string path = Folder().File(std::string("read") + Extension(form));
    if (!Folder().IsUsable() || !WriteRun(path)) {
        state.SkipWithError("the file could not be written");
        return;
    }
    CDataArrayComplex field;
    CPropagationPosition position;
    for (auto _ : state) {
        CPropagationFile file;
        file.SetFileName(path);
        if (!file.OpenForReading() || file.number_of_frames != kFrames) {
            state.SkipWithError("the file could not be opened");
            break;
        }
        for (int i = 0; i < kFrames; ++i) {
            const int k = reverse ? kFrames - 1 - i : i;
            if (!file.ReadFrame(k, &field, nullptr, &position)) {
                state.SkipWithError("a frame could not be read");
                break;
            }
            benchmark::DoNotOptimize(field.GetSamples());
        }
        const int last = reverse ? 0 : kFrames - 1;
        if (field.GetSize() != kSamples || position.iterator_within_element != last ||
            field.GetReal(kSamples / 2) != Pulse().GetReal(kSamples / 2)) {
            state.SkipWithError("the frames read back differ from those written");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    state.SetBytesProcessed(state.iterations() * kBytesPerRun);
    state.SetLabel(std::string(form == kXml ? "xml" : "binary") + (reverse ? ", reverse" : ", in order"));
}

}  // namespace

BENCHMARK(BM_PropagationFileWrite)
    ->ArgName("binary")
    ->Arg(kXml)
    ->Arg(kBinary)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_PropagationFileRead)
    ->ArgNames({"binary", "reverse"})
    ->ArgsProduct({{kXml, kBinary}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
