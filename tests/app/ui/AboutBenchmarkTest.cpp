// The About box's FFT speed test: its passes, its operation count and its report.
#include <gtest/gtest.h>

#include <cmath>

#include "AboutBenchmark.h"
#include "CDataArrayComplex.h"

namespace lumivo {
namespace {

// The count is halved by integer division, so odd counts lose their half: 125 gives 62, 31 gives
// 15 and 7 gives 3. The size doubles eight times, from 1024 to 1024·2^8 = 262144.
TEST(AboutBenchmark, NinePassesHalveTheCountAndDoubleTheSize) {
    const std::vector<BenchmarkPass> expected = {{1024, 1000}, {2048, 500}, {4096, 250},
                                                 {8192, 125},  {16384, 62}, {32768, 31},
                                                 {65536, 15},  {131072, 7}, {262144, 3}};
    EXPECT_EQ(BenchmarkPasses(), expected);
}

TEST(AboutBenchmark, WorkerCountsFiveNLogNPerTransformAndLeavesTheArrayTransformedBack) {
    const std::vector<BenchmarkPass> passes = BenchmarkPasses(8, 5);  // 5x8, 2x16, 1x32, then none
    double expected = 0;
    // The leading 2 counts two transforms per repetition, there and back. Passes whose count has
    // fallen to 0 add nothing to the sum.
    for (const BenchmarkPass& pass : passes)
        expected += 2.0 * pass.count * 5.0 * pass.size * std::log2(pass.size);
    // Checks the sum above by hand: 120 + 128 + 160 = 408, times 10 gives 4080 operations.
    EXPECT_DOUBLE_EQ(expected, 2 * 5 * (5 * 8 * 3 + 2 * 16 * 4 + 1 * 32 * 5));
    CDataArrayComplex array;
    EXPECT_DOUBLE_EQ(RunBenchmarkWorker(array, passes), expected);
    // Passes with a count of 0 still resize the array, so it ends at 8·2^8 = 2048 although the
    // last transform ran on 32 samples.
    EXPECT_EQ(array.GetSize(), 2048);  // the ninth pass's size

    // The flag is set before the worker starts, so not even the first pass may be counted and the
    // result is exactly 0.
    std::atomic<bool> cancel{true};
    EXPECT_EQ(RunBenchmarkWorker(array, passes, &cancel), 0.0);
}

// Speeds depend on the machine, so only their sign can be tested. Starting from 64 samples and 4
// repetitions keeps the run short, with passes of 4, 2 and 1 repetitions that do real work.
TEST(AboutBenchmark, SpeedsArePositiveForEveryThreadCount) {
    const FftSpeeds speeds = MeasureFftSpeeds(BenchmarkPasses(64, 4));
    EXPECT_GT(speeds.single, 0.0);
    EXPECT_GT(speeds.two, 0.0);
    EXPECT_GT(speeds.four, 0.0);
}

TEST(AboutBenchmark, ReportNamesSpeedsLibraryAndMachine) {
    FftKitInfo kit;
    kit.major = 3;
    kit.minor = 3;
    kit.patch = 10;
    // The empty third text must still produce its blank line, and the 300 characters of the fourth
    // must be cut to 255.
    kit.texts = {"fftw-3.3.10-sse2-avx", "gcc", "", std::string(300, 'x')};
    const std::string report = FormatAboutReport({1.234, 2.5, 0.0449}, kit);
    EXPECT_EQ(report,
              "Your average speed:\nsingle thread: 1.2 GFLOPS\ntwo threads: 2.5 GFLOPS\nfour threads: 0.045 "
              "GFLOPS\n"
              "using FFTW 3.3.10\nfftw-3.3.10-sse2-avx\ngcc\n\n" +
                  std::string(255, 'x'));

    // A cut never splits a character: 254 bytes and a two-byte letter keep 254 bytes.
    kit.texts = {"", "", "", std::string(254, 'y') + "\xc3\xa9" + "z"};
    const std::string cut = FormatAboutReport({}, kit);
    EXPECT_EQ(cut.substr(cut.rfind('\n') + 1), std::string(254, 'y'));
}

TEST(AboutBenchmark, LibraryVersionFromItsText) {
    const struct {
        const char* text;
        int major, minor, patch;
    } cases[] = {
        {"fftw-3.3.10-sse2-avx", 3, 3, 10}, {"fftw-3.3.8", 3, 3, 8}, {"fftw-3", 3, 0, 0}, {"fftw", 0, 0, 0}};
    for (const auto& c : cases) {
        // Starting from -1 shows that the parser writes all three numbers itself: parts missing
        // from the text must come back as 0, not stay untouched.
        int major = -1, minor = -1, patch = -1;
        ParseFftwVersion(c.text, major, minor, patch);
        EXPECT_EQ(major, c.major) << c.text;
        EXPECT_EQ(minor, c.minor) << c.text;
        EXPECT_EQ(patch, c.patch) << c.text;
    }
    const FftKitInfo kit = QueryFftKit();
    EXPECT_EQ(kit.major, 3);
    EXPECT_FALSE(kit.texts[0].empty());
}

}  // namespace
}  // namespace lumivo
