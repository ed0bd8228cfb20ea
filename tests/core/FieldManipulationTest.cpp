/*
 * Checks how CDataArrayComplex changes its samples: arithmetic, scaling, copying, time shifts,
 * resampled addition, spectral phase changes and photon noise. The tests build a field from
 * literal values or a Gaussian pulse, apply an operation, and compare the result with std::complex
 * arithmetic or with a conserved quantity such as energy or spectral magnitude. Two pieces of
 * state beside the samples matter throughout: the cached statistics, which can lag behind the
 * samples until UpdateStatistics runs, and the mode of sample_axis, which some operations leave
 * changed. The noise tests also share one global random state, so each sets it before drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CDataArrayComplex.h"
#include "PhysicalConstants.h"
#include "QuantumNoiseState.h"
#include "RandomNumbers.h"

using namespace lumivo;
using Complex = std::complex<double>;

namespace {

// Fills the samples only: it sets no time window and computes no statistics, so a test that reads
// power_sum or axis values must first call UpdateStatistics or SetTimeWindow itself.
CDataArrayComplex FromValues(const std::vector<Complex>& values) {
    CDataArrayComplex field(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        field.SetValue(static_cast<int>(i), values[i].real(), values[i].imag());
    return field;
}

Complex At(const CDataArrayComplex& field, int i) { return {field.GetReal(i), field.GetImag(i)}; }

// A Gaussian pulse exp(-(t - centre)²/(2 T0²)) on n samples of step dt around the carrier f0.
CDataArrayComplex Gaussian(int n, double dt, double f0, double t0, double centre = 0.0) {
    CDataArrayComplex field(n);
    // The window runs from the first sample to the last, which is n - 1 steps: 16 samples at 1 ps
    // need 15 ps, not 16.
    field.sample_axis.SetTimeWindow(n, dt * (n - 1), f0);
    // GetValue below must return times, so the axis is put in time mode before the loop.
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < n; ++i) {
        const double t = field.sample_axis.GetValue(i) - centre;
        field.SetValue(i, std::exp(-t * t / (2 * t0 * t0)), 0.0);
    }
    // Callers read power_sum straight from the returned pulse, so the statistics are computed
    // here.
    field.UpdateStatistics();
    return field;
}

// Takes the field by value because the transform overwrites the samples; the caller's field stays
// in the time domain and can be used further.
std::vector<double> SpectralMagnitudes(CDataArrayComplex field) {
    field.TimeToFrequency(false);
    std::vector<double> magnitudes(field.GetSize());
    for (int i = 0; i < field.GetSize(); ++i) magnitudes[i] = field.GetAmplitude(i);
    return magnitudes;
}

// Works on a copy, so the caller's axis mode and statistics do not change. The switch to time mode
// is needed because ShiftInTime leaves the axis in frequency mode, where a mean would not be a
// time.
double TimeCentroid(CDataArrayComplex field) {
    field.sample_axis.SwitchToTime();
    field.UpdateStatistics();
    double mean, m2, m3, m4;
    field.GetMoments(mean, m2, m3, m4);
    return mean;
}

const std::vector<Complex> kA = {{1, 2}, {3, -1}, {0, 0.5}};
const std::vector<Complex> kB = {{2, 0}, {-1, 1}, {0.5, 0.5}};
const std::vector<Complex> kC3 = {{0, 1}, {1, 1}, {-2, 0}};

}  // namespace

TEST(FieldManipulation, ArithmeticOnWholeArrays) {
    const CDataArrayComplex b = FromValues(kB);
    const CDataArrayComplex c = FromValues(kC3);
    // Pairs an in-place operation with the value expected at sample k, computed independently from
    // kA, kB and kC3 by std::complex.
    struct Case {
        std::string name;
        std::function<void(CDataArrayComplex&)> op;
        std::function<Complex(int)> expected;
    };
    // The two "itself" cases pass the field as its own argument, so an operation must read both
    // parts of a sample before it overwrites either. For kA[0] = 1+2i the square is -3+4i; using
    // the new real part -3 for the imaginary part would give -12 instead of 4.
    // AddLinearCombination takes b twice, with weights 2 and -1, so at k = 0 the result is (1+2i)
    // + 2 + 3i = 3+5i.
    const std::vector<Case> cases = {
        {"Add", [&](auto& f) { f.Add(b); }, [](int k) { return kA[k] + kB[k]; }},
        {"AddConstant", [](auto& f) { f.AddConstant(1.0, -1.0); },
         [](int k) { return kA[k] + Complex(1, -1); }},
        {"AddScaled", [&](auto& f) { f.AddScaled(b, 2.0); }, [](int k) { return kA[k] + 2.0 * kB[k]; }},
        {"AddLinearCombination", [&](auto& f) { f.AddLinearCombination(b, 2.0, c, 3.0, b, -1.0); },
         [](int k) { return kA[k] + 2.0 * kB[k] + 3.0 * kC3[k] - kB[k]; }},
        {"Multiply", [&](auto& f) { f.Multiply(b); }, [](int k) { return kA[k] * kB[k]; }},
        {"Multiply by itself", [](auto& f) { f.Multiply(f); }, [](int k) { return kA[k] * kA[k]; }},
        {"Add itself", [](auto& f) { f.Add(f); }, [](int k) { return 2.0 * kA[k]; }},
        {"MultiplyByImaginary", [](auto& f) { f.MultiplyByImaginary(2.0); },
         [](int k) { return Complex(0, 2) * kA[k]; }},
        {"MultiplyByExp", [&](auto& f) { f.MultiplyByExp(c, 0.5); },
         [](int k) { return kA[k] * std::exp(0.5 * kC3[k]); }},
        {"RotatePhase", [](auto& f) { f.RotatePhase(0.3); },
         [](int k) { return kA[k] * std::polar(1.0, 0.3); }},
        {"Conjugate", [](auto& f) { f.Conjugate(); }, [](int k) { return std::conj(kA[k]); }},
        {"Scale", [](auto& f) { f.Scale(-1.5); }, [](int k) { return -1.5 * kA[k]; }},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        // A fresh copy for each case keeps the operations from accumulating.
        CDataArrayComplex a = FromValues(kA);
        cs.op(a);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(a.GetReal(k), cs.expected(k).real(), 1e-14) << k;
            EXPECT_NEAR(a.GetImag(k), cs.expected(k).imag(), 1e-14) << k;
        }
    }
}

TEST(FieldManipulation, ArithmeticOnSingleSamples) {
    CDataArrayComplex a = FromValues(kA);
    // The single-sample methods return the updated component: 3 + 2 = 5 here, and -1 + 2 = 1 for
    // the imaginary part on the next line.
    EXPECT_EQ(a.AddReal(1, 2.0), 5.0);
    EXPECT_EQ(a.AddImag(1, 2.0), 1.0);
    EXPECT_EQ(a.ScaleSample(0, 3.0), 6.0) << "returns the new imaginary part";
    EXPECT_EQ(a.GetReal(0), 3.0);
    // Sample 2 is 0.5i, and a quarter turn makes it -0.5. The comparison needs a tolerance because
    // the cosine of the rounded π/2 is about 6e-17, not 0.
    a.RotateSamplePhase(2, kPi / 2);
    EXPECT_NEAR(a.GetReal(2), -0.5, 1e-16);
    EXPECT_NEAR(a.GetImag(2), 0.0, 1e-16);
    EXPECT_EQ(At(a, 1), Complex(5, 1)) << "other samples untouched";

    CDataArrayComplex unit = FromValues({{1, 0}});
    unit.MultiplyByImaginary(1.0);
    EXPECT_EQ(At(unit, 0), Complex(0, 1));
}

TEST(FieldManipulation, ScaleKeepsTheStatisticsItCan) {
    CDataArrayComplex a = FromValues(kA);
    // Scale adjusts cached statistics instead of rescanning the samples, so they must be valid
    // beforehand.
    a.UpdateStatistics();
    const CDataArrayComplex before = a;
    a.Scale(2.0);
    // The power sum grows with the square of the factor: 5 + 10 + 0.25 = 15.25 becomes 61. The
    // maxima grow linearly, while max_component and min_nonzero_abs keep their old values and no
    // longer describe the scaled samples until UpdateStatistics runs.
    EXPECT_DOUBLE_EQ(a.power_sum, 4.0 * before.power_sum);
    EXPECT_DOUBLE_EQ(a.max_abs, 2.0 * before.max_abs);
    EXPECT_DOUBLE_EQ(a.max_real, 2.0 * before.max_real);
    EXPECT_EQ(a.max_component, before.max_component) << "kept, not scaled";
    EXPECT_EQ(a.min_nonzero_abs, before.min_nonzero_abs);

    // Conjugation changes no statistic and is its own inverse.
    a.Conjugate().Conjugate();
    // Exact equality is justified, since doubling and flipping a sign introduce no rounding.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(At(a, k), 2.0 * kA[k]);

    // A factor that is not finite clears the field, samples and power sum alike, instead of
    // spreading NaN or infinity. Comparing the magnitude with 0 accepts zeros of either sign.
    for (double bad :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        CDataArrayComplex z = FromValues(kA);
        z.UpdateStatistics();
        z.Scale(bad);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(std::abs(At(z, k)), 0.0) << bad;
        EXPECT_EQ(z.power_sum, 0.0) << bad;
    }
}

TEST(FieldManipulation, ScaleToPowerSumGivesTheEnergy) {
    CDataArrayComplex pulse = Gaussian(1024, 5e-15, kSpeedOfLight / 1550e-9, 100e-15);
    pulse.ScaleToPowerSum(2.5e-9);
    EXPECT_NEAR(pulse.power_sum, 2.5e-9, 1e-12 * 2.5e-9);
    double sum = 0.0;
    for (int k = 0; k < 1024; ++k) sum += pulse.GetIntensity(k);
    EXPECT_NEAR(sum, 2.5e-9, 1e-12 * 2.5e-9) << "the samples, not just the cache";

    // No factor can give an all-zero field energy, so a request for 1e-9 must leave it at zero
    // rather than divide by its power sum.
    CDataArrayComplex dark(8);
    dark.Clear();
    dark.ScaleToPowerSum(1e-9);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(At(dark, k), Complex(0, 0));
    EXPECT_EQ(dark.power_sum, 0.0);
}

// The energy is given, to rounding, and the shape kept where the squares of the samples overflow or
// underflow, or the ratio of the energies leaves the range of a double.
TEST(FieldManipulation, ScaleToPowerSumGivesTheEnergyBeyondTheRangeOfSquaresAndRatios) {
    struct Case {
        const char* name;
        double amplitude;  // of the pulse before
        double energy;
    };
    // A double ends near 1.8e308 and, with subnormals, near 4.9e-324. So 1e200 squared is infinite
    // and 1e-170 squared is 0. In the third case the squares near 1e-320 survive, but 1e300
    // divided by them overflows; in the fourth, 1e-300 divided by squares near 1e300 underflows to
    // 0.
    const Case cases[] = {
        {"squares overflow", 1e200, 1e-9},
        {"squares underflow to a sum of 0", 1e-170, 1e-9},
        {"ratio overflows", 1e-160, 1e300},
        {"ratio underflows", 1e150, 1e-300},
    };
    const CDataArrayComplex unit = Gaussian(1024, 5e-15, kSpeedOfLight / 1550e-9, 100e-15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDataArrayComplex pulse = unit;
        pulse.Scale(c.amplitude);
        pulse.ScaleToPowerSum(c.energy);
        EXPECT_NEAR(pulse.power_sum, c.energy, 1e-14 * c.energy);
        // Derived from the unit pulse, whose energy of about 35.4 is well within range, so the
        // reference avoids the extreme numbers under test. For an energy of 1e-9 the factor is
        // about 5.3e-6.
        const double factor = std::sqrt(c.energy / unit.power_sum);
        double worst = 0.0;
        for (int k = 0; k < 1024; ++k) worst = std::max(worst, std::abs(At(pulse, k) - factor * At(unit, k)));
        // The unit pulse peaks at 1, so this bounds the error relative to the peak. A bound
        // relative to each sample would fail in the wings: near 1e-142 of the peak, they become
        // subnormal when scaled by 1e-170 and lose digits.
        EXPECT_LE(worst, 1e-14 * factor);
    }
}

TEST(FieldManipulation, CopyValuesKeepsAxesBetweenEqualSizes) {
    CDataArrayComplex source = FromValues(kB);
    source.UpdateStatistics();
    source.repetition_rate = 8e7;
    source.sample_axis.SetTimeWindow(3, 2e-12, 1e14);

    CDataArrayComplex target = FromValues(kA);
    target.sample_axis.SetTimeWindow(3, 7e-12, 2e14);
    // Marker values that differ from the source's statistics, to show that CopyValues leaves these
    // two fields alone when the sizes match. After such a copy they still describe the old
    // samples.
    target.min_nonzero_abs = 123.0;
    target.max_component = 456.0;
    target.CopyValues(source);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(At(target, k), kB[k]);
    EXPECT_EQ(target.repetition_rate, 8e7);
    EXPECT_EQ(target.power_sum, source.power_sum);
    EXPECT_EQ(target.max_abs, source.max_abs);
    EXPECT_EQ(target.min_nonzero_abs, 123.0);
    EXPECT_EQ(target.max_component, 456.0);
    EXPECT_EQ(target.sample_axis.time_intervall, 7e-12);

    // Between different sizes the whole array is assigned, axes included.
    CDataArrayComplex small = FromValues({{1, 1}});
    small.CopyValues(source);
    ASSERT_EQ(small.GetSize(), 3);
    EXPECT_EQ(At(small, 2), kB[2]);
    EXPECT_EQ(small.sample_axis.time_intervall, 2e-12);
}

TEST(FieldManipulation, ShiftInTimeMovesTheCentroid) {
    const double dt = 5e-15;
    const double f0 = kSpeedOfLight / 1550e-9;
    // Fractional steps cannot be produced by moving whole samples. A positive shift moves the
    // pulse later. The largest one takes the centre from -30 to -280.2 steps, still over 200 steps
    // from the window edge at -512, so nothing noticeable wraps round and distorts the centroid.
    for (double shift : {13.7 * dt, -250.2 * dt, 0.0}) {
        CDataArrayComplex pulse = Gaussian(1024, dt, f0, 100e-15, -30 * dt);
        const double before = TimeCentroid(pulse);
        const double energy = pulse.power_sum;
        pulse.ShiftInTime(shift, false);
        EXPECT_EQ(pulse.sample_axis.current_option, CDataAxisTimeFrequency::modeFrequency);
        EXPECT_NEAR(TimeCentroid(pulse) - before, shift, 1e-6 * dt) << shift;
        // TimeCentroid refreshed only its own copy, so the pulse needs its statistics recomputed
        // before its energy is compared.
        pulse.UpdateStatistics();
        EXPECT_NEAR(pulse.power_sum, energy, 1e-12 * energy);
    }
}

TEST(FieldManipulation, ShiftByOneStepRotatesTheSamples) {
    const int n = 16;
    const double dt = 1e-12;
    const double f0 = 2e14;
    CDataArrayComplex field(n);
    field.sample_axis.SetTimeWindow(n, dt * (n - 1), f0);
    for (int k = 0; k < n; ++k) field.SetValue(k, std::sin(1.3 * k), std::cos(0.7 * k * k));
    const CDataArrayComplex original = field;

    field.ShiftInTime(dt, false);
    CDataArrayComplex carrier = original;
    carrier.ShiftInTime(dt, true);
    // With the absolute flag the carrier phase turns by 2π·dt·f0 in addition.
    const Complex turn = std::polar(1.0, 2 * kPi * dt * f0);
    for (int k = 0; k < n; ++k) {
        // The shift is cyclic: sample k takes the value of its predecessor, and sample 0 takes
        // that of sample 15, since (0 + 16 - 1) % 16 = 15.
        const Complex expected = At(original, (k + n - 1) % n);
        EXPECT_NEAR(std::abs(At(field, k) - expected), 0.0, 1e-12) << k;
        EXPECT_NEAR(std::abs(At(carrier, k) - expected * turn), 0.0, 1e-9) << k;
    }
}

TEST(FieldManipulation, PhaseRotationKeepsIntensity) {
    CDataArrayComplex pulse = Gaussian(256, 5e-15, kSpeedOfLight / 1550e-9, 100e-15);
    pulse.MultiplyByExp(pulse, 0.0);  // exp(0) = 1: nothing changes
    const CDataArrayComplex before = pulse;
    pulse.RotatePhase(2.1);
    // The phase is meaningful even at the edges: at sample 0 the pulse has fallen to about 1e-9
    // but is still a positive real number, so its argument after the rotation is 2.1, which lies
    // below π and does not wrap.
    for (int k = 0; k < 256; k += 17) {
        EXPECT_NEAR(pulse.GetIntensity(k), before.GetIntensity(k), 1e-15) << k;
        EXPECT_NEAR(std::arg(At(pulse, k)), 2.1, 1e-12) << k;
    }
}

TEST(FieldManipulation, AddResampledOnTheSameGridAddsSampleBySample) {
    const int n = 16;
    CDataArrayComplex a(n), b(n);
    for (auto* f : {&a, &b}) f->sample_axis.SetTimeWindow(n, 15e-12, 2e14);
    for (int k = 0; k < n; ++k) {
        a.SetValue(k, k, -k);
        b.SetValue(k, 0.5 * k * k, 1.0);
    }
    // Put in the wrong mode on purpose: AddResampled has to switch b to time before it can match
    // the grids, and the check below relies on that side effect.
    b.sample_axis.SwitchToFrequency();
    a.AddResampled(b);
    // Matching grids and carriers leave nothing to interpolate or rotate, so equality is exact: at
    // k = 3, (3 - 3i) + (4.5 + i) = 7.5 - 2i.
    for (int k = 0; k < n; ++k) EXPECT_EQ(At(a, k), Complex(k + 0.5 * k * k, 1.0 - k)) << k;
    EXPECT_EQ(b.sample_axis.current_option, CDataAxisTimeFrequency::modeTime)
        << "b's axis is left in time mode";
    EXPECT_EQ(b.GetReal(3), 4.5) << "b's samples are unchanged";
}

TEST(FieldManipulation, AddResampledInterpolatesACoarserGrid) {
    // b's step is twice a's, and b's real part is its time: interpolation reproduces a's time exactly.
    const int n = 16;
    CDataArrayComplex a(n), b(n);
    a.sample_axis.SetTimeWindow(n, 15e-12, 2e14);
    b.sample_axis.SetTimeWindow(n, 30e-12, 2e14);
    b.sample_axis.SwitchToTime();
    a.Clear();
    // b holds its time in picoseconds, from -16 to 14 in steps of 2, which covers a's range of -8
    // to 7. Odd samples of a fall midway between two of b: a's sample 9 lies at 1 ps, between the
    // values 0 and 2, and gets 1.
    for (int k = 0; k < n; ++k) b.SetValue(k, b.sample_axis.GetValue(k) * 1e12, 0.0);
    a.AddResampled(b);
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(a.GetReal(k), (k - n / 2), 1e-9) << k;
        EXPECT_EQ(a.GetImag(k), 0.0) << k;
    }
}

TEST(FieldManipulation, AddResampledMovesToThisCarrier) {
    // b's carrier lies 5 frequency bins above a's: the added field's spectrum peaks 5 bins above centre.
    const int n = 256;
    const double dt = 1e-14;
    const double f0 = 2e14;
    // Width of one frequency bin, the inverse of n steps: 1 / (256 · 1e-14 s), about 3.9e11 Hz.
    const double df = 1.0 / (n * dt);
    CDataArrayComplex a(n);
    a.sample_axis.SetTimeWindow(n, dt * (n - 1), f0);
    a.Clear();
    CDataArrayComplex b = Gaussian(n, dt, f0 + 5 * df, 40 * dt);
    a.AddResampled(b);
    a.TimeToFrequency(false);
    int peak = 0;
    for (int k = 0; k < n; ++k)
        if (a.GetIntensity(k) > a.GetIntensity(peak)) peak = k;
    // Bin n/2 is the carrier of a, so b's carrier lands at 128 + 5 = 133.
    EXPECT_EQ(peak, n / 2 + 5);
    a.UpdateStatistics();
    // Moving to another carrier only turns phases, and the transform preserves the sum of
    // intensities, so the spectrum of a carries the energy of b.
    EXPECT_NEAR(a.power_sum, b.power_sum, 1e-12 * b.power_sum);
}

TEST(FieldManipulation, AddResampledOfASingleSampleAddsNothing) {
    // A one-sample grid has no extent to interpolate over; the field must not turn into NaN.
    CDataArrayComplex a(8);
    a.sample_axis.SetTimeWindow(8, 7e-12, 2e14);
    a.Clear();
    a.SetValue(3, 1.0, 2.0);
    CDataArrayComplex b = FromValues({{5, 5}});
    b.sample_axis.SetTimeWindow(1, 1e-12, 2e14);
    a.AddResampled(b);
    // NaN compares unequal to everything, itself included, so this equality also catches a NaN in
    // any sample.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(At(a, k), k == 3 ? Complex(1, 2) : Complex(0, 0)) << k;
}

TEST(FieldManipulation, RandomizeSpectralPhaseKeepsTheSpectralMagnitude) {
    CDataArrayComplex pulse = Gaussian(256, 5e-15, kSpeedOfLight / 1550e-9, 50e-15);
    const std::vector<double> before = SpectralMagnitudes(pulse);
    const CDataArrayComplex original = pulse;
    pulse.RandomizeSpectralPhase();
    const std::vector<double> after = SpectralMagnitudes(pulse);
    // The tolerance is tied to the centre bin, where the pulse's spectrum is strongest, because
    // rounding in the transform scales with the peak and not with the weak outer bins.
    for (int k = 0; k < 256; ++k) EXPECT_NEAR(after[k], before[k], 1e-12 * before[128]) << k;
    double change = 0.0;
    for (int k = 0; k < 256; ++k) change += std::abs(At(pulse, k) - At(original, k));
    EXPECT_GT(change, 1.0) << "the phases were really redrawn";
}

TEST(FieldManipulation, PhaseDiffusionKeepsTheSpectralMagnitudeOfTheSwappedField) {
    CDataArrayComplex pulse = Gaussian(1024, 5e-15, kSpeedOfLight / 1550e-9, 100e-15, 40 * 5e-15);
    CDataArrayComplex swapped = pulse;
    // AddPhaseDiffusion exchanges the halves of the field as well, so the reference is taken from
    // a field treated the same way.
    swapped.SwapHalves();
    const std::vector<double> before = SpectralMagnitudes(swapped);
    const double energy = pulse.power_sum;

    pulse.AddPhaseDiffusion();
    EXPECT_EQ(pulse.sample_axis.current_option, CDataAxisTimeFrequency::modeFrequency);
    double peak = 0.0;
    for (double m : before) peak = std::max(peak, m);
    // Must be read before UpdateStatistics below: AddPhaseDiffusion leaves time samples together
    // with statistics of the spectrum, and the refresh replaces these.
    EXPECT_NEAR(pulse.max_abs, peak, 1e-12 * peak) << "the statistics are those of the spectrum";

    const std::vector<double> after = SpectralMagnitudes(pulse);
    for (int k = 0; k < 1024; ++k) EXPECT_NEAR(after[k], before[k], 1e-9 * peak) << k;
    pulse.UpdateStatistics();
    EXPECT_NEAR(pulse.power_sum, energy, 1e-9 * energy);
}

TEST(FieldManipulation, PhaseDiffusionOfAFlatSpectrumStaysFinite) {
    // A single time sample has a flat spectrum that reaches both window edges: its width is the span,
    // not an infinite extrapolation that would turn every sample into NaN.
    CDataArrayComplex spike(64);
    spike.sample_axis.SetTimeWindow(64, 63e-15, kSpeedOfLight / 1550e-9);
    spike.Clear();
    // At time 0 (sample n/2), which the half exchange moves to sample 0: its spectrum is exactly flat.
    spike.SetValue(32, 1.0, 0.0);
    spike.AddPhaseDiffusion();
    double energy = 0.0;
    for (int k = 0; k < 64; ++k) {
        ASSERT_TRUE(std::isfinite(spike.GetReal(k)) && std::isfinite(spike.GetImag(k))) << k;
        energy += spike.GetIntensity(k);
    }
    // The lone sample of 1 has energy 1, and changing only spectral phases spreads it over time
    // without altering the total.
    EXPECT_NEAR(energy, 1.0, 1e-12);
}

TEST(FieldManipulation, QuantumNoiseHasPoissonStatistics) {
    // Every sample carries 1e4 photons at 1550 nm; after the noise the photon numbers scatter with
    // the Poisson variance N. 4096 samples: the mean is known to ±1.6 photons (1σ), the variance to
    // ±2.2 % (1σ); the bounds are about six standard errors.
    const int n = 4096;
    const double photons = 1e4;
    const double f0 = kSpeedOfLight / 1550e-9;
    const double photonEnergy = kHbar * f0 * 6.2831924;
    CDataArrayComplex field(n);
    field.sample_axis.SetTimeWindow(n, 1e-11, f0);
    // Intensity is the square of the amplitude, so the root of 1e4 photon energies makes
    // GetIntensity divided by photonEnergy come out as 1e4 below.
    for (int k = 0; k < n; ++k) field.SetValue(k, std::sqrt(photons * photonEnergy), 0.0);

    // Writes through the returned reference to the shared random state. A fixed start makes the
    // drawn noise repeatable and independent of the tests run before.
    QuantumNoiseState() = -11;
    field.AddQuantumNoise();
    double sum = 0.0, sumSquares = 0.0;
    for (int k = 0; k < n; ++k) {
        const double count = field.GetIntensity(k) / photonEnergy;
        sum += count;
        sumSquares += count * count;
    }
    const double mean = sum / n;
    // Mean of the squares minus the square of the mean: for Poisson counts around 1e4 that is
    // about 1.0001e8 - 1e8 = 1e4, equal to the mean.
    const double variance = sumSquares / n - mean * mean;
    EXPECT_NEAR(mean, photons, 10.0);
    EXPECT_NEAR(variance / photons, 1.0, 0.15);
}

TEST(FieldManipulation, QuantumNoiseOfADarkFieldDrawsOnePoissonDeviatePerSample) {
    const int n = 8;
    CDataArrayComplex field(n);
    field.sample_axis.SetTimeWindow(n, 7e-12, kSpeedOfLight / 1550e-9);
    field.Clear();
    QuantumNoiseState() = -11;
    field.AddQuantumNoise();
    for (int k = 0; k < n; ++k) EXPECT_EQ(At(field, k), Complex(0, 0)) << k;

    // A Poisson deviate of mean 0 takes exactly one uniform deviate.
    int reference = -11;
    // Advances a separate state from the same start, once per sample. Equal end states show that
    // dark samples are not skipped and take no extra draws, so the random sequence seen by later
    // calls depends on the sample count here.
    for (int k = 0; k < n; ++k) UniformDeviate(reference);
    EXPECT_EQ(QuantumNoiseState(), reference);
}

TEST(FieldManipulation, QuantumNoiseWithoutCarrierLeavesTheField) {
    // f0 = 0 gives no photon energy: the photon numbers are undefined and the samples stay.
    CDataArrayComplex field = FromValues(kA);
    field.sample_axis.SetTimeWindow(3, 2e-12, 0.0);
    QuantumNoiseState() = -11;
    field.AddQuantumNoise();
    // Compared exactly, because the samples must be left as they are and not converted to photon
    // numbers and back.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(At(field, k), kA[k]) << k;
}
