#include "RK4IPStep.h"

#include <cmath>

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
// pass: for the argument A_I + k3 of stage 4, and for the sum A_I + k1/6 + k2/3 + k3/3 that the last
// linear step carries back (it replaces A_I in ai).
LUMIVO_SOLVER_CLONES
void MiddleStages(double* __restrict ai, const double* __restrict k1, double* __restrict k4, int n,
                  double c) {
    for (int i = 0; i < n; ++i) {
        const double re = ai[2 * i];
        const double im = ai[2 * i + 1];
        double k2re;
        double k2im;
        Kerr(re + kHalf * k1[2 * i], im + kHalf * k1[2 * i + 1], c, k2re, k2im);
        double k3re;
        double k3im;
        Kerr(re + kHalf * k2re, im + kHalf * k2im, c, k3re, k3im);
        k4[2 * i] = re + k3re;
        k4[2 * i + 1] = im + k3im;
        ai[2 * i] = re + kSixth * k1[2 * i] + kThird * k2re + kThird * k3re;
        ai[2 * i + 1] = im + kSixth * k1[2 * i + 1] + kThird * k2im + kThird * k3im;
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
    if (!in.kerr && !in.lle) {
        LinearStep(field, factors, in, halfStep, buffer);
        LinearStep(field, factors, in, halfStep, buffer);
        return;
    }

    // The field itself carries A, then A_I, then the sum that becomes the result.
    const double c = in.kerr ? in.gamma * h / field.sample_axis.GetTimeStep() : 0.0;
    FirstStage(field.GetSamples(), scratch.stage1.GetSamples(), n, c);
    LinearStep(field, factors, in, halfStep, buffer);
    LinearStep(scratch.stage1, factors, in, halfStep, buffer);
    MiddleStages(field.GetSamples(), scratch.stage1.GetSamples(), scratch.stage4.GetSamples(), n, c);
    LinearStep(scratch.stage4, factors, in, halfStep, buffer);
    LinearStep(field, factors, in, halfStep, buffer);
    FinalStage(scratch.stage4.GetSamples(), field.GetSamples(), n, c);
}

}  // namespace lumivo
