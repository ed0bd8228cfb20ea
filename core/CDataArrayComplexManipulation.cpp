// In-place changes of a field: sample-wise arithmetic (used inside every propagation step, so single
// passes without allocation), scaling, phase rotations, a time shift through the spectrum, the addition
// of a resampled second field and the random processes of noise and phase diffusion.
// Only Scale, ScaleToPowerSum, CopyValues and AddPhaseDiffusion touch the cached statistics.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "CDataArrayComplex.h"
#include "PhysicalConstants.h"
#include "QuantumNoiseState.h"
#include "RandomNumbers.h"

namespace lumivo {

namespace {

// 1/hbar, as the stored noise was computed with.
constexpr double kInverseHbar = 9.482513988177922e33;
// The angular-frequency factor of the noise. It is not 2π; kept so that the noise of a given field
// stays the same as in earlier versions.
constexpr double kNoiseTwoPi = 6.2831924;

}  // namespace

int& QuantumNoiseState() {
    static int state = -11;
    return state;
}

// ---- Sample-wise arithmetic ----

void CDataArrayComplex::Add(const CDataArrayComplex& b) {
    const double* other = b.samples;
    for (int k = 0; k < 2 * n; ++k) samples[k] += other[k];
}

CDataArrayComplex& CDataArrayComplex::AddConstant(double re, double im) {
    for (int k = 0; k < n; ++k) {
        samples[2 * k] += re;
        samples[2 * k + 1] += im;
    }
    return *this;
}

double CDataArrayComplex::AddReal(int i, double x) { return samples[2 * i] += x; }

double CDataArrayComplex::AddImag(int i, double x) { return samples[2 * i + 1] += x; }

void CDataArrayComplex::AddScaled(const CDataArrayComplex& b, double x) {
    const double* other = b.samples;
    for (int k = 0; k < 2 * n; ++k) samples[k] += x * other[k];
}

void CDataArrayComplex::AddLinearCombination(const CDataArrayComplex& a, double fa,
                                             const CDataArrayComplex& b, double fb,
                                             const CDataArrayComplex& c, double fc) {
    const double* pa = a.samples;
    const double* pb = b.samples;
    const double* pc = c.samples;
    for (int k = 0; k < 2 * n; ++k) samples[k] += fb * pb[k] + fa * pa[k] + fc * pc[k];
}

void CDataArrayComplex::Multiply(const CDataArrayComplex& b) {
    const double* other = b.samples;
    for (int k = 0; k < n; ++k) {
        const double re = samples[2 * k];
        const double im = samples[2 * k + 1];
        const double bre = other[2 * k];
        const double bim = other[2 * k + 1];
        samples[2 * k] = re * bre - im * bim;
        samples[2 * k + 1] = re * bim + im * bre;
    }
}

CDataArrayComplex& CDataArrayComplex::MultiplyByImaginary(double x) {
    Scale(x);
    for (int k = 0; k < n; ++k) {
        const double re = samples[2 * k];
        samples[2 * k] = -samples[2 * k + 1];
        samples[2 * k + 1] = re;
    }
    return *this;
}

void CDataArrayComplex::MultiplyByExp(const CDataArrayComplex& op, double h) {
    const double* o = op.samples;
    for (int k = 0; k < n; ++k) {
        const double gain = std::exp(h * o[2 * k]);
        const double phase = h * o[2 * k + 1];
        const double c = gain * std::cos(phase);
        const double s = gain * std::sin(phase);
        const double re = samples[2 * k];
        const double im = samples[2 * k + 1];
        samples[2 * k] = re * c - im * s;
        samples[2 * k + 1] = re * s + im * c;
    }
}

double CDataArrayComplex::ScaleSample(int i, double x) {
    samples[2 * i] *= x;
    return samples[2 * i + 1] *= x;
}

void CDataArrayComplex::RotatePhase(double phi) {
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    for (int k = 0; k < n; ++k) {
        const double re = samples[2 * k];
        const double im = samples[2 * k + 1];
        samples[2 * k] = re * c - im * s;
        samples[2 * k + 1] = re * s + im * c;
    }
}

void CDataArrayComplex::RotateSamplePhase(int i, double phi) {
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    const double re = samples[2 * i];
    const double im = samples[2 * i + 1];
    samples[2 * i] = re * c - im * s;
    samples[2 * i + 1] = re * s + im * c;
}

CDataArrayComplex& CDataArrayComplex::Conjugate() {
    for (int k = 0; k < n; ++k) samples[2 * k + 1] = -samples[2 * k + 1];
    return *this;
}

// ---- Scaling and copying ----

CDataArrayComplex& CDataArrayComplex::Scale(double x) {
    // A factor that is not finite would poison every sample; it empties the field instead.
    if (!std::isfinite(x)) x = 0.0;
    // One flat pass over the interleaved doubles, which the compiler vectorises.
    double* p = samples;
    const int count = 2 * n;
    for (int k = 0; k < count; ++k) p[k] *= x;
    max_real *= x;
    min_real *= x;
    max_abs_imag *= x;
    max_abs *= x;
    power_sum *= x * x;
    return *this;
}

void CDataArrayComplex::ScaleToPowerSum(double p) {
    UpdateStatistics();
    // Zeros have no shape to scale, and a sum that is not a number no measure of it.
    if (max_component == 0.0 || std::isnan(power_sum)) return;
    if (!std::isfinite(max_component) || !(p > 0.0) || !std::isfinite(p)) {
        // A factor sqrt(p / power_sum) that is 0 or no finite number: Scale turns it into 0.
        Scale(0.0);
        UpdateStatistics();
        return;
    }
    // The sum of the squares, with the samples first brought to at most 1 by the power of two
    // 2^shift where their squares overflow or the largest lie where squares lose digits.
    int shift = 0;
    double sum = power_sum;
    if (!std::isfinite(power_sum) || max_component < 0x1p-480) {
        std::frexp(max_component, &shift);
        shift = -shift;
        sum = 0.0;
        for (int k = 0; k < 2 * n; ++k) {
            const double x = std::ldexp(samples[k], shift);
            sum += x * x;
        }
    }
    // p / power_sum as a ratio of mantissas, near 1, times 2^twice with twice even: neither the ratio
    // nor its root overflow or underflow on the way.
    int energyExponent = 0;
    int sumExponent = 0;
    const double energyMantissa = std::frexp(p, &energyExponent);
    double ratio = energyMantissa / std::frexp(sum, &sumExponent);
    int twice = energyExponent - sumExponent + 2 * shift;
    if (twice % 2 != 0) {
        ratio *= 2.0;
        --twice;
    }
    const double root = std::sqrt(ratio);
    const int half = twice / 2;
    // The factor itself where it is a normal number (then sqrt(p / power_sum), digit for digit);
    // otherwise each sample is taken by 2^shift, the root and 2^(half − shift), of which only the
    // root rounds.
    const double factor = std::ldexp(root, half);
    if (std::isnormal(factor)) {
        Scale(factor);
    } else {
        for (int k = 0; k < 2 * n; ++k)
            samples[k] = std::ldexp(std::ldexp(samples[k], shift) * root, half - shift);
    }
    UpdateStatistics();
}

bool CDataArrayComplex::SwapSamples(CDataArrayComplex& b) {
    if (n != b.n) return false;
    std::swap(samples, b.samples);
    return true;
}

void CDataArrayComplex::CopyValues(const CDataArrayComplex& b) {
    if (this == &b) return;
    if (n == b.n && samples != nullptr && b.samples != nullptr) {
        std::memcpy(samples, b.samples, static_cast<size_t>(n) * 2 * sizeof(double));
        repetition_rate = b.repetition_rate;
        tag = b.tag;
        max_real = b.max_real;
        min_real = b.min_real;
        max_abs_imag = b.max_abs_imag;
        max_abs = b.max_abs;
        max_phase = b.max_phase;
        power_sum = b.power_sum;
    } else {
        *this = b;
    }
}

// ---- Spectral and resampling operations ----

void CDataArrayComplex::ShiftInTime(double x, bool absolute) {
    TimeToFrequency(false);
    sample_axis.SwitchToFrequency();
    const double f0 = sample_axis.GetFrequencyNull();
    for (int k = 0; k < n; ++k) {
        const double offset = sample_axis.GetValue(k) - f0;
        const double phase = absolute ? kTwoPi * (x * f0 + x * offset) : kTwoPi * x * offset;
        const double c = std::cos(phase);
        const double s = std::sin(phase);
        const double re = samples[2 * k];
        const double im = samples[2 * k + 1];
        samples[2 * k] = re * c - im * s;
        samples[2 * k + 1] = re * s + im * c;
    }
    SpectrumToTransformOrder();
    ComputeBackwardFromWork();
}

void CDataArrayComplex::AddResampled(CDataArrayComplex& b) {
    sample_axis.SwitchToTime();
    b.sample_axis.SwitchToTime();
    const double w = kTwoPi * (sample_axis.GetFrequencyNull() - b.sample_axis.GetFrequencyNull());

    // Move b onto this field's carrier.
    CDataArrayComplex c(b);
    c.sample_axis.SwitchToTime();
    const int cn = c.n;
    for (int k = 0; k < cn; ++k) {
        const double phase = w * c.sample_axis.GetValue(k);
        const double co = std::cos(phase);
        const double si = std::sin(phase);
        const double re = c.samples[2 * k];
        const double im = c.samples[2 * k + 1];
        c.samples[2 * k] = re * co - im * si;
        c.samples[2 * k + 1] = re * si + im * co;
    }

    auto inRange = [cn](int index) { return index >= 0 && index < cn; };
    for (int i = 0; i < n; ++i) {
        const double t = sample_axis.GetValue(i);
        const int j = c.sample_axis.GetIndex(t, true);
        // Further than one sample outside c's grid neither j nor its neighbour can be interpolated
        // between; the test also keeps the neighbour's index clear of the int range's ends.
        if (j < -1 || j > cn) continue;
        const double tj = c.sample_axis.GetValue(j);
        if (t == tj) {
            if (inRange(j)) {
                samples[2 * i] += c.samples[2 * j];
                samples[2 * i + 1] += c.samples[2 * j + 1];
            }
            continue;
        }
        const int k = tj > t ? j - 1 : j + 1;
        const double tk = c.sample_axis.GetValue(k);
        const double lo = std::min(tj, tk);
        const double hi = std::max(tj, tk);
        // A grid without extent (a single sample, a zero window) has nothing to interpolate between.
        if (!(hi > lo)) continue;
        const int l = c.sample_axis.GetIndex(lo, true);
        const int m = c.sample_axis.GetIndex(hi, true);
        if (!inRange(l) || !inRange(m)) continue;
        const double f = (t - lo) / (hi - lo);
        samples[2 * i] += c.samples[2 * l] + (c.samples[2 * m] - c.samples[2 * l]) * f;
        samples[2 * i + 1] += c.samples[2 * l + 1] + (c.samples[2 * m + 1] - c.samples[2 * l + 1]) * f;
    }
}

// ---- Random processes ----

void CDataArrayComplex::AddQuantumNoise() {
    int& state = QuantumNoiseState();
    const double w = sample_axis.GetFrequencyNull() * kNoiseTwoPi;
    for (int k = 0; k < n; ++k) {
        const double intensity = GetIntensity(k);
        const double photons = intensity * (kInverseHbar / w);
        // Without a carrier (f0 = 0) or with a broken sample the photon number is undefined: such a
        // sample gets no noise, instead of being replaced by garbage.
        if (!std::isfinite(photons)) continue;
        // Single precision holds every realistic photon number; the clamp only keeps the conversion
        // defined for absurd energies.
        const float mean = static_cast<float>(std::min(photons, static_cast<double>(FLT_MAX)));
        // Drawn for every sample, also for those left alone below, so that the sequence does not
        // depend on the field.
        const double drawn = PoissonDeviate(mean, state);
        const double g = std::sqrt(drawn * kHbar * w);
        const double a = std::sqrt(intensity);
        if (photons >= 1.0) {
            // The added vector has length g − a and a direction spread by 1/sqrt(N) around the real
            // axis.
            const double phase = GaussianDeviate(state) / std::sqrt(photons);
            samples[2 * k] += (g - a) * std::cos(phase);
            samples[2 * k + 1] += (g - a) * std::sin(phase);
        }
    }
}

void CDataArrayComplex::AddPhaseDiffusion() {
    sample_axis.SwitchToTime();
    const double dt = sample_axis.GetValue(1) - sample_axis.GetValue(0);

    SwapHalves();
    TimeToFrequency(false);
    sample_axis.SwitchToFrequency();
    UpdateStatistics();

    // The phase-step spread grows with the spectral width (at least one bin) and the frequency span.
    double left = 0.0;
    double right = 0.0;
    double width = GetFwhm(left, right);
    const double df = std::fabs(sample_axis.GetValue(0) - sample_axis.GetValue(1));
    width = std::max(df, width);
    const double variance =
        std::fabs(sample_axis.GetValue(0) - sample_axis.GetValue(n - 1)) * width * 0.15915494309189535;
    const double sigma = std::sqrt(variance);

    // A random-walk phase in time, of modulus 1, whose spectrum lends its phase to the field's.
    CDataArrayComplex walk(n);
    double phase = 0.0;
    for (int k = 0; k < n; ++k) {
        phase += kTwoPi * GaussianRandom(sigma) * dt;
        walk.samples[2 * k] = std::cos(phase);
        walk.samples[2 * k + 1] = std::sin(phase);
    }
    walk.SwapHalves();
    walk.TimeToFrequency(false);

    for (int k = 0; k < n; ++k) {
        double re = walk.samples[2 * k];
        double im = walk.samples[2 * k + 1];
        const double r = std::sqrt(re * re + im * im);
        if (r > 2.220446049250313e-16) {
            const double f = GetAmplitude(k) / r;
            re *= f;
            im *= f;
        }
        samples[2 * k] = re;
        samples[2 * k + 1] = im;
    }

    // The halves exchanged above stay exchanged, and the statistics stay those of the spectrum.
    SpectrumToTransformOrder();
    ComputeBackwardFromWork();
}

void CDataArrayComplex::RandomizeSpectralPhase() {
    TimeToFrequency(false);
    for (int k = 0; k < n; ++k) {
        const double a = GetAmplitude(k);
        const double phase = UniformRandom() * 2.0 * kPi;
        samples[2 * k] = a * std::cos(phase);
        samples[2 * k + 1] = a * std::sin(phase);
    }
    SpectrumToTransformOrder();
    ComputeBackwardFromWork();
}

}  // namespace lumivo
