#include "CRK4IPScratch.h"

#include <cmath>
#include <cstring>

#if defined(__x86_64__) && defined(__GLIBC__) && defined(__GNUC__)
#include <immintrin.h>
#define LUMIVO_VECTOR_MATH 1
// glibc's vector math library (reached through libm): four lanes per call, within 4 ulp.
extern "C" __m256d _ZGVdN4v_exp(__m256d x);
extern "C" __m256d _ZGVdN4v_sin(__m256d x);
extern "C" __m256d _ZGVdN4v_cos(__m256d x);
#else
#define LUMIVO_VECTOR_MATH 0
#endif

namespace lumivo {

namespace {

// s·exp(h·D_k) = s·exp(h·Re D_k)·(cos(h·Im D_k) + i·sin(h·Im D_k)) for samples from..n−1.
void ComputeFactors(const double* __restrict d, double* __restrict e, int from, int n, double h, double s) {
    for (int k = from; k < n; ++k) {
        const double gain = s * std::exp(h * d[2 * k]);
        const double phase = h * d[2 * k + 1];
        e[2 * k] = gain * std::cos(phase);
        e[2 * k + 1] = gain * std::sin(phase);
    }
}

#if LUMIVO_VECTOR_MATH
// The same four samples at a time: an exponential and a sine and cosine per sample cost as much as a
// whole Runge-Kutta step in scalar code.
__attribute__((target("avx2,fma"))) void ComputeFactorsAvx2(const double* __restrict d, double* __restrict e,
                                                            int n, double h, double s) {
    const __m256d step = _mm256_set1_pd(h);
    const __m256d scale = _mm256_set1_pd(s);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m256d a = _mm256_loadu_pd(d + 2 * k);      // r0 i0 r1 i1
        const __m256d b = _mm256_loadu_pd(d + 2 * k + 4);  // r2 i2 r3 i3
        const __m256d re = _mm256_permute4x64_pd(_mm256_unpacklo_pd(a, b), 0xD8);
        const __m256d im = _mm256_permute4x64_pd(_mm256_unpackhi_pd(a, b), 0xD8);
        const __m256d gain = _mm256_mul_pd(scale, _ZGVdN4v_exp(_mm256_mul_pd(step, re)));
        const __m256d phase = _mm256_mul_pd(step, im);
        const __m256d c = _mm256_mul_pd(gain, _ZGVdN4v_cos(phase));
        const __m256d s = _mm256_mul_pd(gain, _ZGVdN4v_sin(phase));
        const __m256d low = _mm256_unpacklo_pd(c, s);   // c0 s0 c2 s2
        const __m256d high = _mm256_unpackhi_pd(c, s);  // c1 s1 c3 s3
        _mm256_storeu_pd(e + 2 * k, _mm256_permute2f128_pd(low, high, 0x20));
        _mm256_storeu_pd(e + 2 * k + 4, _mm256_permute2f128_pd(low, high, 0x31));
    }
    ComputeFactors(d, e, k, n, h, s);
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}
#endif

// dst = src reordered from the centred spectrum into transform order: sample k of the transform is
// sample (n/2 − k) mod n of the centred spectrum.
void ToTransformOrder(const double* __restrict src, double* __restrict dst, int n) {
    const int m = n / 2;
    for (int k = 0; k < n; ++k) {
        const int from = k <= m ? m - k : n + m - k;
        dst[2 * k] = src[2 * from];
        dst[2 * k + 1] = src[2 * from + 1];
    }
}

void Size(CDataArrayComplex& array, int n, bool transformed) {
    if (array.GetSize() != n) array.SetSize(n);
    if (transformed) array.GetWork();
}

}  // namespace

void CRK4IPScratch::Reserve(int n) {
    // A kept first stage belongs to fields of the old size.
    if (stage.GetSize() != n) m_keptFor = nullptr;
    // The stage array gets its plans here (the step runs its transforms on them), so that the step
    // allocates nothing.
    Size(stage, n, true);
    Size(m_transformBuffer, n, false);
    if (m_exponential.GetSize() != n || m_operator.GetSize() != n || m_ordered.GetSize() != n) {
        Size(m_exponential, n, false);
        Size(m_operator, n, false);
        Size(m_ordered, n, false);
        m_exponentialValid = false;
        m_operatorValid = false;
        m_trusted = nullptr;
    }
}

void CRK4IPScratch::TakeOperator(const CDataArrayComplex& op) {
    const int n = op.GetSize();
    const size_t bytes = static_cast<size_t>(n) * 2 * sizeof(double);
    // Freshly sized arrays hold whatever the allocator left there, which may well be this very
    // operator from an earlier scratch set: only a copy made here counts.
    if (m_operatorValid && m_operator.GetSize() == n &&
        std::memcmp(m_operator.GetSamples(), op.GetSamples(), bytes) == 0)
        return;
    if (m_operator.GetSize() != n) m_operator.SetSize(n);
    if (m_ordered.GetSize() != n) m_ordered.SetSize(n);
    std::memcpy(m_operator.GetSamples(), op.GetSamples(), bytes);
    ToTransformOrder(m_operator.GetSamples(), m_ordered.GetSamples(), n);
    m_operatorValid = true;
    m_exponentialValid = false;
}

void CRK4IPScratch::TrustOperator(const CDataArrayComplex& op) {
    TakeOperator(op);
    m_trusted = op.GetSamples();
}

const double* CRK4IPScratch::GetSpectralFactors(const CDataArrayComplex& op, double h) {
    const int n = op.GetSize();
    if (m_trusted == nullptr || m_trusted != op.GetSamples() || m_operator.GetSize() != n) TakeOperator(op);
    if (m_exponentialValid && h == m_exponentialStep) return m_exponential.GetSamples();

    if (m_exponential.GetSize() != n) m_exponential.SetSize(n);
    const double* d = m_ordered.GetSamples();
    double* e = m_exponential.GetSamples();
    // The 1/n of the unscaled transform pair rides on the factors.
    const double s = 1.0 / n;
#if LUMIVO_VECTOR_MATH
    if (HasAvx2())
        ComputeFactorsAvx2(d, e, n, h, s);
    else
        ComputeFactors(d, e, 0, n, h, s);
#else
    ComputeFactors(d, e, 0, n, h, s);
#endif
    m_exponentialStep = h;
    m_exponentialValid = true;
    return e;
}

}  // namespace lumivo
