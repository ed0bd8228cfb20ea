// Opening and saving a project of two fields of 2^21 samples. Opening is set against one load and one
// read of the same file with the same bindings: the project reads its header and its sections from a
// single parse. Saving and writing the settings bundle are timed on their own.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CLumivoDoc.h"
#include "CXmlArchive.h"
#include "IDocumentPanes.h"
#include "ProjectFiles.h"
#include "SettingsSerializers.h"

using namespace lumivo;

namespace {

constexpr int kSamples = 1 << 21;

// The open and the save benchmark share this path. Each writes the file itself and removes it at
// the end, so neither relies on the other having run.
std::filesystem::path ProjectPath() {
    return std::filesystem::temp_directory_path() / "lumivo-project-bench.lvprx";
}

// Values change with k: sample 7 becomes (0.007, -0.014) in the first field and (0.5, 0.0007) in
// the second.
void Fill(CLumivoDoc& doc) {
    doc.CurrentData.FirstField.SetSize(kSamples);
    doc.CurrentData.SecondField.SetSize(kSamples);
    for (int k = 0; k < kSamples; ++k) {
        doc.CurrentData.FirstField.SetValue(k, 1e-3 * k, -2e-3 * k);
        doc.CurrentData.SecondField.SetValue(k, 0.5, 1e-4 * k);
    }
    doc.CurrentData.bUseSecondField = 1;
}

// Both halves are timed by hand within the same pass, because the loop's own time also covers
// building and destroying two documents.
void BM_OpenProjectOverOneRead(benchmark::State& state) {
    const std::string path = ProjectPath().string();
    {
        // The block destroys the document that wrote the file before the first pass starts.
        CLumivoDoc doc;
        Fill(doc);
        doc.OnSaveDocument(path);
    }
    using Clock = std::chrono::steady_clock;
    double openSeconds = 0.0;
    double readSeconds = 0.0;
    for (auto _ : state) {
        CLumivoDoc doc;
        const auto t0 = Clock::now();
        doc.OnOpenDocument(path);
        const auto t1 = Clock::now();
        CLumivoDoc bare;
        // Declared after bare, the archive is destroyed first, so the addresses registered below
        // stay valid as long as it exists.
        CXmlArchive archive;
        const auto t2 = Clock::now();
        // Registering counts towards the read time. It has to come before ReadRecords, which needs
        // the bindings to know where values go.
        const CXmlRecordKey header("project-header");
        archive.RegisterInt(&bare.CurrentData.bUseSecondField, header, "bUseSecondField");
        archive.RegisterString(&bare.last_bpf_filename_used, header, "last_bpf_filename_used");
        CDataArrayComplex::RegisterXml(bare.CurrentData.FirstField, archive, -1, -1, 0);
        CDataArrayComplex::RegisterXml(bare.CurrentData.SecondField, archive, -1, -1, 1);
        RegisterMultiElementSettingsXml(bare, archive);
        RegisterPlotterSettingsXml(bare.PlotterSettings, archive);
        RegisterViewSettingsXml(bare.ViewSettings, archive);
        archive.LoadFile(path);
        archive.ReadRecords(true);
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(doc.CurrentData.SecondField.GetReal(7));
        benchmark::DoNotOptimize(bare.CurrentData.SecondField.GetReal(7));
        openSeconds += std::chrono::duration<double>(t1 - t0).count();
        readSeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = openSeconds / n * 1e3;
    state.counters["read_ms"] = readSeconds / n * 1e3;
    // Both totals cover the same passes, so the count cancels: 0.6 s over 0.5 s gives 1.2, whether
    // that took 10 passes or 20.
    state.counters["ratio"] = openSeconds / readSeconds;
    std::filesystem::remove(path);
}

// The document is filled once, outside the timing; from the second pass on, saving meets the file
// of the pass before.
void BM_SaveProject(benchmark::State& state) {
    const std::string path = ProjectPath().string();
    CLumivoDoc doc;
    Fill(doc);
    for (auto _ : state) doc.OnSaveDocument(path);
    std::filesystem::remove(path);
}

void BM_WriteSettingsBundle(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "lumivo-bundle-bench";
    // Set before the document exists, so that whatever looks up the user's data folder through
    // this variable lands in the temporary one. It stays set for the rest of the process.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    CLumivoDoc doc;
    for (auto _ : state) doc.OnCloseDocument();
    std::filesystem::remove_all(folder);
}

}  // namespace

// Wall-clock time decides the number of passes, since waiting for the disk uses no processor time.
BENCHMARK(BM_OpenProjectOverOneRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteSettingsBundle)->Unit(benchmark::kMillisecond)->UseRealTime();
