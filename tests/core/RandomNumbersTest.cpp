/*
 * Pins two families of random generators to known values, then checks their statistics.
 * UniformRandom and GaussianRandom share one process-wide seed, so their tests run in a fixture
 * that saves and restores it. The deviate functions take their state from the caller by reference,
 * and a negative state restarts the sequence. All seeds are fixed, so the checks of mean and
 * variance repeat exactly from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "RandomNumbers.h"

using namespace lumivo;

namespace {

// Restores the process-wide seed so that other tests see an undisturbed generator.
class UniformRandomTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = GetUniformRandomSeed(); }
    void TearDown() override { SetUniformRandomSeed(m_saved); }
    int m_saved = 0;
};

// Compares the sample mean and variance of n draws with the wanted ones. For n = 200000 and
// variance 1 the mean may be off by 5·sqrt(1/200000), about 0.011, and the variance by 0.03. n
// must be positive.
template <typename Draw>
void ExpectMoments(Draw draw, int n, double mean, double variance, const char* what) {
    double sum = 0.0, sumSquares = 0.0;
    for (int i = 0; i < n; ++i) {
        const double v = draw();
        sum += v;
        sumSquares += v * v;
    }
    const double m = sum / n;
    const double var = sumSquares / n - m * m;
    // Five standard errors of the mean; the variance estimate within 3 %.
    EXPECT_NEAR(m, mean, 5.0 * std::sqrt(variance / n)) << what;
    EXPECT_NEAR(var, variance, 0.03 * variance) << what;
}

}  // namespace

TEST_F(UniformRandomTest, StartsTheMinimalStandardSequenceAt943) {
    SetUniformRandomSeed(kUniformRandomStartSeed);
    EXPECT_DOUBLE_EQ(UniformRandom(), 16807.0 * 943.0 / 2147483647.0);  // about 0.0073803
    EXPECT_DOUBLE_EQ(UniformRandom(), 0.04013421900576643);
    EXPECT_DOUBLE_EQ(UniformRandom(), 0.5358188299163332);
    // The seed is the numerator of the last value: 1150662175 / 2147483647 is about 0.53582.
    EXPECT_EQ(GetUniformRandomSeed(), 1150662175);
}

TEST_F(UniformRandomTest, GaussianRandomUsesItsCachedValueEverySecondCall) {
    // A fresh thread has an empty cache.
    std::thread([] {
        SetUniformRandomSeed(kUniformRandomStartSeed);
        EXPECT_DOUBLE_EQ(GaussianRandom(2.0), 6.068506403819419);  // 2·r·cos θ
        EXPECT_EQ(GetUniformRandomSeed(), 86187579);               // two seed values drawn
        // The factor of this call applies, not the 2.0 of the call that filled the cache: 2.3454 /
        // 3 gives r·sin θ, about 0.7818.
        EXPECT_DOUBLE_EQ(GaussianRandom(3.0), 2.345375833846943);  // 3·r·sin θ, no draw
        EXPECT_EQ(GetUniformRandomSeed(), 86187579);
        EXPECT_DOUBLE_EQ(GaussianRandom(1.0), -1.1159992671861312);
        EXPECT_EQ(GetUniformRandomSeed(), 1088933990);
        EXPECT_DOUBLE_EQ(GaussianRandom(1.0), -0.049638629210953494);
    }).join();
}

TEST_F(UniformRandomTest, ConcurrentDrawsShareOneSequenceWithoutTearing) {
    constexpr int kPerThread = 20000;
    SetUniformRandomSeed(kUniformRandomStartSeed);
    std::vector<double> expected(2 * kPerThread);
    for (double& v : expected) v = UniformRandom();

    SetUniformRandomSeed(kUniformRandomStartSeed);
    std::vector<double> first(kPerThread), second(kPerThread);
    std::thread a([&] {
        for (double& v : first) v = UniformRandom();
    });
    std::thread b([&] {
        for (double& v : second) v = UniformRandom();
    });
    a.join();
    b.join();
    // Which thread gets which value is left open, so only the sorted 40000 values are compared. A
    // lost or repeated step of the seed would change that set.
    std::vector<double> drawn = first;
    drawn.insert(drawn.end(), second.begin(), second.end());
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);
}

TEST_F(UniformRandomTest, GaussianRandomHasUnitVariance) {
    SetUniformRandomSeed(kUniformRandomStartSeed);
    ExpectMoments([] { return GaussianRandom(1.0); }, 200000, 0.0, 1.0, "GaussianRandom");
}

TEST(UniformDeviateTest, ShuffledSequenceFromANegativeState) {
    int state = -11;
    EXPECT_FLOAT_EQ(UniformDeviate(state), 0.018725378438830376f);
    EXPECT_FLOAT_EQ(UniformDeviate(state), 0.7174277305603027f);
    EXPECT_FLOAT_EQ(UniformDeviate(state), 0.08468005061149597f);
    EXPECT_GT(state, 0);
    // A state of 0 is treated as the seed 1.
    int one = -1, zero = 0;
    EXPECT_FLOAT_EQ(UniformDeviate(one), 0.4159993529319763f);
    EXPECT_FLOAT_EQ(UniformDeviate(zero), 0.4159993529319763f);
}

TEST(UniformDeviateTest, StaysInsideTheOpenInterval) {
    int state = -7;
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 1000000; ++i) {
        const float v = UniformDeviate(state);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_GT(low, 0.0f);
    EXPECT_LE(high, 0.99999988f);
    // Extreme seeds neither overflow nor leave the generator stuck at 0.
    for (int seed : {INT_MIN, -INT_MAX}) {
        // INT_MIN has no positive counterpart in an int, so plain negation would overflow.
        // -INT_MAX negates to 2147483647, the modulus of the minimal standard generator, which
        // reduces to 0, and 0 times any multiplier stays 0.
        int s = seed;
        UniformDeviate(s);
        EXPECT_GT(s, 0);
        EXPECT_GT(UniformDeviate(s), 0.0f);
    }
}

TEST(GaussianDeviateTest, NegativeStateDiscardsTheCachedValue) {
    int s1 = -5;
    const float first = GaussianDeviate(s1);
    const float cached = GaussianDeviate(s1);  // the second value of the same pair
    int s2 = -5;
    EXPECT_EQ(GaussianDeviate(s2), first);  // restarted, not the leftover of the pair
    EXPECT_EQ(GaussianDeviate(s2), cached);
    // If both values of a pair were equal, the two comparisons above could not tell them apart.
    EXPECT_NE(first, cached);
}

TEST(GaussianDeviateTest, IsStandardNormal) {
    int state = -3;
    ExpectMoments([&] { return static_cast<double>(GaussianDeviate(state)); }, 200000, 0.0, 1.0,
                  "GaussianDeviate");
}

TEST(PoissonDeviateTest, MeansOfBothBranches) {
    int state = -13;
    for (float mean : {3.5f, 50.0f}) {
        // A Poisson distribution has a variance equal to its mean, so mean is passed for both. At
        // 50 the sample mean may be off by 5·sqrt(50/100000), about 0.11, and the variance by 1.5.
        ExpectMoments(
            [&] {
                const float k = PoissonDeviate(mean, state);
                EXPECT_EQ(k, std::floor(k));
                return static_cast<double>(k);
            },
            100000, mean, mean, mean < 12.0f ? "product branch" : "rejection branch");
    }
}

TEST(PoissonDeviateTest, BadMeansGiveZeroWithoutDrawing) {
    int state = -21;
    // One draw takes the state out of its negative start, so the comparisons below are made
    // against a sequence already under way.
    UniformDeviate(state);
    const int before = state;
    for (float mean : {-1.0f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(PoissonDeviate(mean, state), 0.0f) << mean;
        EXPECT_EQ(state, before) << mean;
    }
    EXPECT_EQ(PoissonDeviate(0.0f, state), 0.0f);
    // Huge finite means end after the bounded number of tests.
    EXPECT_GE(PoissonDeviate(3e38f, state), 0.0f);
}

TEST(LogGammaTest, MatchesTheLibrary) {
    for (float x : {0.5f, 1.0f, 2.0f, 5.0f, 12.5f, 100.0f, 1e4f}) {
        const double exact = std::lgamma(static_cast<double>(x));
        // The tolerance is relative for large results and absolute below 1, because the exact
        // value is 0 at x = 1 and x = 2. At 1e4 the result is about 82100, which allows 0.82.
        EXPECT_NEAR(LogGamma(x), exact, 1e-5 * std::max(1.0, std::fabs(exact))) << x;
    }
}
