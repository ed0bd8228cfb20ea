/*
 * Draws uniform, Gaussian and Poisson numbers from one recurrence, run over two separate sets of
 * state. The caller's int goes through a shuffle table in UniformDeviate, which feeds
 * GaussianDeviate and PoissonDeviate; the atomic seed feeds UniformRandom and GaussianRandom
 * directly. Both Gaussian functions make values in pairs and keep one back, so what comes next
 * depends on the cache as well as on the seed.
 */
#include "RandomNumbers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace lumivo {

namespace {

constexpr int kIA = 16807;
constexpr int kIM = 2147483647;                // 2^31 - 1
constexpr int kIQ = 127773;                    // kIM / kIA
constexpr int kIR = 2836;                      // kIM % kIA
constexpr double kAM = 4.656612875245797e-10;  // 1 / kIM
constexpr int kTableSize = 32;
constexpr int kNDiv = 67108864;  // 1 + (kIM - 1) / kTableSize
constexpr double kLargestUniform = 0.99999988;
constexpr int kMaxPoissonTests = 10000;

// x := 16807·x mod (2^31 - 1) without overflow (Schrage); the result may be <= 0 and is
// corrected by the callers as each of them prescribes.
constexpr int MinimalStandardStep(int x) {
    // Splitting x by kIQ keeps both products within int. For x = 200000, k = 1 and 16807·72227 −
    // 2836 = 1213916353, the same as 3361400000 mod kIM.
    const int k = x / kIQ;
    return kIA * (x - k * kIQ) - kIR * k;
}

// Shared by every caller of UniformDeviate (see the header).
int g_shuffleTable[kTableSize];
// 0 marks the table as not yet filled.
int g_shuffleLast = 0;

int g_gaussianDeviateCached = 0;
float g_gaussianDeviateValue = 0.0f;

// −1 equals no accepted mean, so the first call computes its terms. Both branches of
// PoissonDeviate share this key and g_poissonG with different contents; that works because a given
// mean falls in the same branch each time.
float g_poissonLastMean = -1.0f;
float g_poissonSq = 0.0f;
float g_poissonAlxm = 0.0f;
float g_poissonG = 0.0f;

std::atomic<int> g_uniformRandomSeed{kUniformRandomStartSeed};

struct GaussianRandomCache {
    bool filled = false;
    double value = 0.0;
};
thread_local GaussianRandomCache t_gaussianRandomCache;

// Advances the shared seed by one and returns the new value; concurrent callers each get a
// distinct value of the one sequence.
int NextUniformRandomSeed() {
    // When another thread has changed the seed, the failed exchange reloads current and the step
    // is repeated from there.
    int current = g_uniformRandomSeed.load(std::memory_order_relaxed);
    int next;
    do {
        next = MinimalStandardStep(current);
        if (next <= 0) next += kIM;
    } while (!g_uniformRandomSeed.compare_exchange_weak(current, next, std::memory_order_relaxed));
    return next;
}

}  // namespace

float UniformDeviate(int& state) {
    if (state <= 0 || g_shuffleLast == 0) {
        // max(-state, 1), computed wide so that INT_MIN does not overflow; a seed that is a
        // multiple of 2^31 - 1 would leave the generator at 0 for good.
        int64_t seed = -static_cast<int64_t>(state);
        if (seed < 1) seed = 1;
        if (seed >= kIM) seed %= kIM;
        if (seed == 0) seed = 1;
        state = static_cast<int>(seed);
        // The first 8 of the 40 steps only warm the generator up; the other 32 fill the table from
        // its last entry to its first.
        for (int j = kTableSize + 7; j >= 0; --j) {
            state = MinimalStandardStep(state);
            if (state < 0) state += kIM;
            if (j < kTableSize) g_shuffleTable[j] = state;
        }
        g_shuffleLast = g_shuffleTable[0];
    }
    state = MinimalStandardStep(state);
    if (state < 0) state += kIM;
    // The previous output picks the entry to hand out next, and the new state takes its place.
    // Values stay below kIM, so the quotient lies in 0 ... 31.
    const int j = g_shuffleLast / kNDiv;
    g_shuffleLast = g_shuffleTable[j];
    g_shuffleTable[j] = state;
    const float value = static_cast<float>(kAM * g_shuffleLast);
    // Values close to 1 can round up to 1.0f in single precision; the limit keeps the result below
    // 1.
    return value > kLargestUniform ? static_cast<float>(kLargestUniform) : value;
}

float GaussianDeviate(int& state) {
    if (state < 0) g_gaussianDeviateCached = 0;
    if (g_gaussianDeviateCached) {
        g_gaussianDeviateCached = 0;
        return g_gaussianDeviateValue;
    }
    float p, q, r;
    // Draws points in a square until one falls inside the unit circle. The centre is refused as
    // well, since the logarithm and the division by r need r > 0.
    do {
        p = static_cast<float>(2.0 * UniformDeviate(state) - 1.0);
        q = static_cast<float>(2.0 * UniformDeviate(state) - 1.0);
        r = p * p + q * q;
    } while (r >= 1.0f || r == 0.0f);
    const float f = static_cast<float>(std::sqrt(-2.0 * std::log(static_cast<double>(r)) / r));
    g_gaussianDeviateValue = p * f;
    g_gaussianDeviateCached = 1;
    return q * f;
}

float PoissonDeviate(float mean, int& state) {
    // The rejection loop below would never end for these (and a negative mean has no meaning).
    if (!(mean >= 0.0f) || !std::isfinite(mean)) return 0.0f;

    float k;
    if (mean < 12.0f) {
        if (mean != g_poissonLastMean) {
            g_poissonLastMean = mean;
            g_poissonG = static_cast<float>(std::exp(-static_cast<double>(mean)));
        }
        k = -1.0f;
        float t = 1.0f;
        // Counts how many uniforms can be multiplied before the product drops to exp(−mean) or
        // less. With mean 1 the limit is about 0.368: draws 0.8, 0.5, 0.6 give products 0.8, 0.4,
        // 0.24 and k = 2. Mean 0 ends at the first draw with 0.
        do {
            k += 1.0f;
            t *= UniformDeviate(state);
        } while (t > g_poissonG);
        return k;
    }
    if (mean != g_poissonLastMean) {
        g_poissonLastMean = mean;
        g_poissonSq = static_cast<float>(std::sqrt(2.0 * mean));
        g_poissonAlxm = static_cast<float>(std::log(static_cast<double>(mean)));
        g_poissonG = mean * g_poissonAlxm - LogGamma(mean + 1.0f);
    }
    // Rejection method for larger means: the tangent of a random angle proposes a candidate around
    // the mean, negative ones are redrawn, and t is the chance of accepting it. If every test
    // fails, the last candidate is returned.
    for (int test = 0; test < kMaxPoissonTests; ++test) {
        float y;
        do {
            y = static_cast<float>(std::tan(3.141592654 * UniformDeviate(state)));
            k = g_poissonSq * y + mean;
        } while (!(k >= 0.0f));
        k = std::floor(k);
        const float t = static_cast<float>(
            0.9 * (1.0 + y * y) *
            std::exp(static_cast<double>(k * g_poissonAlxm - LogGamma(k + 1.0f) - g_poissonG)));
        if (UniformDeviate(state) <= t) break;
    }
    return k;
}

float LogGamma(float xf) {
    const double x = xf;
    double tmp = x + 5.5;
    // Lanczos approximation, kept in logarithms so that Γ itself, which overflows quickly, is
    // never formed.
    tmp -= (x + 0.5) * std::log(tmp);
    const double ser = 1.000000000190015 + 76.18009172947146 / (x + 1.0) - 86.50532032941677 / (x + 2.0) +
                       24.01409824083091 / (x + 3.0) - 1.231739572450155 / (x + 4.0) +
                       0.001208650973866179 / (x + 5.0) - 0.000005395239384953 / (x + 6.0);
    return static_cast<float>(std::log(2.5066282746310005 * ser / x) - tmp);
}

double UniformRandom() { return NextUniformRandomSeed() * kAM; }

int RandomNoiseInteger() { return std::min(32767, static_cast<int>(UniformRandom() * 32768.0)); }

double GaussianRandom(double sigma) {
    GaussianRandomCache& cache = t_gaussianRandomCache;
    if (cache.filled) {
        cache.filled = false;
        return sigma * cache.value;
    }
    cache.filled = true;
    double u1;
    int s2;
    do {
        u1 = NextUniformRandomSeed() * kAM;
        s2 = NextUniformRandomSeed();
    } while (!(u1 > 2.2250738585072014e-308));
    const double r = std::sqrt(-2.0 * std::log(u1));
    const double theta = s2 * 2.925836159896768e-9;
    // Cached without sigma, so the next call can apply a different one.
    cache.value = r * std::sin(theta);
    return sigma * r * std::cos(theta);
}

// Leaves the Gaussian caches alone: a thread holding a cached value still returns it first.
// SetRandomState replaces the calling thread's cache too.
void SetUniformRandomSeed(int seed) { g_uniformRandomSeed.store(seed, std::memory_order_relaxed); }

int GetUniformRandomSeed() { return g_uniformRandomSeed.load(std::memory_order_relaxed); }

RandomState GetRandomState() {
    const GaussianRandomCache& cache = t_gaussianRandomCache;
    return {GetUniformRandomSeed(), cache.filled, cache.value};
}

void SetRandomState(const RandomState& state) {
    SetUniformRandomSeed(state.seed);
    t_gaussianRandomCache = {state.gaussianCached, state.gaussianValue};
}

}  // namespace lumivo
