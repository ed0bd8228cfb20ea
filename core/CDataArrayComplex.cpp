#include "CDataArrayComplex.h"

#include <fftw3.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace lumivo {

namespace {

// 1/sqrt(n) in double precision. A root taken in single precision (as the older FFT kit's scale
// parameter had it) makes every transform pair gain 1 + 3.4e-8 in energy for n = 2048: the solver's
// eight transforms per step then drift the energy by percent over a run, and an adaptive error goal
// below that bias can never be met.
double TransformScale(int n) { return 1.0 / std::sqrt(static_cast<double>(n)); }

fftw_complex* AsComplex(double* p) { return reinterpret_cast<fftw_complex*>(p); }

// Copies count doubles between sample buffers (128-byte aligned) with non-temporal stores where the
// processor has them.
void StreamCopy(double* target, const double* source, size_t count) {
#if defined(__SSE2__)
    // Touch every page of the target first: the page translations are then looked up side by side
    // instead of one at a time behind the stream of stores.
    constexpr size_t kPageDoubles = 4096 / sizeof(double);
    for (size_t k = 0; k < count; k += kPageDoubles)
        _mm_prefetch(reinterpret_cast<const char*>(target + k), _MM_HINT_T2);
    for (size_t k = 0; k + 2 <= count; k += 2) _mm_stream_pd(target + k, _mm_load_pd(source + k));
    if (count % 2 != 0) target[count - 1] = source[count - 1];
    _mm_sfence();
#else
    std::memcpy(target, source, count * sizeof(double));
#endif
}

// The reordering passes run once per transform next to the FFT itself; built for wider vector units
// too (picked at load time), they take a third of the time of the baseline build at 4096 samples.
#if defined(__x86_64__) && defined(__GNUC__)
#define LUMIVO_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define LUMIVO_VECTOR_CLONES
#endif

// dst[k] = s·src[(m − k) mod n] for every complex sample k, m = n/2: the centred, index-reversed order
// of the spectrum. The map is its own inverse, so the same pass also restores the transform order.
LUMIVO_VECTOR_CLONES
void ReverseCentred(const double* __restrict src, double* __restrict dst, int n, double s) {
    const int m = n / 2;
    // Samples k = first .. last − 1 read the complex values from[−k], from descending addresses.
    auto run = [dst, s](int first, int last, const double* from) {
        for (int k = first; k < last; ++k) {
            const double re = from[-2 * k];
            const double im = from[-2 * k + 1];
            dst[2 * k] = s * re;
            dst[2 * k + 1] = s * im;
        }
    };
    run(0, m + 1, src + 2 * m);        // k = 0 .. m takes m − k
    run(m + 1, n, src + 2 * (n + m));  // k = m + 1 .. n − 1 takes n + m − k
}

// p[t] := ±s·p[t] with the sign (−1)^t, for an even count of complex samples. For even n,
// e^(−2πi·(n/2)·t/n) = (−1)^t, so the centred, reversed spectrum is the unreordered transform of the
// opposite sign of the alternated samples: the reordering becomes a pass in place.
LUMIVO_VECTOR_CLONES
void AlternateSigns(double* __restrict p, int n, double s) {
    for (int t = 0; t < n; t += 2) {
        p[2 * t] *= s;
        p[2 * t + 1] *= s;
        p[2 * t + 2] *= -s;
        p[2 * t + 3] *= -s;
    }
}

LUMIVO_VECTOR_CLONES
void ScaleBuffer(double* __restrict p, size_t count, double s) {
    for (size_t i = 0; i < count; ++i) p[i] *= s;
}

// p[k] := p[k]·f[k] for samples from..n−1.
void MultiplyComplexFrom(double* __restrict p, const double* __restrict f, int from, int n) {
    for (int k = from; k < n; ++k) {
        const double re = p[2 * k];
        const double im = p[2 * k + 1];
        p[2 * k] = re * f[2 * k] - im * f[2 * k + 1];
        p[2 * k + 1] = re * f[2 * k + 1] + im * f[2 * k];
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// Two samples at a time: the compiler's version of the loop above spends most of its work separating
// real and imaginary parts; one swap of the parts and a fused multiply with alternating signs do it here.
__attribute__((target("avx2,fma"))) void MultiplyComplexAvx2(double* __restrict p, const double* __restrict f,
                                                              int n) {
    const int pairs = n / 2;
    for (int i = 0; i < pairs; ++i) {
        const __m256d a = _mm256_loadu_pd(p + 4 * i);
        const __m256d b = _mm256_loadu_pd(f + 4 * i);
        const __m256d re = _mm256_movedup_pd(b);         // br0 br0 br1 br1
        const __m256d im = _mm256_permute_pd(b, 0xF);    // bi0 bi0 bi1 bi1
        const __m256d swapped = _mm256_permute_pd(a, 0x5);  // ai0 ar0 ai1 ar1
        _mm256_storeu_pd(p + 4 * i, _mm256_fmaddsub_pd(a, re, _mm256_mul_pd(swapped, im)));
    }
    MultiplyComplexFrom(p, f, 2 * pairs, n);
}

// The same for two arrays that share the factors, which are then read once.
__attribute__((target("avx2,fma"))) void MultiplyComplexPairAvx2(double* __restrict p, double* __restrict q,
                                                                  const double* __restrict f, int n) {
    const int pairs = n / 2;
    for (int i = 0; i < pairs; ++i) {
        const __m256d b = _mm256_loadu_pd(f + 4 * i);
        const __m256d re = _mm256_movedup_pd(b);
        const __m256d im = _mm256_permute_pd(b, 0xF);
        const __m256d a = _mm256_loadu_pd(p + 4 * i);
        const __m256d c = _mm256_loadu_pd(q + 4 * i);
        _mm256_storeu_pd(p + 4 * i, _mm256_fmaddsub_pd(a, re, _mm256_mul_pd(_mm256_permute_pd(a, 0x5), im)));
        _mm256_storeu_pd(q + 4 * i, _mm256_fmaddsub_pd(c, re, _mm256_mul_pd(_mm256_permute_pd(c, 0x5), im)));
    }
    MultiplyComplexFrom(p, f, 2 * pairs, n);
    MultiplyComplexFrom(q, f, 2 * pairs, n);
}

bool HasAvx2Fma() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}
#endif

// p[k] := p[k]·f[k] over n complex samples.
void MultiplyComplex(double* __restrict p, const double* __restrict f, int n) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (HasAvx2Fma()) return MultiplyComplexAvx2(p, f, n);
#endif
    MultiplyComplexFrom(p, f, 0, n);
}

// p[k] := p[k]·f[k] and q[k] := q[k]·f[k] over n complex samples.
void MultiplyComplexPair(double* p, double* q, const double* f, int n) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (HasAvx2Fma()) return MultiplyComplexPairAvx2(p, q, f, n);
#endif
    MultiplyComplexFrom(p, f, 0, n);
    MultiplyComplexFrom(q, f, 0, n);
}

}  // namespace

CDataArrayComplex::CDataArrayComplex() { SetSize(0); }

CDataArrayComplex::CDataArrayComplex(int size) { SetSize(size); }

CDataArrayComplex::CDataArrayComplex(const CDataArrayComplex& other) {
    CopySamplesAndStatistics(other);
    // Assigned, not copy-constructed: the copy keeps the mode number of a fresh axis (time).
    sample_axis = other.sample_axis;
    value_axis = other.value_axis;
}

CDataArrayComplex& CDataArrayComplex::operator=(const CDataArrayComplex& other) {
    if (this == &other) return *this;
    CopySamplesAndStatistics(other);
    sample_axis = other.sample_axis;
    value_axis = other.value_axis;
    return *this;
}

CDataArrayComplex::CDataArrayComplex(CDataArrayComplex&& other) noexcept { TakeFrom(other); }

CDataArrayComplex& CDataArrayComplex::operator=(CDataArrayComplex&& other) noexcept {
    if (this == &other) return *this;
    Free();
    TakeFrom(other);
    return *this;
}

CDataArrayComplex::~CDataArrayComplex() { Free(); }

void CDataArrayComplex::AssignForStorage(const CDataArrayComplex& other) {
    if (this == &other) return;
    SetSize(other.n);
    if (n > 0) StreamCopy(samples, other.samples, static_cast<size_t>(n) * 2);
    CopyStatistics(other);
    sample_axis = other.sample_axis;
    value_axis = other.value_axis;
}

void CDataArrayComplex::TakeFrom(CDataArrayComplex& other) noexcept {
    // The plans run on whatever buffers the array holds (same alignment), so they travel with them.
    n = std::exchange(other.n, 0);
    samples = std::exchange(other.samples, nullptr);
    work = std::exchange(other.work, nullptr);
    m_plans = std::exchange(other.m_plans, FftPlanPair{});
    m_measurementsSeen = std::exchange(other.m_measurementsSeen, 0);
    m_scale = std::exchange(other.m_scale, 0.0);
    CopyStatistics(other);
    sample_axis = other.sample_axis;
    value_axis = other.value_axis;
}

void CDataArrayComplex::AssignZeros(const CDataArrayComplex& other) {
    if (this != &other) {
        SetSize(other.n);
        CopyStatistics(other);
        sample_axis = other.sample_axis;
        value_axis = other.value_axis;
    }
    Clear();
}

void CDataArrayComplex::AssignBySwap(CDataArrayComplex& other) {
    if (this == &other) return;
    if (n != other.n || samples == nullptr || other.samples == nullptr) {
        *this = other;
        return;
    }
    std::swap(samples, other.samples);
    CopyStatistics(other);
    sample_axis = other.sample_axis;
    value_axis = other.value_axis;
}

void CDataArrayComplex::CopySamplesAndStatistics(const CDataArrayComplex& other) {
    SetSize(other.n);
    if (n > 0 && samples != other.samples)
        std::memcpy(samples, other.samples, static_cast<size_t>(n) * 2 * sizeof(double));
    CopyStatistics(other);
}

void CDataArrayComplex::CopyStatistics(const CDataArrayComplex& other) noexcept {
    repetition_rate = other.repetition_rate;
    tag = other.tag;
    max_phase = other.max_phase;
    max_real = other.max_real;
    min_real = other.min_real;
    max_abs_imag = other.max_abs_imag;
    max_abs = other.max_abs;
    min_nonzero_abs = other.min_nonzero_abs;
    max_component = other.max_component;
    power_sum = other.power_sum;
}

void CDataArrayComplex::ReleasePlans() { DestroyFftPlans(m_plans); }

void CDataArrayComplex::EnsurePlans() {
    if (m_plans.forward != nullptr) {
        // Estimated plans give way to the measured ones as soon as these exist.
        if (m_plans.estimated_for_now && GetFftMeasurementCount() != m_measurementsSeen) {
            m_measurementsSeen = GetFftMeasurementCount();
            UpgradeFftPlans(n, m_plans);
        }
        return;
    }
    m_measurementsSeen = GetFftMeasurementCount();
    m_plans = CreateFftPlans(n);
}

void CDataArrayComplex::ReleaseBuffers() {
    FreeFieldBuffer(work);
    FreeFieldBuffer(samples);
}

void CDataArrayComplex::Free() {
    ReleasePlans();
    ReleaseBuffers();
    n = 0;
    m_scale = 0.0;
}

void CDataArrayComplex::SetSize(int size) {
    if (size < 0) size = 0;
    if (size == n && samples != nullptr) {
        // The work buffer stays too: arrays that are refilled at the same size and transformed again
        // (the spectrum of every measurement) would otherwise allocate and fault in 16n fresh bytes
        // per transform. Its contents are scratch either way.
    } else {
        // Empty first, so that a failed allocation leaves a consistent, empty array.
        Free();
        if (size > 0) {
            samples = AllocateFieldBuffer(size);
            n = size;
            m_scale = TransformScale(size);
        }
    }
    sample_axis.CDataAxis::Set(n, 0.0, 1.0, "", "", 0, 0, 1.0, 0.1, 0);
}

void CDataArrayComplex::Clear() {
    if (samples != nullptr) std::memset(samples, 0, static_cast<size_t>(n) * 2 * sizeof(double));
    min_real = 0.0;
    max_real = 1.0;
    max_abs_imag = 1.0;
    max_abs = 1.0;
    max_phase = 0.0;
}

void CDataArrayComplex::SetPolar(int i, double amplitude, double phase) {
    if (phase == 0.0) {
        // cos(±0) = 1 and sin(±0) = ±0 exactly: the same values without the sine and cosine.
        samples[2 * i] = amplitude;
        samples[2 * i + 1] = amplitude * phase;
        return;
    }
    samples[2 * i] = amplitude * std::cos(phase);
    samples[2 * i + 1] = amplitude * std::sin(phase);
}

void SetFieldSample(CDataArrayComplex& array, int i, double re, double im) { array.SetValue(i, re, im); }

double* CDataArrayComplex::GetWork() {
    if (n < 1) return work;
    if (work == nullptr) work = AllocateFieldBuffer(n);
    EnsurePlans();
    return work;
}

void CDataArrayComplex::SwapHalves() {
    const int half = n / 2;
    for (int i = 0; i < half; ++i) {
        std::swap(samples[2 * i], samples[2 * (half + i)]);
        std::swap(samples[2 * i + 1], samples[2 * (half + i) + 1]);
    }
}

void CDataArrayComplex::TimeToFrequency(bool swap) {
    if (n < 1) return;
    if (swap) SwapHalves();
    GetWork();
    if (n % 2 == 0) {
        // sample k = s·Σ_t x_t·e^(−2πi(n/2 − k)t/n) = Σ_t (s·(−1)^t·x_t)·e^(+2πi·kt/n): one pass in place,
        // then the transform of opposite sign straight into the work buffer, which becomes the samples.
        AlternateSigns(samples, n, m_scale);
        fftw_execute_dft(m_plans.backward, AsComplex(samples), AsComplex(work));
        std::swap(samples, work);
    } else {
        fftw_execute_dft(m_plans.forward, AsComplex(samples), AsComplex(work));
        ReverseCentred(work, samples, n, m_scale);
    }
}

bool CDataArrayComplex::TimeToFrequencyPresigned() {
    if (n < 1 || n % 2 != 0) return false;
    GetWork();
    fftw_execute_dft(m_plans.backward, AsComplex(samples), AsComplex(work));
    std::swap(samples, work);
    return true;
}

void CDataArrayComplex::SpectrumToTransformOrder() {
    if (n < 1) return;
    GetWork();
    ReverseCentred(samples, work, n, 1.0);
}

void CDataArrayComplex::ComputeBackwardFromWork() {
    if (n < 1) return;
    GetWork();
    fftw_execute_dft(m_plans.backward, AsComplex(work), AsComplex(samples));
    ScaleBuffer(samples, static_cast<size_t>(n) * 2, m_scale);
}

void CDataArrayComplex::MultiplySpectrumInTransformOrder(const double* factors, double* buffer) {
    if (n < 1) return;
    if (buffer == nullptr)
        buffer = GetWork();
    else
        EnsurePlans();
    fftw_execute_dft(m_plans.forward, AsComplex(samples), AsComplex(buffer));
    MultiplyComplex(buffer, factors, n);
    fftw_execute_dft(m_plans.backward, AsComplex(buffer), AsComplex(samples));
}

void CDataArrayComplex::MultiplySpectrumInTransformOrderFrom(const CDataArrayComplex& source, const double* factors,
                                                             double* buffer) {
    if (n < 1 || source.n != n) return;
    if (buffer == nullptr)
        buffer = GetWork();
    else
        EnsurePlans();
    // FFTW's new-array execution leaves the input of an out-of-place transform untouched.
    fftw_execute_dft(m_plans.forward, AsComplex(const_cast<double*>(source.samples)), AsComplex(buffer));
    MultiplyComplex(buffer, factors, n);
    fftw_execute_dft(m_plans.backward, AsComplex(buffer), AsComplex(samples));
}

void CDataArrayComplex::MultiplySpectraInTransformOrder(CDataArrayComplex& a, const CDataArrayComplex& sourceB,
                                                        CDataArrayComplex& targetB, const double* factors,
                                                        double* work) {
    const int n = a.n;
    if (n < 1 || sourceB.n != n || targetB.n != n || &sourceB == &a || &targetB == &a) return;
    a.EnsurePlans();
    const FftPlanPair& plans = a.m_plans;
    fftw_execute_dft(plans.forward, AsComplex(a.samples), AsComplex(work));
    fftw_execute_dft(plans.forward, AsComplex(const_cast<double*>(sourceB.samples)), AsComplex(a.samples));
    MultiplyComplexPair(work, a.samples, factors, n);
    fftw_execute_dft(plans.backward, AsComplex(a.samples), AsComplex(targetB.samples));
    fftw_execute_dft(plans.backward, AsComplex(work), AsComplex(a.samples));
}

void CDataArrayComplex::FrequencyToTime(bool swap) {
    if (n < 1) return;
    GetWork();
    if (n % 2 == 0) {
        // The inverse of TimeToFrequency: x_t = s·(−1)^t·Σ_k sample_k·e^(−2πi·kt/n).
        fftw_execute_dft(m_plans.forward, AsComplex(samples), AsComplex(work));
        AlternateSigns(work, n, m_scale);
        std::swap(samples, work);
    } else {
        ReverseCentred(samples, work, n, m_scale);
        fftw_execute_dft(m_plans.backward, AsComplex(work), AsComplex(samples));
    }
    if (swap) SwapHalves();
}

}  // namespace lumivo
