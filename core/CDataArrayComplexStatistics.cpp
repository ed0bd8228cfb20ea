// The cached statistics of a field: extremes, energy and the largest phase, in one pass over the
// samples. Every change of a field ends with this pass (the central update runs it a dozen times), so
// it runs four samples at a time where the processor can.

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "CDataArrayComplex.h"

namespace lumivo {

namespace {

// Running values of the pass; sample 0 starts the real extremes.
struct Tally {
    explicit Tally(double firstReal) : maxReal(firstReal), minReal(firstReal) {}

    void Extremes(double re, double im) {
        if (re > maxReal) maxReal = re;
        if (re < minReal) minReal = re;
        if (std::fabs(im) > maxAbsImag) maxAbsImag = std::fabs(im);
        const double intensity = re * re + im * im;
        if (intensity > maxIntensity) maxIntensity = intensity;
        if (intensity < minNonzeroIntensity && intensity != 0.0) minNonzeroIntensity = intensity;
        sum += intensity;
    }

    // Phases of samples with a (nearly) vanishing component count as 0, so a real negative sample
    // does not report π. A negative imaginary part has a negative phase, which never raises the
    // maximum (it starts at 0): its arc tangent is not taken.
    void Phase(double re, double im) {
        if (!(im > 1e-90 && std::fabs(re) > 1e-90)) return;
        // Both phases lie in [0, π), where the cross product has the sign of their difference. A sample
        // clearly below the largest phase is passed over without its arc tangent (the margin covers the
        // rounding of the products, an overflow gives NaN and is compared); every other one is compared.
        const double cross = phaseRe * im - phaseIm * re;
        if (cross < -1e-12 * (std::fabs(phaseRe * im) + std::fabs(phaseIm * re))) return;
        const double phase = std::atan2(im, re);
        if (phase > maxPhase) {
            maxPhase = phase;
            phaseRe = re;
            phaseIm = im;
        }
    }

    double maxReal;
    double minReal;
    double maxAbsImag = 0.0;
    // The extremes are kept as intensities and rooted once: the root is monotone and correctly rounded,
    // so the root of the extreme intensity is the extreme root.
    double maxIntensity = 0.0;
    double minNonzeroIntensity = HUGE_VAL;
    double maxPhase = 0.0;
    // The sample of the largest phase so far; its arc tangent is maxPhase.
    double phaseRe = 1.0;
    double phaseIm = 0.0;
    double sum = 0.0;
};

#if defined(__x86_64__) && defined(__GNUC__)
bool HasAvx() {
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}

// The lanes of an extreme in the order of Tally's comparison: ties and NaN keep the value held.
template <typename Better>
double Reduce(const double (&lanes)[4], double held, Better better) {
    for (double x : lanes)
        if (better(x, held)) held = x;
    return held;
}

// Tallies the first 4·(n/4) samples, four at a time; returns how many it took. The extremes and the
// sum run in four lanes (the sum is then added in another order, a difference of rounding only). The
// phase test is that of Tally::Phase against the largest phase when the block starts, with the same
// arithmetic; a block in which some sample passes it goes through Tally::Phase in sample order, so
// the largest phase is exactly the one of the sample-by-sample pass.
__attribute__((target("avx"))) int TallyBlocks(const double* s, int n, Tally& t) {
    const int blocks = n / 4;
    if (blocks == 0) return 0;
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d tiny = _mm256_set1_pd(1e-90);
    const __m256d margin = _mm256_set1_pd(-1e-12);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d none = _mm256_set1_pd(HUGE_VAL);
    __m256d maxRe = _mm256_set1_pd(t.maxReal);
    __m256d minRe = _mm256_set1_pd(t.minReal);
    __m256d maxIm = _mm256_set1_pd(t.maxAbsImag);
    __m256d maxI = _mm256_set1_pd(t.maxIntensity);
    __m256d minI = _mm256_set1_pd(t.minNonzeroIntensity);
    __m256d sum = zero;
    __m256d phaseRe = _mm256_set1_pd(t.phaseRe);
    __m256d phaseIm = _mm256_set1_pd(t.phaseIm);
    for (int b = 0; b < blocks; ++b) {
        const double* p = s + 8 * b;
        const __m256d a = _mm256_loadu_pd(p);      // r0 i0 r1 i1
        const __m256d c = _mm256_loadu_pd(p + 4);  // r2 i2 r3 i3
        const __m256d re = _mm256_unpacklo_pd(a, c);
        const __m256d im = _mm256_unpackhi_pd(a, c);
        // max and min return their second operand when the first is NaN or both are equal.
        maxRe = _mm256_max_pd(re, maxRe);
        minRe = _mm256_min_pd(re, minRe);
        const __m256d absIm = _mm256_andnot_pd(sign, im);
        maxIm = _mm256_max_pd(absIm, maxIm);
        const __m256d intensity = _mm256_add_pd(_mm256_mul_pd(re, re), _mm256_mul_pd(im, im));
        maxI = _mm256_max_pd(intensity, maxI);
        const __m256d nonzero = _mm256_cmp_pd(intensity, zero, _CMP_NEQ_OQ);
        minI = _mm256_min_pd(_mm256_blendv_pd(none, intensity, nonzero), minI);
        sum = _mm256_add_pd(sum, intensity);

        const __m256d eligible = _mm256_and_pd(_mm256_cmp_pd(im, tiny, _CMP_GT_OQ),
                                               _mm256_cmp_pd(_mm256_andnot_pd(sign, re), tiny, _CMP_GT_OQ));
        const __m256d x = _mm256_mul_pd(phaseRe, im);
        const __m256d y = _mm256_mul_pd(phaseIm, re);
        const __m256d bound =
            _mm256_mul_pd(margin, _mm256_add_pd(_mm256_andnot_pd(sign, x), _mm256_andnot_pd(sign, y)));
        const __m256d candidate = _mm256_and_pd(eligible, _mm256_cmp_pd(_mm256_sub_pd(x, y), bound, _CMP_NLT_UQ));
        if (_mm256_movemask_pd(candidate) != 0) {
            for (int k = 4 * b; k < 4 * b + 4; ++k) t.Phase(s[2 * k], s[2 * k + 1]);
            phaseRe = _mm256_set1_pd(t.phaseRe);
            phaseIm = _mm256_set1_pd(t.phaseIm);
        }
    }
    alignas(32) double lanes[6][4];
    _mm256_store_pd(lanes[0], maxRe);
    _mm256_store_pd(lanes[1], minRe);
    _mm256_store_pd(lanes[2], maxIm);
    _mm256_store_pd(lanes[3], maxI);
    _mm256_store_pd(lanes[4], minI);
    _mm256_store_pd(lanes[5], sum);
    const auto larger = [](double x, double m) { return x > m; };
    const auto smaller = [](double x, double m) { return x < m; };
    t.maxReal = Reduce(lanes[0], t.maxReal, larger);
    t.minReal = Reduce(lanes[1], t.minReal, smaller);
    t.maxAbsImag = Reduce(lanes[2], t.maxAbsImag, larger);
    t.maxIntensity = Reduce(lanes[3], t.maxIntensity, larger);
    t.minNonzeroIntensity = Reduce(lanes[4], t.minNonzeroIntensity, smaller);
    t.sum = (lanes[5][0] + lanes[5][1]) + (lanes[5][2] + lanes[5][3]);
    return 4 * blocks;
}
#endif

}  // namespace

void CDataArrayComplex::UpdateStatistics() {
    if (n < 1) {
        max_phase = max_real = min_real = max_abs_imag = max_abs = min_nonzero_abs = power_sum = 0.0;
        return;
    }
    Tally t(samples[0]);
    int k = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (HasAvx()) k = TallyBlocks(samples, n, t);
#endif
    for (; k < n; ++k) {
        t.Extremes(samples[2 * k], samples[2 * k + 1]);
        t.Phase(samples[2 * k], samples[2 * k + 1]);
    }
    max_real = t.maxReal;
    min_real = t.minReal;
    max_abs_imag = t.maxAbsImag;
    max_abs = std::sqrt(t.maxIntensity);
    max_phase = t.maxPhase;
    // An infinite intensity has an infinite root, which never counted as the smallest.
    min_nonzero_abs = t.minNonzeroIntensity < HUGE_VAL ? std::sqrt(t.minNonzeroIntensity) : 1e300;
    power_sum = t.sum;
    max_component = std::max(max_abs_imag, max_real);
    if (std::fabs(min_real) > max_component) max_component = std::fabs(min_real);
}

}  // namespace lumivo
