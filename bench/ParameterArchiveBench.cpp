// Loading a 2 MiB archive parameter file (".ppf"): the pairs of a whole parameter set written again and
// again after one tag. From the file, through the parameter-file loader, against reading its bytes
// into memory and parsing the same pairs from there, in alternating order; the ratio is the cost of
// reading through the file stream.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "CArchive.h"
#include "CNLSEParameter.h"
#include "ParameterArchive.h"
#include "ParameterFileLoader.h"
#include "ScratchFolder.h"

using namespace lumivo;

namespace {

constexpr size_t kFileBytes = size_t{2} << 20;

// The bytes of a ".ppf" of at least kFileBytes.
std::string LargeArchive() {
    CNLSEParameter set;
    CMemoryStream stream;
    CArchive archive(stream, CArchive::store);
    WriteParameterArchive(archive, set);
    std::string bytes = stream.Data();
    CMemoryStream tagOnly;
    CArchive tagArchive(tagOnly, CArchive::store);
    tagArchive.WriteString(kParameterArchiveTag);
    const std::string pairs = bytes.substr(tagOnly.Data().size());
    while (bytes.size() < kFileBytes) bytes += pairs;
    return bytes;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

bool LoadFromMemory(const std::string& path, CNLSEParameter& set) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string bytes(kFileBytes * 2, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    CMemoryStream stream(std::move(bytes));
    CArchive archive(stream, CArchive::load);
    return ReadParameterArchive(archive, set);
}

void BM_ParameterArchiveFromFileOverMemory(benchmark::State& state) {
    const std::string path = bench::Folder().File("large.ppf");
    const std::string bytes = LargeArchive();
    if (!bench::Folder().IsUsable() || !WriteBytes(path, bytes)) {
        state.SkipWithError("cannot write the file");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double fileSeconds = 0.0;
    double memorySeconds = 0.0;
    int step = 0;
    CNLSEParameter set;
    for (auto _ : state) {
        const bool fileFirst = ++step % 2 == 0;
        const auto t0 = Clock::now();
        const bool first =
            fileFirst ? LoadParameterFile(path, &set, nullptr, false) : LoadFromMemory(path, set);
        const auto t1 = Clock::now();
        const bool second =
            fileFirst ? LoadFromMemory(path, set) : LoadParameterFile(path, &set, nullptr, false);
        const auto t2 = Clock::now();
        if (!first || !second) {
            state.SkipWithError("the file did not load");
            return;
        }
        const double a = std::chrono::duration<double>(t1 - t0).count();
        const double b = std::chrono::duration<double>(t2 - t1).count();
        fileSeconds += fileFirst ? a : b;
        memorySeconds += fileFirst ? b : a;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["file_ms"] = fileSeconds / iterations * 1e3;
    state.counters["memory_ms"] = memorySeconds / iterations * 1e3;
    state.counters["ratio"] = fileSeconds / memorySeconds;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

}  // namespace

BENCHMARK(BM_ParameterArchiveFromFileOverMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
