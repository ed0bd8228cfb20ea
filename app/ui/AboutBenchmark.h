#pragma once
// The FFT speed test of the About box and its report: one, two and four threads each run the same
// work on an array of their own (forward and backward transforms of growing sizes) and the report
// gives the operations per nanosecond together with the FFT library's version and this machine.

#include <array>
#include <atomic>
#include <string>
#include <vector>

namespace lumivo {

class CDataArrayComplex;

struct BenchmarkPass {
    int size;   // samples
    int count;  // transforms of each direction
    bool operator==(const BenchmarkPass&) const = default;
};

// Nine passes from (startCount, startSize); after each the count halves (integer division) and
// the size doubles: 1000 x 1024, 500 x 2048, ..., 3 x 262144.
std::vector<BenchmarkPass> BenchmarkPasses(int startSize = 1024, int startCount = 1000);

// The work of one thread on its own array: every pass fills the array with uniform random samples
// (a generator of its own, so threads share no state), transforms it forward and back count times
// and adds 5 n log2 n operations per transform. Returns the operations done; stops early (with
// what was done) when cancel becomes true.
double RunBenchmarkWorker(CDataArrayComplex& array, const std::vector<BenchmarkPass>& passes,
                          const std::atomic<bool>* cancel = nullptr);

// GFLOPS (operations per nanosecond) with one, two and four threads; 0 where a thread could not
// be started or the measurement was cancelled.
struct FftSpeeds {
    double single = 0;
    double two = 0;
    double four = 0;
};
FftSpeeds MeasureFftSpeeds(const std::vector<BenchmarkPass>& passes,
                           const std::atomic<bool>* cancel = nullptr);

// The FFT library's version numbers and four texts: its version text, its compiler, the platform
// and the processor.
struct FftKitInfo {
    int major = 0;
    int minor = 0;
    int patch = 0;
    std::array<std::string, 4> texts;
};
FftKitInfo QueryFftKit();
// "3.3.10" out of "fftw-3.3.10-sse2-avx"; zeros where a number is missing.
void ParseFftwVersion(const std::string& text, int& major, int& minor, int& patch);

// The report of the About box; each text is cut to 255 characters (never inside a UTF-8 sequence).
std::string FormatAboutReport(const FftSpeeds& speeds, const FftKitInfo& kit);

}  // namespace lumivo
