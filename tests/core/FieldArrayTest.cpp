#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CDataArrayComplex.h"
#include "PhysicalConstants.h"

using namespace lumivo;

namespace {

// Measuring FFT plans costs 0.1 s to seconds per new size; the tests of this program check results,
// not speed, so the whole test program uses estimated plans (one test below measures on purpose).
const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

using Complex = std::complex<double>;

void FillRandom(CDataArrayComplex& a, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int k = 0; k < a.GetSize(); ++k) a.SetValue(k, u(gen), u(gen));
}

Complex At(const CDataArrayComplex& a, int k) { return {a.GetReal(k), a.GetImag(k)}; }

// Unscaled forward DFT (sign −1), written out independently of any FFT library.
std::vector<Complex> NaiveDft(const std::vector<Complex>& x) {
    const int n = static_cast<int>(x.size());
    std::vector<Complex> out(n);
    for (int k = 0; k < n; ++k)
        for (int t = 0; t < n; ++t) out[k] += x[t] * std::polar(1.0, -2.0 * kPi * k * t / n);
    return out;
}

// The scale of each direction.
double Scale(int n) { return 1.0 / std::sqrt(static_cast<double>(n)); }

// FWHM of |A_k|^2 in samples, by linear interpolation of the half-maximum crossings around the peak.
double IntensityFwhmInSamples(const CDataArrayComplex& a) {
    const int n = a.GetSize();
    int peak = 0;
    for (int k = 1; k < n; ++k)
        if (std::norm(At(a, k)) > std::norm(At(a, peak))) peak = k;
    const double half = 0.5 * std::norm(At(a, peak));
    int r = peak;
    while (std::norm(At(a, r + 1)) >= half) ++r;
    int l = peak;
    while (std::norm(At(a, l - 1)) >= half) --l;
    const double ir = std::norm(At(a, r)), ir1 = std::norm(At(a, r + 1));
    const double il = std::norm(At(a, l)), il1 = std::norm(At(a, l - 1));
    const double right = r + (ir - half) / (ir - ir1);
    const double left = l - (il - half) / (il - il1);
    return right - left;
}

}  // namespace

TEST(FieldArray, ConstructionAndEmptyArrays) {
    CDataArrayComplex a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_FALSE(a.HasData());
    EXPECT_EQ(a.repetition_rate, 1e8);
    EXPECT_EQ(a.tag, 0);
    EXPECT_EQ(a.max_real, 1.0);
    EXPECT_EQ(a.max_abs, 1.0);

    // An empty array transforms nothing and its statistics are zero.
    a.TimeToFrequency(false);
    a.FrequencyToTime(true);
    a.SpectrumToTransformOrder();
    a.ComputeBackwardFromWork();
    a.Clear();
    EXPECT_EQ(a.GetWork(), nullptr);
    a.max_component = 7.0;
    a.UpdateStatistics();
    EXPECT_EQ(a.power_sum, 0.0);
    EXPECT_EQ(a.max_abs, 0.0);
    EXPECT_EQ(a.min_nonzero_abs, 0.0);
    EXPECT_EQ(a.max_component, 7.0);

    CDataArrayComplex copy(a);
    EXPECT_FALSE(copy.HasData());
    CDataArrayComplex sized(16);
    sized = a;
    EXPECT_EQ(sized.GetSize(), 0);
    EXPECT_FALSE(sized.HasData());

    CDataArrayComplex negative(32);
    negative.SetSize(-5);
    EXPECT_EQ(negative.GetSize(), 0);
    EXPECT_FALSE(negative.HasData());
    negative.SetSize(8);
    EXPECT_TRUE(negative.HasData());
    negative.Free();
    EXPECT_EQ(negative.GetSize(), 0);
    EXPECT_FALSE(negative.HasData());
}

TEST(FieldArray, SetSizeWithSameCountKeepsSamples) {
    CDataArrayComplex a(64);
    FillRandom(a, 1);
    const Complex s5 = At(a, 5);
    a.TimeToFrequency(false);
    a.FrequencyToTime(false);
    const double* before = a.GetSamples();
    a.sample_axis.SetTimeWindow(64, 1e-12, 2e14);
    a.sample_axis.SwitchToTime();
    a.SetSize(64);
    EXPECT_EQ(a.GetSamples(), before);
    EXPECT_NEAR(std::abs(At(a, 5) - s5), 0.0, 1e-14);
    // The display range is reset; window and centre frequency stay.
    EXPECT_EQ(a.sample_axis.dMin, 0.0);
    EXPECT_EQ(a.sample_axis.dMax, 1.0);
    EXPECT_EQ(a.sample_axis.MinorTicks, 0.1);
    EXPECT_EQ(a.sample_axis.title, "");
    EXPECT_EQ(a.sample_axis.FrequencyNull, 2e14);
    EXPECT_EQ(a.sample_axis.time_intervall, 1e-12);
    // The work buffer comes back at the next transform.
    a.TimeToFrequency(false);
    a.FrequencyToTime(false);
    EXPECT_NEAR(std::abs(At(a, 5) - s5), 0.0, 1e-14);
}

TEST(FieldArray, PresignedTransformIsTimeToFrequencyWithoutItsSignPass) {
    CDataArrayComplex a(64);
    FillRandom(a, 3);
    CDataArrayComplex presigned = a;
    const double s = presigned.GetTransformScale();
    for (int t = 0; t < 64; ++t)
        presigned.SetValue(t, (t % 2 ? -s : s) * a.GetReal(t), (t % 2 ? -s : s) * a.GetImag(t));
    a.TimeToFrequency(false);
    ASSERT_TRUE(presigned.TimeToFrequencyPresigned());
    for (int k = 0; k < 64; ++k) EXPECT_NEAR(std::abs(At(presigned, k) - At(a, k)), 0.0, 1e-14) << k;

    CDataArrayComplex odd(63), empty;
    FillRandom(odd, 4);
    const Complex first = At(odd, 0);
    EXPECT_FALSE(odd.TimeToFrequencyPresigned());
    EXPECT_EQ(At(odd, 0), first);
    EXPECT_FALSE(empty.TimeToFrequencyPresigned());
}

TEST(FieldArray, StatisticsRules) {
    CDataArrayComplex a(4);
    a.SetValue(0, -3.0, 0.0);  // real negative: phase 0, not π
    a.SetValue(1, 1.0, 1.0);   // phase π/4
    a.SetValue(2, 0.0, -2.0);  // imaginary: phase 0 (real part within 1e-90 of 0)
    a.SetValue(3, 0.0, 0.0);
    a.UpdateStatistics();
    EXPECT_EQ(a.max_real, 1.0);
    EXPECT_EQ(a.min_real, -3.0);
    EXPECT_EQ(a.max_abs_imag, 2.0);
    EXPECT_EQ(a.max_abs, 3.0);
    EXPECT_DOUBLE_EQ(a.min_nonzero_abs, std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(a.max_phase, kPi / 4);
    EXPECT_EQ(a.power_sum, 9.0 + 2.0 + 4.0);
    EXPECT_EQ(a.max_component, 3.0);  // |min_real| leads

    // max_real starts at sample 0, not at 0.
    a.SetValue(0, -5.0, 0.0);
    a.SetValue(1, -1.0, -1.0);
    a.SetValue(2, -2.0, 0.5);
    a.SetValue(3, -4.0, 0.0);
    a.UpdateStatistics();
    EXPECT_EQ(a.max_real, -1.0);
    EXPECT_GE(a.max_phase, 0.0);
    EXPECT_DOUBLE_EQ(a.max_phase, std::atan2(0.5, -2.0));

    a.Clear();
    EXPECT_EQ(a.GetReal(1), 0.0);
    EXPECT_EQ(a.max_real, 1.0);
    EXPECT_EQ(a.min_real, 0.0);
    EXPECT_EQ(a.max_abs_imag, 1.0);
    EXPECT_EQ(a.max_abs, 1.0);
    EXPECT_EQ(a.max_phase, 0.0);
    EXPECT_EQ(a.power_sum, 16.0 + 2.0 + 4.25 + 25.0);     // kept
    EXPECT_EQ(a.max_component, 5.0);                      // kept
    EXPECT_DOUBLE_EQ(a.min_nonzero_abs, std::sqrt(2.0));  // kept

    a.UpdateStatistics();
    EXPECT_EQ(a.min_nonzero_abs, 1e300);
    EXPECT_EQ(a.max_abs, 0.0);
    EXPECT_EQ(a.max_phase, 0.0);
}

// The largest phase is found without taking every arc tangent; it must still be exactly the largest.
TEST(FieldArray, MaxPhaseIsTheLargestArcTangent) {
    for (double scale : {1e-80, 1.0, 1e150, 1e200}) {
        for (unsigned seed : {1u, 2u, 3u}) {
            CDataArrayComplex a(4096);
            FillRandom(a, seed);
            a.Scale(scale);
            // Nearly equal phases next to each other.
            a.SetValue(7, -1.0 * scale, 1e-9 * scale);
            a.SetValue(8, -1.0 * scale, 1.0000000001e-9 * scale);
            a.UpdateStatistics();
            double expected = 0.0;
            for (int k = 0; k < a.GetSize(); ++k) {
                const double re = a.GetReal(k);
                const double im = a.GetImag(k);
                if (im > 1e-90 && std::fabs(re) > 1e-90) expected = std::max(expected, std::atan2(im, re));
            }
            EXPECT_EQ(a.max_phase, expected) << scale << " " << seed;
        }
    }
}

// The statistics run several samples at a time: every extreme must be the one a plain pass over the
// samples finds, wherever it lies (first sample, in the tail past the last full group, beside zeros).
TEST(FieldArray, StatisticsMatchAPlainPass) {
    for (int n : {1, 3, 4, 5, 8, 11, 64, 1027}) {
        for (int peakAt : {0, n / 2, n - 1}) {
            CDataArrayComplex a(n);
            FillRandom(a, static_cast<unsigned>(n + peakAt));
            a.SetValue(peakAt, -7.0, 5.0);
            if (n > 2) a.SetValue((peakAt + 1) % n, 0.0, 0.0);
            a.UpdateStatistics();
            double maxRe = a.GetReal(0), minRe = a.GetReal(0), maxIm = 0.0, maxI = 0.0, minI = HUGE_VAL;
            double sum = 0.0;
            for (int k = 0; k < n; ++k) {
                const double re = a.GetReal(k), im = a.GetImag(k), i = re * re + im * im;
                maxRe = std::max(maxRe, re);
                minRe = std::min(minRe, re);
                maxIm = std::max(maxIm, std::fabs(im));
                maxI = std::max(maxI, i);
                if (i != 0.0) minI = std::min(minI, i);
                sum += i;
            }
            EXPECT_EQ(a.max_real, maxRe) << n << " " << peakAt;
            EXPECT_EQ(a.min_real, minRe) << n << " " << peakAt;
            EXPECT_EQ(a.max_abs_imag, maxIm) << n << " " << peakAt;
            EXPECT_EQ(a.max_abs, std::sqrt(maxI)) << n << " " << peakAt;
            EXPECT_EQ(a.min_nonzero_abs, std::sqrt(minI)) << n << " " << peakAt;
            EXPECT_NEAR(a.power_sum, sum, 1e-14 * sum) << n << " " << peakAt;
        }
    }
}

TEST(FieldArray, ElementAccess) {
    CDataArrayComplex a(4);
    a.Clear();
    a.SetReal(1, 2.0);
    a.SetImag(1, -3.0);
    EXPECT_EQ(At(a, 1), Complex(2.0, -3.0));
    SetFieldSample(a, 2, 4.0, 5.0);
    EXPECT_EQ(At(a, 2), Complex(4.0, 5.0));
    a.SetPolar(3, 2.0, kPi / 2);
    EXPECT_NEAR(a.GetReal(3), 0.0, 1e-15);
    EXPECT_EQ(a.GetImag(3), 2.0);
}

TEST(FieldArray, SpectrumOrderIsCentredAndReversed) {
    // For n = 8 the samples 0..7 receive the transform outputs 4, 3, 2, 1, 0, 7, 6, 5.
    const int n = 8;
    const int expected[n] = {4, 3, 2, 1, 0, 7, 6, 5};
    CDataArrayComplex a(n);
    FillRandom(a, 2);
    std::vector<Complex> x(n);
    for (int k = 0; k < n; ++k) x[k] = At(a, k);
    const std::vector<Complex> X = NaiveDft(x);
    const double s = Scale(n);

    a.TimeToFrequency(false);
    for (int k = 0; k < n; ++k) EXPECT_NEAR(std::abs(At(a, k) - s * X[expected[k]]), 0.0, 1e-14) << k;

    // SpectrumToTransformOrder is the inverse reordering, unscaled, into the work buffer.
    a.SpectrumToTransformOrder();
    const double* w = a.GetWork();
    for (int j = 0; j < n; ++j)
        EXPECT_NEAR(std::abs(Complex(w[2 * j], w[2 * j + 1]) - s * X[j]), 0.0, 1e-14) << j;
    // ... and the scaled backward transform from there restores the field.
    a.ComputeBackwardFromWork();
    for (int k = 0; k < n; ++k) EXPECT_NEAR(std::abs(At(a, k) - x[k]), 0.0, 1e-14) << k;
}

TEST(FieldArray, OddCountsKeepTheOrderAndRoundTrip) {
    // The system uses even counts; an odd one still gets the same order rule and an exact inverse.
    const int n = 7;
    CDataArrayComplex a(n);
    FillRandom(a, 9);
    std::vector<Complex> x(n);
    for (int k = 0; k < n; ++k) x[k] = At(a, k);
    const std::vector<Complex> X = NaiveDft(x);
    const double s = Scale(n);
    a.TimeToFrequency(false);
    for (int k = 0; k < n; ++k)
        EXPECT_NEAR(std::abs(At(a, k) - s * X[((3 - k) % n + n) % n]), 0.0, 1e-14) << k;
    a.FrequencyToTime(true);
    a.TimeToFrequency(true);
    a.FrequencyToTime(false);
    for (int k = 0; k < n; ++k)
        EXPECT_NEAR(std::abs(At(a, k) - n * n * s * s * s * s * x[k]), 0.0, 1e-14) << k;
}

TEST(FieldArray, ToneLandsAtItsFrequencyOffset) {
    // A field exp(−i·2π·Δf·t) on the time grid lands in the spectral sample at f0 + Δf.
    const int n = 256;
    CDataArrayComplex a(n);
    a.sample_axis.SetTimeWindow(n, 10e-12, 193e12);
    a.sample_axis.SwitchToTime();
    const double df = a.sample_axis.GetFrequencyStep();
    for (int offset : {3, -7, 40}) {
        const double shift = offset * df;
        a.sample_axis.SwitchToTime();
        for (int k = 0; k < n; ++k) a.SetPolar(k, 1.0, -2.0 * kPi * shift * a.sample_axis.GetValue(k));
        a.TimeToFrequency(false);
        a.sample_axis.SwitchToFrequency();
        a.UpdateStatistics();
        const int target = n / 2 + offset;
        EXPECT_NEAR(a.sample_axis.GetValue(target) - 193e12, shift, 1e-3 * df);
        EXPECT_NEAR(a.GetReal(target) * a.GetReal(target) + a.GetImag(target) * a.GetImag(target),
                    a.power_sum, 1e-9 * a.power_sum)
            << offset;
    }
}

TEST(FieldArray, ParsevalAndRoundTrip) {
    // Each direction is unitary: energy is the same in both domains and a round trip gives back the
    // samples, to rounding error, also for sizes that are not a power of 4 (2048: a root taken in
    // single precision would leave a gain of 1 + 3.4e-8 per round trip).
    for (int n : {16, 1024, 2048, 4096, 8192}) {
        CDataArrayComplex a(n);
        FillRandom(a, static_cast<unsigned>(n));
        const CDataArrayComplex original(a);
        a.UpdateStatistics();
        const double energy = a.power_sum;

        a.TimeToFrequency(false);
        a.UpdateStatistics();
        EXPECT_NEAR(a.power_sum / energy, 1.0, 1e-13) << n;
        a.FrequencyToTime(false);
        for (int k = 0; k < n; ++k) ASSERT_NEAR(std::abs(At(a, k) - At(original, k)), 0.0, 1e-13) << n;
    }
}

TEST(FieldArray, MeasuredPlansAreMadeAwayFromTheTransformAndTakenOverLater) {
    // The first transform of a new size runs at once on an estimated plan; the measured plans are made
    // elsewhere and taken over at a later transform, and all of them transform alike.
    ASSERT_TRUE(kEstimatedPlans);
    const int n = 1 << 15;  // measuring this size takes about a second
    CDataArrayComplex original(n);
    FillRandom(original, 5);
    CDataArrayComplex estimated(original);
    estimated.TimeToFrequency(false);
    EXPECT_FALSE(WaitForMeasuredFftPlans(n, std::chrono::milliseconds(0))) << "estimated plans only";

    SetFftPlanning(FftPlanning::measured);
    CDataArrayComplex first(original);
    CDataArrayComplex later(original);
    first.TimeToFrequency(false);
    EXPECT_FALSE(WaitForMeasuredFftPlans(n, std::chrono::milliseconds(0))) << "the transform waited for it";
    const bool measured = WaitForMeasuredFftPlans(n, std::chrono::minutes(3));
    later.TimeToFrequency(false);  // the measured plans at once
    first.FrequencyToTime(false);  // changes over to them
    first.TimeToFrequency(false);
    SetFftPlanning(FftPlanning::estimated);
    ASSERT_TRUE(measured);
    for (int k = 0; k < n; ++k) {
        ASSERT_NEAR(std::abs(At(later, k) - At(estimated, k)), 0.0, 1e-13) << k;
        ASSERT_NEAR(std::abs(At(first, k) - At(estimated, k)), 0.0, 1e-13) << k;
    }
    EXPECT_FALSE(WaitForMeasuredFftPlans(1024, std::chrono::milliseconds(0))) << "small sizes are estimated";
}

TEST(FieldArray, WisdomGoesOutAndComesBackAsText) {
    const std::string wisdom = ExportFftWisdom();
    EXPECT_EQ(wisdom.rfind("(fftw-3", 0), 0u) << wisdom;
    EXPECT_TRUE(ImportFftWisdom(wisdom));
    EXPECT_FALSE(ImportFftWisdom("no wisdom"));
    EXPECT_EQ(ExportFftWisdom(), wisdom) << "a refused text adds nothing";
}

// A spectral factor applied in transform order (the solver's linear step) equals the same factor on
// the centred spectrum between the two scaled transforms, for even and odd counts, with the array's
// own work buffer and with one lent by another array.
TEST(FieldArray, FactorInTransformOrderEqualsFactorOnCentredSpectrum) {
    for (const int n : {8, 9, 1024, 1025}) {
        CDataArrayComplex expected(n);
        FillRandom(expected, 7);
        CDataArrayComplex centred(n);
        FillRandom(centred, 8);  // the factor E_k in centred order
        CDataArrayComplex ordered(centred);
        ordered.SpectrumToTransformOrder();
        const double* reordered = ordered.GetWork();
        std::vector<double> factors(2 * static_cast<size_t>(n));
        for (int k = 0; k < 2 * n; ++k) factors[k] = reordered[k] / n;

        CDataArrayComplex own(expected);
        CDataArrayComplex lent(expected);
        expected.TimeToFrequency(false);
        for (int k = 0; k < n; ++k) {
            const Complex v = At(expected, k) * At(centred, k);
            expected.SetValue(k, v.real(), v.imag());
        }
        expected.FrequencyToTime(false);

        own.MultiplySpectrumInTransformOrder(factors.data());
        CDataArrayComplex lender(n);
        lent.MultiplySpectrumInTransformOrder(factors.data(), lender.GetWork());
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(std::abs(At(own, k) - At(expected, k)), 0.0, 1e-13) << n << " " << k;
            EXPECT_EQ(At(lent, k), At(own, k)) << n << " " << k;
        }
    }
}

// Two arrays through one factor at once, as the solver's linear steps run them: the first in place,
// the second into another array or into itself, with one work buffer; each result is the single
// call's, and a source that is not a target keeps its samples.
TEST(FieldArray, PairThroughOneFactorEqualsTheSingleCalls) {
    for (const int n : {8, 9, 1024, 1025}) {
        CDataArrayComplex a(n);
        FillRandom(a, 11);
        CDataArrayComplex b(n);
        FillRandom(b, 12);
        CDataArrayComplex factor(n);
        FillRandom(factor, 13);
        const double* f = factor.GetSamples();

        CDataArrayComplex aAlone(a);
        aAlone.MultiplySpectrumInTransformOrder(f);
        CDataArrayComplex bAlone(n);
        bAlone.MultiplySpectrumInTransformOrderFrom(b, f);

        CDataArrayComplex lender(n);
        CDataArrayComplex pairA(a);
        CDataArrayComplex target(n);
        CDataArrayComplex::MultiplySpectraInTransformOrder(pairA, b, target, f, lender.GetWork());
        CDataArrayComplex inPlaceA(a);
        CDataArrayComplex inPlaceB(b);
        CDataArrayComplex::MultiplySpectraInTransformOrder(inPlaceA, inPlaceB, inPlaceB, f, lender.GetWork());
        for (int k = 0; k < n; ++k) {
            const double scale = std::abs(At(aAlone, k)) + std::abs(At(bAlone, k)) + 1.0;
            EXPECT_NEAR(std::abs(At(pairA, k) - At(aAlone, k)), 0.0, 1e-13 * scale) << n << " " << k;
            EXPECT_NEAR(std::abs(At(target, k) - At(bAlone, k)), 0.0, 1e-13 * scale) << n << " " << k;
            EXPECT_NEAR(std::abs(At(inPlaceA, k) - At(aAlone, k)), 0.0, 1e-13 * scale) << n << " " << k;
            EXPECT_NEAR(std::abs(At(inPlaceB, k) - At(bAlone, k)), 0.0, 1e-13 * scale) << n << " " << k;
        }
        CDataArrayComplex original(n);
        FillRandom(original, 12);
        for (int k = 0; k < n; ++k) ASSERT_EQ(At(b, k), At(original, k)) << n << " " << k;
    }
}

TEST(FieldArray, SwapFlagPutsTimeOriginAtTransformSampleZero) {
    // A delta at time 0 (sample n/2) has a flat spectrum of zero phase when the halves are exchanged.
    const int n = 64;
    CDataArrayComplex a(n);
    a.Clear();
    a.SetValue(n / 2, 1.0, 0.0);
    a.TimeToFrequency(true);
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(a.GetReal(k), 1.0 / 8.0, 1e-15) << k;
        EXPECT_NEAR(a.GetImag(k), 0.0, 1e-15) << k;
    }
    a.FrequencyToTime(true);
    for (int k = 0; k < n; ++k) EXPECT_NEAR(std::abs(At(a, k) - Complex(k == n / 2 ? 1.0 : 0.0)), 0.0, 1e-15);

    CDataArrayComplex b(6);
    for (int k = 0; k < 6; ++k) b.SetValue(k, k, -k);
    b.SwapHalves();
    const int order[6] = {3, 4, 5, 0, 1, 2};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(At(b, k), Complex(order[k], -order[k]));
}

TEST(FieldArray, GaussianTimeBandwidthProduct) {
    // A transform-limited Gaussian has an intensity time-bandwidth product of 2·ln2/π = 0.4413.
    const int n = 4096;
    const double tau = 100e-15;  // intensity FWHM
    CDataArrayComplex a(n);
    a.sample_axis.SetTimeWindow(n, 20e-12, 193e12);
    a.sample_axis.SwitchToTime();
    for (int k = 0; k < n; ++k) {
        const double t = a.sample_axis.GetValue(k);
        a.SetValue(k, std::exp(-2.0 * std::log(2.0) * t * t / (tau * tau)), 0.0);
    }
    const double dt = a.sample_axis.GetTimeStep();
    const double df = a.sample_axis.GetFrequencyStep();
    const double duration = IntensityFwhmInSamples(a) * dt;
    EXPECT_NEAR(duration / tau, 1.0, 1e-3);  // 20 samples across: linear interpolation error

    a.TimeToFrequency(true);
    const double bandwidth = IntensityFwhmInSamples(a) * df;
    EXPECT_NEAR(duration * bandwidth, 2.0 * std::log(2.0) / kPi, 1e-3);
    // The spectrum of a real, even pulse with its origin at transform sample 0 is real.
    for (int k = 0; k < n; ++k) ASSERT_NEAR(a.GetImag(k), 0.0, 1e-12);
}

TEST(FieldArray, CopiesAreDeep) {
    CDataArrayComplex source(128);
    FillRandom(source, 3);
    source.tag = 4;
    source.repetition_rate = 80e6;
    source.sample_axis.SetTimeWindow(128, 5e-12, 2e14);
    source.sample_axis.SwitchToFrequency();
    source.value_axis.title = "Intensity";
    source.UpdateStatistics();

    CDataArrayComplex copy(source);
    EXPECT_NE(copy.GetSamples(), source.GetSamples());
    EXPECT_EQ(copy.tag, 4);
    EXPECT_EQ(copy.repetition_rate, 80e6);
    EXPECT_EQ(copy.power_sum, source.power_sum);
    EXPECT_EQ(copy.max_component, source.max_component);
    EXPECT_EQ(copy.value_axis.title, "Intensity");
    EXPECT_EQ(copy.sample_axis.dMin, source.sample_axis.dMin);
    // The copy takes the range but keeps the mode number of a fresh axis.
    EXPECT_EQ(copy.sample_axis.current_option, 0);

    copy.TimeToFrequency(false);
    copy.SetValue(0, 99.0, 0.0);
    CDataArrayComplex reference(128);
    FillRandom(reference, 3);
    for (int k = 0; k < 128; ++k) ASSERT_EQ(At(source, k), At(reference, k));

    CDataArrayComplex assigned(16);
    assigned = source;
    EXPECT_EQ(assigned.GetSize(), 128);
    EXPECT_NE(assigned.GetSamples(), source.GetSamples());
    for (int k = 0; k < 128; ++k) ASSERT_EQ(At(assigned, k), At(source, k));
    assigned.FrequencyToTime(false);
    for (int k = 0; k < 128; ++k) ASSERT_EQ(At(source, k), At(reference, k));

    const double* before = assigned.GetSamples();
    const Complex s7 = At(assigned, 7);
    CDataArrayComplex& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.GetSamples(), before);
    EXPECT_EQ(At(assigned, 7), s7);

    // The copy for storage is the same copy, written past the caches; odd counts included.
    for (int n : {128, 7}) {
        CDataArrayComplex odd(n);
        FillRandom(odd, 9);
        odd.UpdateStatistics();
        odd.sample_axis.SetTimeWindow(n, 3e-12, 1.5e14);
        CDataArrayComplex stored(n == 7 ? 7 : 64);
        stored.AssignForStorage(odd);
        ASSERT_EQ(stored.GetSize(), n);
        for (int k = 0; k < n; ++k) ASSERT_EQ(At(stored, k), At(odd, k));
        EXPECT_EQ(stored.power_sum, odd.power_sum);
        EXPECT_EQ(stored.sample_axis.FrequencyNull, 1.5e14);
    }

    // CopySamplesAndStatistics leaves the axes alone (apart from the range reset of a new size).
    CDataArrayComplex other(32);
    other.sample_axis.SetTimeWindow(32, 1e-12, 1e14);
    other.CopySamplesAndStatistics(source);
    EXPECT_EQ(other.GetSize(), 128);
    EXPECT_EQ(other.sample_axis.FrequencyNull, 1e14);
    EXPECT_EQ(other.value_axis.title, "none");
    EXPECT_EQ(other.tag, 4);
}

TEST(FieldArray, MovesHandTheBuffersOver) {
    CDataArrayComplex source(64);
    FillRandom(source, 5);
    source.repetition_rate = 40e6;
    source.sample_axis.SetTimeWindow(64, 2e-12, 2e14);
    source.TimeToFrequency(false);  // the source has its plans now
    CDataArrayComplex reference(source);
    const double* buffer = source.GetSamples();

    CDataArrayComplex moved(std::move(source));
    EXPECT_EQ(moved.GetSamples(), buffer);
    EXPECT_EQ(source.GetSize(), 0);
    EXPECT_FALSE(source.HasData());
    EXPECT_EQ(moved.repetition_rate, 40e6);
    EXPECT_EQ(moved.sample_axis.FrequencyNull, 2e14);

    CDataArrayComplex assigned(8);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.GetSamples(), buffer);
    EXPECT_EQ(moved.GetSize(), 0);
    // The plans travel with the buffers: the round trip still lands on the input.
    assigned.FrequencyToTime(false);
    reference.FrequencyToTime(false);
    for (int k = 0; k < 64; ++k) ASSERT_EQ(At(assigned, k), At(reference, k));
    // A moved-from array is usable again.
    source.SetSize(4);
    source.Clear();
    EXPECT_EQ(source.GetReal(3), 0.0);
}

TEST(FieldArray, ConcurrentConstructionAndTransforms) {
    // Arrays of the same and of different sizes are created, transformed and destroyed on several
    // threads at once; planning is serialised inside the array.
    const int threads = 8;
    std::vector<int> failures(threads, 0);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([t, &failures] {
            const int sizes[] = {512, 1024, 96 + 32 * t, 2048, 1024};
            for (int round = 0; round < 6; ++round) {
                for (int n : sizes) {
                    CDataArrayComplex a(n);
                    FillRandom(a, static_cast<unsigned>(n + t));
                    CDataArrayComplex b(a);
                    b.TimeToFrequency(false);
                    CDataArrayComplex c;
                    c = b;
                    c.FrequencyToTime(false);
                    for (int k = 0; k < n; ++k)
                        if (std::abs(At(c, k) - At(a, k)) > 1e-12) {
                            ++failures[t];
                            break;
                        }
                }
            }
        });
    }
    for (auto& th : pool) th.join();
    for (int t = 0; t < threads; ++t) EXPECT_EQ(failures[t], 0) << t;
}
