/*
 * Times forward and backward FFTs on one, two and four threads and formats the speeds with facts
 * about the FFT library and the machine. A pass list sets sizes and repetitions, each worker
 * counts its nominal operations, and their sum is divided by the elapsed time. The three
 * measurements run one after the other, so they do not compete for the processor. All workers poll
 * one cancel flag, and a cancelled measurement gives 0.
 */
#include "AboutBenchmark.h"

#include <fftw3.h>
#include <sys/utsname.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <system_error>
#include <thread>

#include "CDataArrayComplex.h"
#include "NumberText.h"

namespace lumivo {

std::vector<BenchmarkPass> BenchmarkPasses(int startSize, int startCount) {
    std::vector<BenchmarkPass> passes;
    int size = startSize;
    int count = startCount;
    for (int pass = 0; pass < 9; ++pass) {
        passes.push_back({size, count});
        // The counts run 1000, 500, 250, 125, 62, 31, 15, 7, 3 for the default start. A start
        // count below 256 reaches 0 before the ninth pass ends the list, and such a pass
        // transforms nothing.
        count /= 2;
        size *= 2;
    }
    return passes;
}

double RunBenchmarkWorker(CDataArrayComplex& array, const std::vector<BenchmarkPass>& passes,
                          const std::atomic<bool>* cancel) {
    // Seeded per array so that runs repeat; the values do not change the operation count.
    std::minstd_rand generator(static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&array) >> 4) | 1u);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    double operations = 0;
    for (const BenchmarkPass& pass : passes) {
        array.SetSize(pass.size);
        // For 1024 samples this is 5 x 1024 x 10 = 51200 operations per transform. It is a nominal
        // count taken from the size, not a count of what the library executes.
        const double perTransform = 5.0 * pass.size * std::log2(static_cast<double>(pass.size));
        for (int i = 0; i < pass.count; ++i) {
            // Polled once per transform pair, so a cancel waits for one fill and two transforms at
            // most. Relaxed order is enough because the flag guards no other data.
            if (cancel && cancel->load(std::memory_order_relaxed)) return operations;
            double* samples = array.GetSamples();
            // Real and imaginary parts alternate, hence two values per sample. The fill is part of
            // the timed run but adds no operations, so it lowers the reported speed a little.
            for (int k = 0; k < 2 * pass.size; ++k) samples[k] = uniform(generator);
            array.TimeToFrequency(false);
            operations += perTransform;
            array.FrequencyToTime(false);
            operations += perTransform;
        }
    }
    return operations;
}

namespace {

// Runs the worker on `threads` arrays at once; operations per nanosecond of the whole run.
double MeasureThreads(int threads, const std::vector<BenchmarkPass>& passes, const std::atomic<bool>* cancel) {
    // Arrays and results get their full size before a thread starts, so the references held by the
    // workers stay valid, and each worker touches only its own element.
    std::vector<CDataArrayComplex> arrays(threads);
    std::vector<double> operations(threads, 0.0);
    std::vector<std::thread> running;
    const auto start = std::chrono::steady_clock::now();
    try {
        for (int t = 0; t < threads; ++t)
            running.emplace_back([&, t] { operations[t] = RunBenchmarkWorker(arrays[t], passes, cancel); });
    } catch (const std::system_error&) {
        // A thread that cannot start leaves its share at 0; the others are still measured.
    }
    // Every started thread is joined, even after a failed start, before the locals it uses go
    // away. The clock is read after the last one ends, so the slowest thread sets the time.
    for (std::thread& thread : running) thread.join();
    const double nanoseconds =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (cancel && cancel->load()) return 0.0;
    double total = 0;
    for (double ops : operations) total += ops;
    // Operations per nanosecond equal 10^9 per second: 51200 operations in 10000 ns are 5.12
    // GFLOPS.
    return nanoseconds > 0 ? total / nanoseconds : 0.0;
}

std::string ProcessorName() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    // The first matching line is enough, although the file repeats it for each logical processor.
    // When the file cannot be opened the loop does not run and the name is empty.
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
        }
    }
    return "";
}

std::string PlatformName() {
    utsname name{};
    if (uname(&name) != 0) return "";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

// At most 255 characters, never ending inside a UTF-8 sequence.
std::string Cut(const std::string& text) {
    if (text.size() <= 255) return text;
    // Byte 255 is the first one dropped. While it is a continuation byte the cut moves back to the
    // lead byte: a character in bytes 254 to 256 gives end = 254 and is dropped whole.
    std::size_t end = 255;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

FftSpeeds MeasureFftSpeeds(const std::vector<BenchmarkPass>& passes, const std::atomic<bool>* cancel) {
    FftSpeeds speeds;
    speeds.single = MeasureThreads(1, passes, cancel);
    speeds.two = MeasureThreads(2, passes, cancel);
    speeds.four = MeasureThreads(4, passes, cancel);
    return speeds;
}

void ParseFftwVersion(const std::string& text, int& major, int& minor, int& patch) {
    // Zeroed first, so a return at any point leaves the numbers not yet read at 0. Text before the
    // first digit is skipped; "fftw-3.3" gives 3, 3 and 0.
    major = minor = patch = 0;
    std::size_t at = text.find_first_of("0123456789");
    int* numbers[] = {&major, &minor, &patch};
    for (int* number : numbers) {
        if (at == std::string::npos || at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
            return;
        std::size_t used = 0;
        *number = static_cast<int>(ParseIntegerC(std::string_view(text).substr(at), &used));
        at += used;
        if (at >= text.size() || text[at] != '.') return;
        ++at;
    }
}

FftKitInfo QueryFftKit() {
    FftKitInfo kit;
    // The order matters: the version numbers are parsed from entry 0, and the report prints the
    // entries in this sequence.
    kit.texts[0] = fftw_version;
    kit.texts[1] = fftw_cc;
    kit.texts[2] = PlatformName();
    kit.texts[3] = ProcessorName();
    ParseFftwVersion(kit.texts[0], kit.major, kit.minor, kit.patch);
    return kit;
}

std::string FormatAboutReport(const FftSpeeds& speeds, const FftKitInfo& kit) {
    return FormatC(
        "Your average speed:\nsingle thread: %.2g GFLOPS\ntwo threads: %.2g GFLOPS\nfour threads: %.2g GFLOPS\n"
        "using FFTW %d.%d.%d\n%s\n%s\n%s\n%s",
        speeds.single, speeds.two, speeds.four, kit.major, kit.minor, kit.patch, Cut(kit.texts[0]).c_str(),
        Cut(kit.texts[1]).c_str(), Cut(kit.texts[2]).c_str(), Cut(kit.texts[3]).c_str());
}

}  // namespace lumivo
