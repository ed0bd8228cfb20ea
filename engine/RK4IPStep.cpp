#include "RK4IPStep.h"

#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "CRK4IPScratch.h"

namespace lumivo {

namespace {

// The passes over the samples run next to the transforms at every stage; built for wider vector units
// too (picked at load time) they keep the step close to the cost of its transforms.
#if defined(__x86_64__) && defined(__GNUC__)
#define LUMIVO_SOLVER_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define LUMIVO_SOLVER_CLONES
#endif

constexpr double kMinStep = 2.220446049250313e-16;  // 2^-52 m
constexpr double kHalf = 0.5;
constexpr double kSixth = 0.16666666666666666;
constexpr double kThird = 0.3333333333333333;

bool HasOperator(const CStepInputs& in, int n) { return in.op != nullptr && in.op->GetSize() == n; }

bool HasDrive(const CStepInputs& in, int n) {
    return in.lle && in.drive != nullptr && in.drive->GetSize() == n;
}

// The cavity's drive and detuning over a length h, applied before the spectral factors.
void ApplyCavityTerms(CDataArrayComplex& a, const CStepInputs& in, double h) {
    if (!in.lle) return;
    const int n = a.GetSize();
    if (HasDrive(in, n)) a.AddScaled(*in.drive, std::sqrt(in.lle_scaling) * h);
    a.RotatePhase(in.detuning_rate * h);
}

// L(h) with the spectral factors of h already at hand (null: no spectral operator).
void LinearStep(CDataArrayComplex& a, const double* factors, const CStepInputs& in, double h,
                double* buffer) {
    ApplyCavityTerms(a, in, h);
    if (factors != nullptr) a.MultiplySpectrumInTransformOrder(factors, buffer);
}

// L(h) on two arrays at once: the stage array in place, b := L(h)·sourceB (sourceB may be b). The stage
// array carries the other's spectrum meanwhile, so the pair needs one transform buffer; its plans were
// made when the scratch was reserved.
void LinearStepPair(CDataArrayComplex& stage, const CDataArrayComplex& sourceB, CDataArrayComplex& b,
                    const double* factors, CRK4IPScratch& scratch) {
    if (factors == nullptr) return;
    CDataArrayComplex::MultiplySpectraInTransformOrder(stage, sourceB, b, factors, scratch.GetTransformBuffer());
}

// The gain's temporal saturation by the energy that has passed up to each sample.
void SaturateGainInTime(CDataArrayComplex& a, double h, double saturationEnergy) {
    double* p = a.GetSamples();
    const int n = a.GetSize();
    double passed = 0.0;
    for (int i = 0; i < n; ++i) {
        passed += (p[2 * i] * p[2 * i] + p[2 * i + 1] * p[2 * i + 1]) / saturationEnergy * 1e6;
        const double factor = std::exp(-passed * h);
        p[2 * i] *= factor;
        p[2 * i + 1] *= factor;
    }
}

// The Kerr term i·c·|B|²·B of one sample.
inline __attribute__((always_inline)) void Kerr(double re, double im, double c, double& outRe,
                                                double& outIm) {
    const double p = c * (re * re + im * im);
    outRe = -p * im;
    outIm = p * re;
}

// k1 = N(A), still to be carried into the interaction picture. A itself becomes A_I in place.
LUMIVO_SOLVER_CLONES
void FirstStage(const double* __restrict a, double* __restrict k1, int n, double c) {
    for (int i = 0; i < n; ++i) Kerr(a[2 * i], a[2 * i + 1], c, k1[2 * i], k1[2 * i + 1]);
}

// k2 = N(A_I + k1/2) and k3 = N(A_I + k2/2) act sample by sample, so both are made and used in one
// pass: for the argument A_I + k3 of stage 4, which replaces k1 in its array (k1 is spent by then, and
// the step touches one array less), and for the sum A_I + k1/6 + k2/3 + k3/3 that the last linear step
// carries back (it replaces A_I in ai).
LUMIVO_SOLVER_CLONES
void MiddleStages(double* __restrict ai, double* __restrict k1, int n, double c) {
    double* k4 = k1;
    for (int i = 0; i < n; ++i) {
        const double re = ai[2 * i];
        const double im = ai[2 * i + 1];
        double k2re;
        double k2im;
        Kerr(re + kHalf * k1[2 * i], im + kHalf * k1[2 * i + 1], c, k2re, k2im);
        double k3re;
        double k3im;
        Kerr(re + kHalf * k2re, im + kHalf * k2im, c, k3re, k3im);
        ai[2 * i] = re + kSixth * k1[2 * i] + kThird * k2re + kThird * k3re;
        ai[2 * i + 1] = im + kSixth * k1[2 * i + 1] + kThird * k2im + kThird * k3im;
        k4[2 * i] = re + k3re;
        k4[2 * i + 1] = im + k3im;
    }
}

// A += N(L(h/2)(A_I + k3))/6.
LUMIVO_SOLVER_CLONES
void FinalStage(const double* __restrict k4, double* __restrict a, int n, double c) {
    for (int i = 0; i < n; ++i) {
        double re;
        double im;
        Kerr(k4[2 * i], k4[2 * i + 1], c, re, im);
        a[2 * i] += kSixth * re;
        a[2 * i + 1] += kSixth * im;
    }
}

// FinalStage that also writes the first stage of the next step, N(A) with that step's coefficient
// next, over k4 (spent once read).
LUMIVO_SOLVER_CLONES
void FinalStageKeepingFirst(double* __restrict k4, double* __restrict a, int n, double c, double next) {
    for (int i = 0; i < n; ++i) {
        double re;
        double im;
        Kerr(k4[2 * i], k4[2 * i + 1], c, re, im);
        const double resultRe = a[2 * i] + kSixth * re;
        const double resultIm = a[2 * i + 1] + kSixth * im;
        a[2 * i] = resultRe;
        a[2 * i + 1] = resultIm;
        Kerr(resultRe, resultIm, next, k4[2 * i], k4[2 * i + 1]);
    }
}

// The last stage as FinalStage, with the trial ended on the way (see CTrialEnding): the fine result
// f is compared with coarse and replaces it by the weighted sum. Four partial sums per kind, on the
// four doubles of two samples.
LUMIVO_SOLVER_CLONES
void FinalTrialStage(const double* __restrict k4, const double* __restrict a, double* __restrict coarse, int n,
                     double c, double coarseWeight, double fineWeight, double difference[4], double energy[4]) {
    for (int i = 0; i < n; ++i) {
        double re;
        double im;
        Kerr(k4[2 * i], k4[2 * i + 1], c, re, im);
        const double f[2] = {a[2 * i] + kSixth * re, a[2 * i + 1] + kSixth * im};
        for (int j = 0; j < 2; ++j) {
            const int lane = 2 * (i % 2) + j;
            const double g = coarse[2 * i + j];
            const double d = f[j] - g;
            difference[lane] += d * d;
            energy[lane] += f[j] * f[j];
            coarse[2 * i + j] = g * coarseWeight + fineWeight * f[j];
        }
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define LUMIVO_KERR_AVX2 1
// The three Runge-Kutta passes on two samples (four doubles) at a time. The compiler vectorises the
// loops above, but spends most of its instructions taking the interleaved parts apart and back; here
// one swap of the parts gives i·B and, in one fused multiply-add with the squares, |B|², so a Kerr term
// costs five instructions per two samples. The scalar loops finish an odd sample and serve processors
// without AVX2 and FMA.
__attribute__((target("avx2,fma"))) inline __m256d KerrAvx2(__m256d b, __m256d signedC) {
    const __m256d swapped = _mm256_permute_pd(b, 0x5);                              // im0 re0 im1 re1
    const __m256d power = _mm256_fmadd_pd(swapped, swapped, _mm256_mul_pd(b, b));  // |b0|² |b0|² |b1|² |b1|²
    return _mm256_mul_pd(power, _mm256_mul_pd(swapped, signedC));
}

__attribute__((target("avx2,fma"))) void FirstStageAvx2(const double* __restrict a, double* __restrict k1, int n,
                                                        double c) {
    const __m256d signedC = _mm256_setr_pd(-c, c, -c, c);
    const int pairs = n / 2;
    for (int i = 0; i < pairs; ++i) _mm256_storeu_pd(k1 + 4 * i, KerrAvx2(_mm256_loadu_pd(a + 4 * i), signedC));
    if (n % 2 != 0) FirstStage(a + 4 * pairs, k1 + 4 * pairs, 1, c);
}

// The constants of the middle stages.
struct MiddleConstants {
    __m256d signed_c;
    __m256d half;
    __m256d sixth;
    __m256d third;
};

// The middle stages of two samples from a (A_I) and s1 (k1): returns A_I + k3 and the sum.
__attribute__((target("avx2,fma"))) inline void MiddlePairAvx2(__m256d a, __m256d s1, const MiddleConstants& k,
                                                               __m256d& next, __m256d& sum) {
    const __m256d s2 = KerrAvx2(_mm256_fmadd_pd(k.half, s1, a), k.signed_c);
    const __m256d s3 = KerrAvx2(_mm256_fmadd_pd(k.half, s2, a), k.signed_c);
    sum = _mm256_fmadd_pd(k.third, s3, _mm256_fmadd_pd(k.third, s2, _mm256_fmadd_pd(k.sixth, s1, a)));
    next = _mm256_add_pd(a, s3);
}

// Two pairs per round: each pair is one long chain of dependent operations, and two side by side
// keep more of the processor busy.
__attribute__((target("avx2,fma"))) void MiddleStagesAvx2(double* __restrict ai, double* __restrict k1, int n,
                                                          double c) {
    const MiddleConstants k{_mm256_setr_pd(-c, c, -c, c), _mm256_set1_pd(kHalf), _mm256_set1_pd(kSixth),
                            _mm256_set1_pd(kThird)};
    const int pairs = n / 2;
    int i = 0;
    for (; i + 2 <= pairs; i += 2) {
        __m256d next0;
        __m256d sum0;
        __m256d next1;
        __m256d sum1;
        MiddlePairAvx2(_mm256_loadu_pd(ai + 4 * i), _mm256_loadu_pd(k1 + 4 * i), k, next0, sum0);
        MiddlePairAvx2(_mm256_loadu_pd(ai + 4 * i + 4), _mm256_loadu_pd(k1 + 4 * i + 4), k, next1, sum1);
        _mm256_storeu_pd(ai + 4 * i, sum0);
        _mm256_storeu_pd(ai + 4 * i + 4, sum1);
        _mm256_storeu_pd(k1 + 4 * i, next0);
        _mm256_storeu_pd(k1 + 4 * i + 4, next1);
    }
    if (i < pairs) {
        __m256d next;
        __m256d sum;
        MiddlePairAvx2(_mm256_loadu_pd(ai + 4 * i), _mm256_loadu_pd(k1 + 4 * i), k, next, sum);
        _mm256_storeu_pd(ai + 4 * i, sum);
        _mm256_storeu_pd(k1 + 4 * i, next);
    }
    if (n % 2 != 0) MiddleStages(ai + 4 * pairs, k1 + 4 * pairs, 1, c);
}

// Also returns the sum of |A|² of the result, which the caller's finiteness test then need not sweep for.
__attribute__((target("avx2,fma"))) double FinalStageAvx2(const double* __restrict k4, double* __restrict a, int n,
                                                          double c) {
    const __m256d signedC = _mm256_setr_pd(-c, c, -c, c);
    const __m256d sixth = _mm256_set1_pd(kSixth);
    __m256d sum = _mm256_setzero_pd();
    const int pairs = n / 2;
    for (int i = 0; i < pairs; ++i) {
        const __m256d kerr = KerrAvx2(_mm256_loadu_pd(k4 + 4 * i), signedC);
        const __m256d result = _mm256_fmadd_pd(sixth, kerr, _mm256_loadu_pd(a + 4 * i));
        _mm256_storeu_pd(a + 4 * i, result);
        sum = _mm256_fmadd_pd(result, result, sum);
    }
    alignas(32) double lanes[4];
    _mm256_store_pd(lanes, sum);
    double total = (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
    if (n % 2 != 0) {
        double* last = a + 4 * pairs;
        FinalStage(k4 + 4 * pairs, last, 1, c);
        total += last[0] * last[0] + last[1] * last[1];
    }
    return total;
}

__attribute__((target("avx2,fma"))) void FinalStageKeepingFirstAvx2(double* __restrict k4, double* __restrict a,
                                                                     int n, double c, double next) {
    const __m256d signedC = _mm256_setr_pd(-c, c, -c, c);
    const __m256d signedNext = _mm256_setr_pd(-next, next, -next, next);
    const __m256d sixth = _mm256_set1_pd(kSixth);
    const int pairs = n / 2;
    for (int i = 0; i < pairs; ++i) {
        const __m256d kerr = KerrAvx2(_mm256_loadu_pd(k4 + 4 * i), signedC);
        const __m256d result = _mm256_fmadd_pd(sixth, kerr, _mm256_loadu_pd(a + 4 * i));
        _mm256_storeu_pd(a + 4 * i, result);
        _mm256_storeu_pd(k4 + 4 * i, KerrAvx2(result, signedNext));
    }
    if (n % 2 != 0) FinalStageKeepingFirst(k4 + 4 * pairs, a + 4 * pairs, 1, c, next);
}

__attribute__((target("avx2,fma"))) void FinalTrialStageAvx2(const double* __restrict k4, const double* __restrict a,
                                                             double* __restrict coarse, int n, double c,
                                                             double coarseWeight, double fineWeight,
                                                             double difference[4], double energy[4]) {
    const __m256d signedC = _mm256_setr_pd(-c, c, -c, c);
    const __m256d sixth = _mm256_set1_pd(kSixth);
    const __m256d cw = _mm256_set1_pd(coarseWeight);
    const __m256d fw = _mm256_set1_pd(fineWeight);
    __m256d differences = _mm256_loadu_pd(difference);
    __m256d energies = _mm256_loadu_pd(energy);
    const int pairs = n / 2;
    for (int i = 0; i < pairs; ++i) {
        const __m256d kerr = KerrAvx2(_mm256_loadu_pd(k4 + 4 * i), signedC);
        const __m256d fine = _mm256_fmadd_pd(sixth, kerr, _mm256_loadu_pd(a + 4 * i));
        const __m256d rough = _mm256_loadu_pd(coarse + 4 * i);
        const __m256d d = _mm256_sub_pd(fine, rough);
        differences = _mm256_fmadd_pd(d, d, differences);
        energies = _mm256_fmadd_pd(fine, fine, energies);
        _mm256_storeu_pd(coarse + 4 * i, _mm256_fmadd_pd(fw, fine, _mm256_mul_pd(rough, cw)));
    }
    _mm256_storeu_pd(difference, differences);
    _mm256_storeu_pd(energy, energies);
    if (n % 2 != 0)
        FinalTrialStage(k4 + 4 * pairs, a + 4 * pairs, coarse + 4 * pairs, 1, c, coarseWeight, fineWeight,
                        difference, energy);
}

bool HasAvx2Fma() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}
#else
#define LUMIVO_KERR_AVX2 0
#endif

void RunFirstStage(const double* a, double* k1, int n, double c) {
#if LUMIVO_KERR_AVX2
    if (HasAvx2Fma()) return FirstStageAvx2(a, k1, n, c);
#endif
    FirstStage(a, k1, n, c);
}

// k1 becomes the argument of stage 4.
void RunMiddleStages(double* ai, double* k1, int n, double c) {
#if LUMIVO_KERR_AVX2
    if (HasAvx2Fma()) return MiddleStagesAvx2(ai, k1, n, c);
#endif
    MiddleStages(ai, k1, n, c);
}

// The sum of |A|² of the result, or NaN where the pass does not form it.
double RunFinalStage(const double* k4, double* a, int n, double c) {
#if LUMIVO_KERR_AVX2
    if (HasAvx2Fma()) return FinalStageAvx2(k4, a, n, c);
#endif
    FinalStage(k4, a, n, c);
    return std::nan("");
}

void RunFinalStageKeepingFirst(double* k4, double* a, int n, double c, double next) {
#if LUMIVO_KERR_AVX2
    if (HasAvx2Fma()) return FinalStageKeepingFirstAvx2(k4, a, n, c, next);
#endif
    FinalStageKeepingFirst(k4, a, n, c, next);
}

void RunFinalTrialStage(const double* k4, const double* a, double* coarse, int n, double c, CTrialEnding& ending) {
    double difference[4] = {0.0, 0.0, 0.0, 0.0};
    double energy[4] = {0.0, 0.0, 0.0, 0.0};
#if LUMIVO_KERR_AVX2
    if (HasAvx2Fma())
        FinalTrialStageAvx2(k4, a, coarse, n, c, ending.coarse_weight, ending.fine_weight, difference, energy);
    else
#endif
        FinalTrialStage(k4, a, coarse, n, c, ending.coarse_weight, ending.fine_weight, difference, energy);
    ending.difference = (difference[0] + difference[1]) + (difference[2] + difference[3]);
    ending.energy = (energy[0] + energy[1]) + (energy[2] + energy[3]);
}

// A step with the Kerr term (or the cavity's drive) up to its last pass, from A in source: field
// carries A_I, then the sum that becomes the result; the stage array carries k1, then the argument of
// stage 4. The two arrays that pass through each linear step do so together. The cavity's terms act
// on A in place, so with them source must be field. With takeKept, a first stage that the step before
// kept for source (see CRK4IPScratch::KeepFirstStage) stands in for the first pass.
void RunStagesBeforeLast(const CDataArrayComplex& source, CDataArrayComplex& field, const CStepInputs& in,
                         double halfStep, const double* factors, double c, CRK4IPScratch& scratch,
                         bool takeKept = false) {
    const int n = field.GetSize();
    CDataArrayComplex& stage = scratch.stage;
    const bool kept = scratch.TakeFirstStage(source.GetSamples(), c) && takeKept;
    if (!kept) RunFirstStage(source.GetSamples(), stage.GetSamples(), n, c);
    ApplyCavityTerms(field, in, halfStep);
    ApplyCavityTerms(stage, in, halfStep);
    LinearStepPair(stage, source, field, factors, scratch);
    RunMiddleStages(field.GetSamples(), stage.GetSamples(), n, c);
    ApplyCavityTerms(stage, in, halfStep);
    ApplyCavityTerms(field, in, halfStep);
    LinearStepPair(stage, field, field, factors, scratch);
}

}  // namespace

void ApplyLinearStep(CDataArrayComplex& field, const CDataArrayComplex& op, const CDataArrayComplex* drive,
                     double detuningRate, double scaling, double h, bool lle) {
    if (lle) {
        if (drive != nullptr && drive->GetSize() == field.GetSize())
            field.AddScaled(*drive, std::sqrt(scaling) * h);
        field.RotatePhase(detuningRate * h);
    }
    if (op.GetSize() != field.GetSize()) return;
    field.TimeToFrequency(false);
    field.MultiplyByExp(op, h);
    field.FrequencyToTime(false);
}

void RK4IPStep(double h, CDataArrayComplex& field, const CStepInputs& in, CRK4IPScratch& scratch) {
    if (!(h >= kMinStep)) return;
    const int n = field.GetSize();
    if (n < 1) return;
    scratch.Reserve(n);

    if (in.temporal_gain_saturation && in.gain > 0.0) SaturateGainInTime(field, h, in.saturation_energy);

    const double halfStep = h / 2.0;
    double* buffer = scratch.GetTransformBuffer();
    const double* factors = HasOperator(in, n) ? scratch.GetSpectralFactors(*in.op, halfStep) : nullptr;

    // Without the Kerr term (and without the drive, which the linear step adds to stage 1 as well)
    // every stage is zero and the step is L(h/2) twice.
    scratch.result_energy = std::nan("");
    if (!in.kerr && !in.lle) {
        LinearStep(field, factors, in, halfStep, buffer);
        LinearStep(field, factors, in, halfStep, buffer);
        return;
    }

    const double c = in.kerr ? in.gamma * h / field.sample_axis.GetTimeStep() : 0.0;
    RunStagesBeforeLast(field, field, in, halfStep, factors, c, scratch);
    scratch.result_energy = RunFinalStage(scratch.stage.GetSamples(), field.GetSamples(), n, c);
}

void RK4IPStepInto(double h, const CDataArrayComplex& in, CDataArrayComplex& out, const CStepInputs& inputs,
                   CRK4IPScratch& scratch) {
    const int n = in.GetSize();
    // The cavity's drive and the gain's saturation act on the field in place before the first
    // transform: those steps run on a copy.
    const bool direct = n >= 1 && out.GetSize() == n && h >= kMinStep && !inputs.lle &&
                        !(inputs.temporal_gain_saturation && inputs.gain > 0.0) && HasOperator(inputs, n);
    if (!direct) {
        out.CopyValues(in);
        RK4IPStep(h, out, inputs, scratch);
        return;
    }
    scratch.Reserve(n);
    scratch.result_energy = std::nan("");
    const double halfStep = h / 2.0;
    double* buffer = scratch.GetTransformBuffer();
    const double* factors = scratch.GetSpectralFactors(*inputs.op, halfStep);
    if (!inputs.kerr) {
        out.MultiplySpectrumInTransformOrderFrom(in, factors, buffer);
        out.MultiplySpectrumInTransformOrder(factors, buffer);
        return;
    }
    // As RK4IPStep, with the first linear step carrying A from in into out, which then holds A_I.
    const double c = inputs.gamma * h / in.sample_axis.GetTimeStep();
    RunStagesBeforeLast(in, out, inputs, halfStep, factors, c, scratch);
    scratch.result_energy = RunFinalStage(scratch.stage.GetSamples(), out.GetSamples(), n, c);
}

void RK4IPStepIntoKeepingFirstStage(double h, const CDataArrayComplex& in, CDataArrayComplex& out,
                                    const CStepInputs& inputs, CRK4IPScratch& scratch) {
    const int n = in.GetSize();
    // The steps that RK4IPStepEndingTrial serves; the others keep nothing.
    const bool keep = n >= 1 && out.GetSize() == n && h >= kMinStep && inputs.kerr && !inputs.lle &&
                      !(inputs.temporal_gain_saturation && inputs.gain > 0.0) && HasOperator(inputs, n);
    if (!keep) {
        RK4IPStepInto(h, in, out, inputs, scratch);
        return;
    }
    scratch.Reserve(n);
    scratch.result_energy = std::nan("");
    const double* factors = scratch.GetSpectralFactors(*inputs.op, h / 2.0);
    const double c = inputs.gamma * h / in.sample_axis.GetTimeStep();
    // The next step's coefficient: the same length on out's grid.
    const double next = inputs.gamma * h / out.sample_axis.GetTimeStep();
    RunStagesBeforeLast(in, out, inputs, h / 2.0, factors, c, scratch);
    RunFinalStageKeepingFirst(scratch.stage.GetSamples(), out.GetSamples(), n, c, next);
    scratch.KeepFirstStage(out.GetSamples(), next);
}

}  // namespace lumivo

namespace lumivo {

bool RK4IPStepEndingTrial(double h, CDataArrayComplex& field, const CStepInputs& in, CRK4IPScratch& scratch,
                          CTrialEnding& ending) {
    const int n = field.GetSize();
    if (!(h >= kMinStep) || n < 1 || !in.kerr || in.lle || (in.temporal_gain_saturation && in.gain > 0.0) ||
        !HasOperator(in, n) || ending.coarse == nullptr || ending.coarse->GetSize() != n)
        return false;
    scratch.Reserve(n);
    scratch.result_energy = std::nan("");
    const double halfStep = h / 2.0;
    const double* factors = scratch.GetSpectralFactors(*in.op, halfStep);
    const double c = in.gamma * h / field.sample_axis.GetTimeStep();
    RunStagesBeforeLast(field, field, in, halfStep, factors, c, scratch, true);
    if (ending.wait_for_coarse != nullptr) ending.wait_for_coarse(ending.wait_argument);
    RunFinalTrialStage(scratch.stage.GetSamples(), field.GetSamples(), ending.coarse->GetSamples(), n, c, ending);
    return true;
}

}  // namespace lumivo
