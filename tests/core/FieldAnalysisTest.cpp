#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CDataArrayComplex.h"
#include "FieldDifference.h"
#include "PhysicalConstants.h"

using namespace lumivo;

namespace {

// A pulse of n samples with time step dt and carrier f0, amplitude given as a function of time.
CDataArrayComplex MakePulse(int n, double dt, double f0, const std::function<double(double)>& amplitude) {
    CDataArrayComplex field(n);
    field.sample_axis.SetTimeWindow(n, dt * (n - 1), f0);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < n; ++i) field.SetValue(i, amplitude(field.sample_axis.GetValue(i)), 0.0);
    field.UpdateStatistics();
    return field;
}

// An n-sample field on the sample-index axis (x_k = k) with the given intensities (real samples).
CDataArrayComplex MakeIndexed(const std::vector<double>& intensities) {
    const int n = static_cast<int>(intensities.size());
    CDataArrayComplex field(n);
    field.sample_axis.SetTimeWindow(n, n - 1.0, 1e14);
    field.sample_axis.SwitchToIndex();
    for (int i = 0; i < n; ++i) field.SetValue(i, std::sqrt(intensities[i]), 0.0);
    field.UpdateStatistics();
    return field;
}

// 4096 = 4^6 samples, so that a transform pair is exact; T0 spans 20 samples.
constexpr int kN = 4096;
constexpr double kT0 = 100e-15;
constexpr double kDt = kT0 / 20.0;
const double kF0 = kSpeedOfLight / 1550e-9;

}  // namespace

// Linear interpolation at the half-maximum crossing is off by about (dt²/8)·|I''/I'|, which for
// 20 samples per T0 is below 2e-4 of the width; 1e-3 leaves room.
TEST(FieldAnalysis, FwhmAndTimeBandwidthProductOfTransformLimitedPulses) {
    struct Case {
        std::string name;
        std::function<double(double)> amplitude;
        double fwhmOverT0;  // intensity FWHM in units of T0
        double product;     // FWHM_t · FWHM_f
    };
    const double sechWidth = 2.0 * std::acosh(std::sqrt(2.0));
    const std::vector<Case> cases = {
        {"gaussian", [](double t) { return std::exp(-t * t / (2 * kT0 * kT0)); },
         2.0 * std::sqrt(std::log(2.0)), 2.0 * std::log(2.0) / kPi},
        {"sech", [](double t) { return 1.0 / std::cosh(t / kT0); }, sechWidth,
         sechWidth * sechWidth / (kPi * kPi)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDataArrayComplex field = MakePulse(kN, kDt, kF0, c.amplitude);
        double left = 0, right = 0;
        const double width = field.GetFwhm(left, right);
        EXPECT_NEAR(width / kT0, c.fwhmOverT0, 1e-3 * c.fwhmOverT0);
        EXPECT_NEAR(left, -right, 1e-3 * width) << "a pulse centred at t = 0 has symmetric edges";
        EXPECT_DOUBLE_EQ(right - left, width);

        field.TimeToFrequency(false);
        field.sample_axis.SwitchToFrequency();
        field.UpdateStatistics();
        const double spectralWidth = field.GetFwhm(left, right);
        EXPECT_GT(left, 0.9 * kF0) << "edges are absolute frequencies";
        EXPECT_NEAR(width * spectralWidth, c.product, 2e-3 * c.product);
    }
    EXPECT_NEAR(2.0 * std::log(2.0) / kPi, 0.441, 1e-3);
    EXPECT_NEAR(sechWidth * sechWidth / (kPi * kPi), 0.315, 1e-3);
}

TEST(FieldAnalysis, FwhmRulesOnSmallFields) {
    struct Case {
        std::string name;
        std::vector<double> intensities;
        double width, left, right;
    };
    const std::vector<Case> cases = {
        // Edges interpolated between the outermost samples at or above half and their outer neighbours.
        {"interior peak", {0, 0.25, 1, 1, 0.25, 0, 0, 0}, 7.0 / 3.0, 4.0 / 3.0, 11.0 / 3.0},
        {"one sample reaches half", {0, 0.2, 1, 0.4, 0, 0, 0, 0}, 0, 0, 0},
        {"only the last sample", {0, 0, 0, 0, 0, 0, 0, 1}, 0, 0, 0},
        {"dark field", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {"single sample", {1}, 0, 0, 0},
        // Where the border sample is at or above half, the crossing lies beyond the axis: the edge is
        // the axis end, never an extrapolation from the two border samples.
        {"rising into sample 0", {0.8, 0.9, 1, 0.9, 0.2, 0, 0, 0}, 4.0 - 0.3 / 0.7, 0, 4.0 - 0.3 / 0.7},
        {"flat top at the left border", {1, 1, 1, 0.2, 0, 0, 0, 0}, 2.625, 0, 2.625},
        {"flat top at the right border", {0, 0, 0, 0, 0.2, 1, 1, 1}, 7 - 4.375, 4.375, 7},
        // Two nearly equal border samples once put the edge 5e5 samples away.
        {"nearly equal samples at the left border", {1, 0.999999, 0.6, 0.2, 0, 0, 0, 0}, 2.25, 0, 2.25},
        {"nearly equal samples at the right border", {0, 0, 0, 0, 0.2, 0.6, 0.999999, 1}, 2.25, 4.75, 7},
        {"above half at both borders", {0.9, 0.6, 0.55, 1, 0.7, 0.6, 0.8, 0.9}, 7, 0, 7},
        {"the last two samples", {0, 0, 0, 0, 0, 0.2, 1, 0.9}, 7 - 5.375, 5.375, 7},
        {"the first two samples", {0.9, 1, 0.2, 0, 0, 0, 0, 0}, 1.625, 0, 1.625},
        {"two samples", {1, 0.8}, 1, 0, 1},
        // A sample that is not a number beside an edge gives no width rather than a NaN.
        {"not a number beside an edge", {0, std::nan(""), 1, 1, 0.25, 0, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDataArrayComplex field = MakeIndexed(c.intensities);
        double left = -1, right = -1;
        EXPECT_NEAR(field.GetFwhm(left, right), c.width, 1e-12);
        EXPECT_NEAR(left, c.left, 1e-12);
        EXPECT_NEAR(right, c.right, 1e-12);
    }
}

// A field whose half-maximum level reaches the window's borders measures at most the window, with
// finite edges on the axis; where a pulse is cut at its peak by the border, the width is its half
// width at half maximum.
TEST(FieldAnalysis, FwhmIsNeverWiderThanTheWindow) {
    const double sechWidth = 2.0 * std::acosh(std::sqrt(2.0));
    const double window = kDt * (kN - 1);
    const double start = -kDt * (kN / 2);  // the axis runs from start to start + window
    const double shift = kDt * (kN / 2);
    auto sech = [](double t) { return 1.0 / std::cosh(t / kT0); };
    struct Case {
        std::string name;
        std::function<double(double)> amplitude;
        double width, left;
    };
    const std::vector<Case> cases = {
        // The replica of a doubled window: a pulse in the middle and one whose peak sits on sample 0,
        // its leading half wrapped to the window's end.
        {"pulse and its replica split over the borders",
         [&](double t) { return sech(t) + sech(t - start) + sech(t - start - 2 * shift); }, window, start},
        {"pulse cut at its peak by the left border", [&](double t) { return sech(t - start); },
         0.5 * sechWidth * kT0, start},
        {"pulse cut at its peak by the right border", [&](double t) { return sech(t - start - window); },
         0.5 * sechWidth * kT0, start + window - 0.5 * sechWidth * kT0},
        {"above half everywhere",
         [&](double t) { return std::sqrt(0.8 + 0.2 * std::cos(kPi * (t - start) / window)); }, window,
         start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDataArrayComplex field = MakePulse(kN, kDt, kF0, c.amplitude);
        ASSERT_DOUBLE_EQ(field.sample_axis.GetValue(0), start);
        double left = 0, right = 0;
        const double width = field.GetFwhm(left, right);
        EXPECT_NEAR(width, c.width, 1e-3 * c.width);
        EXPECT_LE(width, window * (1 + 1e-12));
        EXPECT_NEAR(left, c.left, 1e-3 * c.width);
        EXPECT_GE(left, start);
        EXPECT_LE(right, start + window * (1 + 1e-12));
    }
}

TEST(FieldAnalysis, FwhmUsesTheCachedPeak) {
    CDataArrayComplex field = MakeIndexed({0, 0.25, 1, 1, 0.25, 0, 0, 0});
    // Doubling the amplitudes without UpdateStatistics measures at an eighth of the new peak.
    for (int i = 0; i < 8; ++i) field.SetReal(i, 2.0 * field.GetReal(i));
    double left, right;
    EXPECT_NEAR(field.GetFwhm(left, right), 4.0, 1e-12);
    EXPECT_NEAR(left, 0.5, 1e-12);
    field.UpdateStatistics();
    EXPECT_NEAR(field.GetFwhm(left, right), 7.0 / 3.0, 1e-12);
}

// Sums of a well-sampled Gaussian converge spectrally; the tolerances only cover rounding.
TEST(FieldAnalysis, MomentsOfAShiftedGaussian) {
    const double shift = 7.3 * kT0;
    CDataArrayComplex field = MakePulse(
        kN, kDt, kF0, [&](double t) { return std::exp(-(t - shift) * (t - shift) / (2 * kT0 * kT0)); });
    double mean, m2, m3, m4;
    field.GetMoments(mean, m2, m3, m4);
    const double variance = kT0 * kT0 / 2.0;  // of the intensity exp(-(t - s)²/T0²)
    EXPECT_NEAR(mean, shift, 1e-9 * kT0);
    EXPECT_NEAR(m2, variance, 1e-9 * variance);
    EXPECT_NEAR(m3 / std::pow(m2, 1.5), 0.0, 1e-9);
    EXPECT_NEAR(m4 / (m2 * m2) - 3.0, 0.0, 1e-9) << "a Gaussian has no excess kurtosis";
}

TEST(FieldAnalysis, MomentsOfADarkFieldAreTheMiddleOfTheAxis) {
    CDataArrayComplex field = MakePulse(16, 1e-12, kF0, [](double) { return 0.0; });
    double mean = 1, m2 = 1, m3 = 1, m4 = 1;
    field.GetMoments(mean, m2, m3, m4);
    EXPECT_DOUBLE_EQ(mean, -0.5e-12);  // (t_15 + t_0)/2 = (7 - 8)/2 ps
    EXPECT_EQ(m2, 0.0);
    EXPECT_EQ(m3, 0.0);
    EXPECT_EQ(m4, 0.0);
}

TEST(FieldAnalysis, UnwrappedPhaseOfALinearChirp) {
    // Phase C·t² rising by at most 2.56 rad per sample at the window's edge, below π, so that the
    // unwrapped phase follows the true phase through about 26 wraps.
    const int n = 256;
    const double dt = 1e-14;
    const double chirp = 0.01 / (dt * dt);
    CDataArrayComplex field(n);
    field.sample_axis.SetTimeWindow(n, dt * (n - 1), kF0);
    field.sample_axis.SwitchToTime();
    std::vector<double> truePhase(n);
    for (int i = 0; i < n; ++i) {
        const double t = field.sample_axis.GetValue(i);
        truePhase[i] = chirp * t * t;
        field.SetPolar(i, 1.0, truePhase[i]);
    }
    field.UpdateStatistics();

    CDataArrayComplex phase;
    phase.SetUnwrappedPhase(field);
    ASSERT_EQ(phase.GetSize(), n);
    EXPECT_EQ(phase.GetReal(0), 0.0) << "sample 0 holds 0, not its own phase";
    for (int i = 1; i < n; ++i) {
        EXPECT_NEAR(phase.GetReal(i) - phase.GetReal(1), truePhase[i] - truePhase[1], 1e-9) << i;
        EXPECT_EQ(phase.GetImag(i), 0.0);
    }
}

TEST(FieldAnalysis, UnwrappedPhaseHoldsBelowOnePercentOfThePeak) {
    // 1 rad per sample; samples 5 to 7 are too weak to count.
    const int n = 12;
    CDataArrayComplex field(n);
    for (int i = 0; i < n; ++i) field.SetPolar(i, (i >= 5 && i <= 7) ? 0.005 : 1.0, i);
    field.UpdateStatistics();
    const std::vector<double> expected = {0, 1, 2, 3, 4, 4, 4, 4, 8, 9, 10, 11};

    CDataArrayComplex phase;
    phase.SetUnwrappedPhase(field);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(phase.GetReal(i), expected[i], 1e-12) << i;

    // Unwrapping a field into itself reads the phase before the samples are cleared.
    field.SetUnwrappedPhase(field);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(field.GetReal(i), expected[i], 1e-12) << i;
}

TEST(FieldAnalysis, AutocorrelationOfAGaussianIsSqrtTwoWider) {
    CDataArrayComplex field =
        MakePulse(kN, kDt, kF0, [](double t) { return std::exp(-t * t / (2 * kT0 * kT0)); });
    double left, right;
    const double width = field.GetFwhm(left, right);
    field.sample_axis.SwitchToFrequency();
    field.ToAutocorrelation();
    EXPECT_EQ(field.sample_axis.current_option, CDataAxisTimeFrequency::modeTime);
    const double acWidth = field.GetFwhm(left, right);
    EXPECT_NEAR(acWidth / width, std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(left, -right, 1e-6 * acWidth) << "zero lag sits at time 0";
    EXPECT_DOUBLE_EQ(field.GetAmplitude(kN / 2), field.max_abs);
}

TEST(FieldAnalysis, AutocorrelationOfASingleSample) {
    const int n = 16;
    CDataArrayComplex field(n);
    field.Clear();
    field.SetValue(5, 0.6, 0.8);  // intensity 1
    field.ToAutocorrelation();
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(field.GetReal(i), 0.0);
        EXPECT_NEAR(field.GetIntensity(i), i == n / 2 ? 1.0 / std::sqrt(n) : 0.0, 1e-15) << i;
    }
}

TEST(FieldAnalysis, PhotonNumberOfAKnownEnergy) {
    // All energy in the centre bin: N = E·λ/(h·c) exactly.
    for (double wavelength : {800e-9, 1030e-9, 1550e-9}) {
        const double energy = 1e-9;
        CDataArrayComplex spectrum(64);
        spectrum.sample_axis.SetTimeWindow(64, 63e-13, kSpeedOfLight / wavelength);
        spectrum.Clear();
        spectrum.SetValue(32, std::sqrt(energy), 0.0);
        const double expected = energy * wavelength / (kPlanck * kSpeedOfLight);
        EXPECT_NEAR(spectrum.GetPhotonNumber(), expected, 1e-12 * expected) << wavelength;
        EXPECT_EQ(spectrum.sample_axis.current_option, CDataAxisTimeFrequency::modeFrequency);
    }
}

TEST(FieldAnalysis, PhotonNumberSkipsNonPositiveFrequencies) {
    // dt = 1 ps, n = 8: df = 125 GHz. With f0 = 1.5·df samples 0 to 2 lie at -2.5, -1.5, -0.5 df.
    const int n = 8;
    const double df = 1.0 / (n * 1e-12);
    CDataArrayComplex spectrum(n);
    spectrum.sample_axis.SetTimeWindow(n, 7e-12, 1.5 * df);
    for (int i = 0; i < n; ++i) spectrum.SetValue(i, 1.0, 0.0);
    double expected = 0.0;
    for (int i = 3; i < n; ++i) expected += 1.0 / (kPlanck * (1.5 + i - 4) * df);
    EXPECT_NEAR(spectrum.GetPhotonNumber(), expected, 1e-12 * expected);

    CDataArrayComplex empty;
    EXPECT_EQ(empty.GetPhotonNumber(), 0.0);
}

TEST(FieldAnalysis, SampleGetters) {
    CDataArrayComplex field(4);
    field.SetValue(0, -1.0, 0.0);
    field.SetValue(1, 0.0, -2.0);
    field.SetValue(2, 3.0, 4.0);
    field.SetValue(3, -1e-95, 1.0);
    field.UpdateStatistics();
    EXPECT_EQ(field.GetPhase(0), 0.0) << "a real negative sample reports phase 0, not π";
    EXPECT_EQ(field.GetPhase(1), 0.0);
    EXPECT_EQ(field.GetPhase(3), 0.0);
    EXPECT_DOUBLE_EQ(field.GetPhase(2), std::atan2(4.0, 3.0));
    EXPECT_DOUBLE_EQ(field.GetAmplitude(2), 5.0);
    EXPECT_DOUBLE_EQ(field.GetNormalizedIntensity(2), 1.0);
    EXPECT_DOUBLE_EQ(field.GetNormalizedAmplitude(1), 0.4);
    EXPECT_DOUBLE_EQ(field.GetNormalizedReal(2), 0.75);  // max_component = 4 (imaginary)
    EXPECT_DOUBLE_EQ(field.GetNormalizedImag(1), -0.5);
    field.max_component = 0.0;
    EXPECT_EQ(field.GetNormalizedReal(2), 0.0);
    EXPECT_EQ(field.GetNormalizedImag(2), 0.0);
}

TEST(FieldAnalysis, ValuesBetweenSamples) {
    // n = 8, dt = 1 ps: t_k = (k - 4) ps; real part and intensity rise with k.
    const int n = 8;
    CDataArrayComplex field(n);
    field.sample_axis.SetTimeWindow(n, 7e-12, 2e14);
    for (int i = 0; i < n; ++i) field.SetValue(i, i + 1.0, 0.0);
    field.UpdateStatistics();

    field.sample_axis.SwitchToTime();
    struct Case {
        double x;
        double real;
    };
    // On an increasing axis the sample at or below x counts, truncated toward sample 0.
    for (const Case& c : std::vector<Case>{{-1.5e-12, 3},
                                           {-4e-12, 1},
                                           {-4.7e-12, 1},
                                           {3.5e-12, 8},
                                           {-5.2e-12, 0},
                                           {4.2e-12, 0},
                                           {std::nan(""), 0}}) {
        EXPECT_EQ(field.GetRealAt(c.x, false), c.real) << c.x;
        EXPECT_EQ(field.GetIntensityAt(c.x, false), c.real * c.real) << c.x;
    }
    EXPECT_DOUBLE_EQ(field.GetRealAt(-1.5e-12, true), 3.0 / 8.0);
    EXPECT_DOUBLE_EQ(field.GetIntensityAt(-1.5e-12, true), 9.0 / 64.0);

    // On the wavelength axis (falling with k) values are interpolated.
    field.sample_axis.SwitchToWavelength();
    const double l2 = field.sample_axis.GetValue(2);
    const double l3 = field.sample_axis.GetValue(3);
    EXPECT_NEAR(field.GetRealAt(0.5 * (l2 + l3), false), 3.5, 1e-9);
    EXPECT_NEAR(field.GetIntensityAt(0.25 * l2 + 0.75 * l3, false), 0.25 * 9 + 0.75 * 16, 1e-9);
    EXPECT_EQ(field.sample_axis.current_option, CDataAxisTimeFrequency::modeWavelength);

    // Beyond the longest wavelength the line through samples 0 and 1 falls below 0: clipped.
    const double l0 = field.sample_axis.GetValue(0);
    const double l1 = field.sample_axis.GetValue(1);
    EXPECT_LT(field.GetRealAt(l0 + 0.5 * (l0 - l1), false), 1.0);
    field.SetValue(0, 0.0, 0.0);
    EXPECT_EQ(field.GetIntensityAt(l0 + 0.5 * (l0 - l1), false), 0.0);
}

TEST(FieldAnalysis, CubicIntensityWrapsAroundTheWindow) {
    const int n = 8;
    CDataArrayComplex field(n);
    for (int i = 0; i < n; ++i) field.SetValue(i, i + 1.0, 0.0);  // intensities 1, 4, 9, ..., 64
    EXPECT_DOUBLE_EQ(field.GetIntensityCubic(2, 0.0), 9.0);
    EXPECT_DOUBLE_EQ(field.GetIntensityCubic(2, 1.0), 16.0);
    EXPECT_DOUBLE_EQ(field.GetIntensityCubic(7, 1.0), 1.0) << "sample 7's right neighbour is sample 0";
    for (double t : {0.25, 0.5, 0.8}) {
        const double inside = field.GetIntensityCubic(0, t);
        EXPECT_DOUBLE_EQ(field.GetIntensityCubic(n, t), inside);
        EXPECT_DOUBLE_EQ(field.GetIntensityCubic(-n, t), inside);
        // Far below -n the index still wraps instead of reading before the buffer.
        EXPECT_DOUBLE_EQ(field.GetIntensityCubic(-5 * n, t), inside);
    }
    CDataArrayComplex empty;
    EXPECT_EQ(empty.GetIntensityCubic(0, 0.5), 0.0);
}

TEST(FieldDifference, Measures) {
    auto make = [](std::vector<std::pair<double, double>> values) {
        CDataArrayComplex field(static_cast<int>(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            field.SetValue(static_cast<int>(i), values[i].first, values[i].second);
        return field;
    };
    struct Case {
        std::string name;
        CDataArrayComplex a, b;
        double rms, symmetric, relative;
    };
    const std::vector<Case> cases = {
        // |A-B|² sums to 1, |A|² to 2: sqrt(1/2/2); intensity differences sum to 1 over 3 and over 2.
        {"known", make({{1, 0}, {0, 1}}), make({{1, 0}, {0, 0}}), 0.5, 1.0 / 3.0, 0.5},
        {"equal", make({{1, 2}, {3, 4}}), make({{1, 2}, {3, 4}}), 0, 0, 0},
        {"phase only", make({{1, 0}, {0, 1}}), make({{0, 1}, {-1, 0}}), 1.0, 0, 0},
        {"dark", make({{0, 0}, {0, 0}}), make({{0, 0}, {0, 0}}), 0, 0, 0},
        {"sizes differ", make({{1, 0}}), make({{1, 0}, {0, 0}}), 1.0, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(RmsFieldDifference(c.a, c.b), c.rms);
        EXPECT_DOUBLE_EQ(SymmetricIntensityDifference(c.a, c.b), c.symmetric);
        EXPECT_DOUBLE_EQ(RelativeIntensityDifference(c.a, c.b), c.relative);
    }
    CDataArrayComplex empty;
    EXPECT_TRUE(std::isnan(RmsFieldDifference(empty, empty)));
    EXPECT_EQ(SymmetricIntensityDifference(empty, empty), 0.0);
    EXPECT_EQ(RelativeIntensityDifference(empty, empty), 0.0);
}
