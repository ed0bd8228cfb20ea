// The first plan of n = 2^16 in a new process, with FFTW wisdom read from the cache file at start
// against an empty cache folder. Each case runs in a child process of its own, so that neither
// finds the other's plans in memory; the counter "ratio" is wisdom / no wisdom (goal: <= 0.02).

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "CDataArrayComplex.h"
#include "WisdomCache.h"

using namespace lumivo;

namespace {

constexpr int kSize = 1 << 16;

// Runs in a child: optionally imports the file, then times the first transform's planning; writes
// the seconds to the pipe and, with save, the wisdom to the file.
double FirstPlanInNewProcess(const std::string& file, bool import, bool save) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (import) LoadWisdom(file, FftwWisdomIo());
        const auto start = std::chrono::steady_clock::now();
        CDataArrayComplex field(kSize);
        field.TimeToFrequency(false);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (save) SaveWisdom(file, FftwWisdomIo());
        (void)!write(channel[1], &seconds, sizeof seconds);
        _exit(0);
    }
    close(channel[1]);
    double seconds = -1;
    (void)!read(channel[0], &seconds, sizeof seconds);
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return seconds;
}

void BM_FirstPlanWithWisdom(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lumivo-wisdom-bench-" + std::to_string(getpid()));
    const std::string file = (folder / "lumivo" / "fftw-wisdom").string();
    double cold = 0, warm = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        cold += FirstPlanInNewProcess(file, false, true);
        warm += FirstPlanInNewProcess(file, true, false);
    }
    std::filesystem::remove_all(folder);
    state.counters["cold_s"] = cold / state.iterations();
    state.counters["warm_s"] = warm / state.iterations();
    state.counters["ratio"] = cold > 0 ? warm / cold : 0;
}
BENCHMARK(BM_FirstPlanWithWisdom)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
