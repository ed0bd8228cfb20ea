#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "CMeasuredValueTable.h"
#include "CNLSEParameter.h"
#include "MeasuredRows.h"
#include "PhysicalConstants.h"

using namespace lumivo;

namespace {

constexpr double kF0 = kSpeedOfLight / 1.55e-6;
constexpr double kT0 = 100e-15;
constexpr double kEnergy = 1e-9;
constexpr int kN = 4096;
constexpr double kWindow = 20e-12;
// Marks rows that a measurement must leave alone.
constexpr double kUntouched = -7.0;

// A pulse of kN samples over kWindow at 1550 nm with the given field amplitude shape (a function of
// t / T0), scaled to kEnergy.
CDataArrayComplex MakePulse(const std::function<double(double)>& shape) {
    SetFftPlanning(FftPlanning::estimated);
    CDataArrayComplex field(kN);
    field.sample_axis.SetTimeWindow(kN, kWindow, kF0);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < kN; ++i) field.SetValue(i, shape(field.sample_axis.GetValue(i) / kT0), 0.0);
    field.ScaleToPowerSum(kEnergy);
    return field;
}

CDataArrayComplex MakeDarkField() {
    CDataArrayComplex field = MakePulse([](double) { return 0.0; });
    field.UpdateStatistics();
    return field;
}

double Gaussian(double x) { return std::exp(-0.5 * x * x); }
double Sech(double x) { return 1.0 / std::cosh(x); }

// A set with known dispersion, a beam parameter and a nonlinear coefficient.
void PrepareSet(CNLSEParameter& set) {
    set.SetExpression(8, "-0.02");   // beta2 in ps²/m
    set.SetExpression(9, "0.0001");  // beta3 in ps³/m
    set.beam.wavelength = 1.064e-6;
    set.beam.q_real = 0.0;
    set.beam.q_imag = 1.0;  // a waist with a Rayleigh range of 1 m
}

// ---- known pulses ---------------------------------------------------------------------------------

struct PulseCase {
    const char* name;
    double (*shape)(double);
    double fwhm_to_t0;         // intensity FWHM / T0
    double peak_power_factor;  // the table's factor, so that M50 = E * factor / (2 T0) is the peak power
    double rms_over_t0;        // RMS width of the intensity / T0
    double excess_kurtosis;
    double time_bandwidth;  // FWHM(t) * FWHM(f) of the intensities
    double rms_product;     // RMS width in time * RMS width in frequency
    double peak_row;        // the row whose E/FWHM factor fits this shape
};

const PulseCase kPulses[] = {
    {"gaussian", Gaussian, 2.0 * std::sqrt(std::log(2.0)), 2.0 / std::sqrt(kPi), 1.0 / std::sqrt(2.0), 0.0,
     2.0 * std::log(2.0) / kPi, 1.0 / (4.0 * kPi), 14},
    {"sech", Sech, 2.0 * std::acosh(std::sqrt(2.0)), 1.0, kPi / std::sqrt(12.0), 1.2,
     4.0 * std::log(1.0 + std::sqrt(2.0)) * std::log(1.0 + std::sqrt(2.0)) / (kPi * kPi), 1.0 / 12.0, 15},
};

TEST(MeasureAllTest, KnownPulsesGiveTheirWidthsMomentsAndPowers) {
    for (const PulseCase& c : kPulses) {
        SCOPED_TRACE(c.name);
        CDataArrayComplex field = MakePulse(c.shape);
        CDataArrayComplex spectrum;
        CMeasuredValueTable table;
        table.fwhm_to_t0 = c.fwhm_to_t0;
        table.peak_power_factor = c.peak_power_factor;
        table.value[49] = kT0;
        table.MeasureAll(field, spectrum, nullptr, nullptr, nullptr, true);
        const auto& v = table.value;
        const double peakPower = kEnergy * c.peak_power_factor / (2.0 * kT0);

        // Sums of smooth, well-sampled shapes are exact to rounding.
        EXPECT_NEAR(v[4], kEnergy, kEnergy * 1e-12);
        EXPECT_EQ(v[6], 1e8);
        EXPECT_NEAR(v[5], kEnergy * 1e8, kEnergy * 1e8 * 1e-12);
        EXPECT_EQ(v[3], kN);
        EXPECT_NEAR(v[17], 1.55e-6, 1e-18);
        EXPECT_NEAR(v[16], peakPower, peakPower * 1e-9);
        EXPECT_NEAR(v[50], peakPower, peakPower * 1e-12);
        EXPECT_NEAR(v[7], 0.0, 1e-18);
        EXPECT_NEAR(v[9], c.rms_over_t0 * kT0, kT0 * 1e-9);
        EXPECT_NEAR(v[10], 0.0, 1e-9);
        EXPECT_NEAR(v[11], c.excess_kurtosis, 1e-6);
        EXPECT_NEAR(v[9] * v[23], c.rms_product, c.rms_product * 1e-6);
        EXPECT_NEAR(v[18], 0.0, 1e-15);
        EXPECT_NEAR(v[24], 0.0, 1e-9);
        EXPECT_NEAR(v[19], kEnergy / (kPlanck * kF0), kEnergy / (kPlanck * kF0) * 1e-4);

        // Half-maximum crossings are interpolated linearly with 30 to 50 samples across each
        // width: 1e-3 relative.
        EXPECT_NEAR(v[8], c.fwhm_to_t0 * kT0, c.fwhm_to_t0 * kT0 * 1e-3);
        EXPECT_NEAR(v[78], c.time_bandwidth, c.time_bandwidth * 1e-3);
        EXPECT_NEAR(v[13], kEnergy / v[8], 1e-9 * kEnergy / v[8]);
        EXPECT_NEAR(v[static_cast<int>(c.peak_row)], peakPower, peakPower * 1e-3);
        // A narrow spectrum: Δλ = c Δf / f0², with corrections of order (Δf / f0)² ≈ 1e-4.
        EXPECT_NEAR(v[21], kSpeedOfLight * v[20] / (kF0 * kF0), kSpeedOfLight * v[20] / (kF0 * kF0) * 1e-3);
        EXPECT_NEAR(v[22], 2.0 * kSpeedOfLight * v[23] / (kF0 * kF0),
                    2.0 * kSpeedOfLight * v[23] / (kF0 * kF0) * 1e-3);
        EXPECT_NEAR(v[55], 1.0 / (2.0 * kPi * kF0 * kT0), 1e-6 / (2.0 * kPi * kF0 * kT0));

        // A pulse without chirp has a flat phase in time and frequency.
        EXPECT_NEAR(v[12], 0.0, 1e-9);
        EXPECT_NEAR(v[77], 0.0, 1e-6);

        // Side effects: the spectrum carries the pulse energy (Parseval), the axes end in their modes,
        // and the table keeps the field for the next comparison.
        EXPECT_NEAR(spectrum.power_sum, kEnergy, kEnergy * 1e-9);
        EXPECT_EQ(spectrum.sample_axis.current_option, CDataAxisTimeFrequency::modeFrequency);
        EXPECT_EQ(field.sample_axis.current_option, CDataAxisTimeFrequency::modeTime);
        EXPECT_EQ(table.previous_field.GetSize(), kN);
        EXPECT_EQ(table.previous_field.GetReal(kN / 2), field.GetReal(kN / 2));
    }
}

TEST(MeasureAllTest, AutocorrelationOfAGaussianIsWiderBySqrtTwo) {
    CDataArrayComplex field = MakePulse(Gaussian);
    CDataArrayComplex spectrum;
    CMeasuredValueTable table;
    table.MeasureAll(field, spectrum, nullptr, nullptr, nullptr, true);
    // The autocorrelation of a Gaussian intensity is a Gaussian of twice the variance.
    EXPECT_NEAR(table.value[26] / table.value[8], std::sqrt(2.0), 2e-3);
    EXPECT_NEAR(table.value[27] / table.value[9], std::sqrt(2.0), 1e-6);
}

TEST(MeasureAllTest, TheoryLengthsFollowFromT0Beta2AndGamma) {
    for (const PulseCase& c : kPulses) {
        SCOPED_TRACE(c.name);
        CDataArrayComplex field = MakePulse(c.shape);
        CDataArrayComplex spectrum;
        CNLSEParameter set;
        PrepareSet(set);
        const double gamma = set.GetGamma(field);
        ASSERT_GT(gamma, 0.0);

        CMeasuredValueTable table;
        table.fwhm_to_t0 = c.fwhm_to_t0;
        table.peak_power_factor = c.peak_power_factor;
        table.value[49] = kT0;
        table.MeasureAll(field, spectrum, nullptr, &set, nullptr, true);
        const auto& v = table.value;

        const double peakPower = kEnergy * c.peak_power_factor / (2.0 * kT0);
        const double dispersionLength = kT0 * kT0 / 0.02e-24;
        const double nonlinearLength = 1.0 / (gamma * peakPower);
        EXPECT_NEAR(v[52], dispersionLength, dispersionLength * 1e-12);
        EXPECT_NEAR(v[53], kT0 * kT0 * kT0 / 1e-40, 1e-9);
        EXPECT_NEAR(v[54], nonlinearLength, nonlinearLength * 1e-12);
        EXPECT_NEAR(v[51], std::sqrt(dispersionLength / nonlinearLength), 1e-9);
        EXPECT_GT(v[81], 0.0);
        EXPECT_GT(v[82], 0.0);
        // A beam at its waist, q = i zR: diameter 2 sqrt(λ zR / π).
        EXPECT_NEAR(v[28], 2.0 * std::sqrt(1.064e-6 / kPi), 1e-15);
    }
}

// ---- fields without a pulse ---------------------------------------------------------------------

TEST(MeasureAllTest, DarkFieldGivesNoNaN) {
    for (const double t0 : {0.0, kT0}) {
        SCOPED_TRACE(t0);
        CDataArrayComplex field = MakeDarkField();
        CDataArrayComplex spectrum;
        CNLSEParameter set;
        PrepareSet(set);
        CMeasuredValueTable table;
        table.value[49] = t0;
        table.MeasureAll(field, spectrum, &field, &set, nullptr, true);
        table.SetPolarization(-1, -1, 0.0, 0.0, 0.0, 0.0);
        for (int k = 0; k < kMeasuredRowCount; ++k) EXPECT_FALSE(std::isnan(table.value[k])) << "M" << k;

        const auto& v = table.value;
        for (const int k : {4,  8,  9,  10, 11, 13, 14, 15, 16, 20, 21, 23, 24,
                            25, 26, 27, 50, 54, 55, 73, 78, 79, 80, 81, 82})
            EXPECT_EQ(v[k], 0.0) << "M" << k;
        // A zero nonlinear length gives an infinite soliton order where the dispersion length is
        // not 0; the display shows "none" for it.
        EXPECT_EQ(v[51], t0 > 0.0 ? std::numeric_limits<double>::infinity() : 0.0);
        table.FormatValues();
        EXPECT_EQ(table.display_text[51], "none");
    }
}

TEST(MeasureAllTest, FieldWithoutWidthHasNoPeakPowerFromTheWidth) {
    CDataArrayComplex field = MakeDarkField();
    field.SetValue(kN / 2, 1e-5, 0.0);  // one sample: FWHM 0, second moment 0
    field.UpdateStatistics();
    CDataArrayComplex spectrum;
    CMeasuredValueTable table;
    table.value[49] = kT0;
    table.MeasureAll(field, spectrum, nullptr, nullptr, nullptr, false);
    const auto& v = table.value;
    for (const int k : {8, 13, 14, 15, 55, 78, 9, 10, 11, 79}) EXPECT_EQ(v[k], 0.0) << "M" << k;
    EXPECT_NEAR(v[16], 1e-10 / (kWindow / (kN - 1)), 1e-6);
}

// ---- widths whose half-maximum level reaches the window's edge -----------------------------------

// The smallest and the largest value of an axis in its current mode.
std::pair<double, double> AxisEnds(CDataArrayComplex& field) {
    const double a = field.sample_axis.GetValue(0);
    const double b = field.sample_axis.GetValue(field.GetSize() - 1);
    return {std::min(a, b), std::max(a, b)};
}

// A sech pulse in the middle and its replica with the peak on sample 0, as doubling the window by
// replica addition leaves them: the intensity and its autocorrelation stay above half maximum at the
// window's edges, where two nearly equal samples once sent the widths' edges anywhere (1 ns in 40 ps).
TEST(MeasureAllTest, WidthsOfAPulseSplitOverTheWindowEdgesAreTheWindow) {
    const double dt = kWindow / (kN - 1);
    const double start = -dt * (kN / 2);
    const double replicas[] = {start, start + kN * dt};
    CDataArrayComplex field = MakePulse(
        [&](double x) { return Sech(x) + Sech(x - replicas[0] / kT0) + Sech(x - replicas[1] / kT0); });
    CDataArrayComplex spectrum;
    CMeasuredValueTable table;
    table.MeasureAll(field, spectrum, nullptr, nullptr, nullptr, true);
    const auto [first, last] = AxisEnds(field);
    ASSERT_NEAR(first, start, 1e-9 * dt);
    EXPECT_NEAR(table.value[kFwhm], last - first, 1e-9 * kWindow);
    // The autocorrelation of two pulses half a window apart peaks at zero lag and at half a window.
    EXPECT_NEAR(table.value[kAutocorrelationFwhm], last - first, 1e-9 * kWindow);
    for (const int k : {kFwhm, kAutocorrelationFwhm, kSpectralFwhmHz, kSpectralFwhmM, kTimeBandwidthProduct})
        EXPECT_TRUE(std::isfinite(table.value[k])) << "M" << k;
}

// A pulse of two neighbouring samples has a spectrum above half maximum across the whole frequency
// window, falling slowly towards both ends: the spectral widths are the window in frequency and in
// wavelength. Where the frequency window reaches below zero, no wavelength width exists.
TEST(MeasureAllTest, SpectralWidthsAboveHalfMaximumAtBothEdgesAreTheWindow) {
    for (const double window : {kWindow, 0.3e-12}) {
        SCOPED_TRACE(window);
        CDataArrayComplex field(kN);
        field.sample_axis.SetTimeWindow(kN, window, kF0);
        field.sample_axis.SwitchToTime();
        field.Clear();
        field.SetValue(kN / 2, 1e-3, 0.0);
        field.SetValue(kN / 2 + 1, 1e-4, 0.0);
        CDataArrayComplex spectrum;
        CMeasuredValueTable table;
        table.MeasureAll(field, spectrum, nullptr, nullptr, nullptr, true);
        const auto [low, high] = AxisEnds(spectrum);
        EXPECT_NEAR(table.value[kSpectralFwhmHz], high - low, 1e-9 * (high - low));
        if (low > 0.0) {
            const double inWavelength = kSpeedOfLight / low - kSpeedOfLight / high;
            EXPECT_NEAR(table.value[kSpectralFwhmM], inWavelength, 1e-9 * inWavelength);
        } else {
            EXPECT_EQ(table.value[kSpectralFwhmM], 0.0);
        }
    }
}

TEST(MeasureAllTest, ZeroT0GivesInfinitePeakPowerAndZeroDispersionLengths) {
    CDataArrayComplex field = MakePulse(Gaussian);
    CDataArrayComplex spectrum;
    CNLSEParameter set;
    PrepareSet(set);
    CMeasuredValueTable table;
    table.MeasureAll(field, spectrum, nullptr, &set, nullptr, true);
    EXPECT_EQ(table.value[50], std::numeric_limits<double>::infinity());
    EXPECT_EQ(table.value[52], 0.0);
    EXPECT_EQ(table.value[53], 0.0);
    EXPECT_EQ(table.value[54], 0.0);
    EXPECT_EQ(table.value[51], 0.0);  // no dispersion length, no soliton order (not 0/0)
}

// ---- inputs that may be missing, and the state between measurements ------------------------------

TEST(MeasureAllTest, MissingInputsLeaveTheirRowsAndChangesCompareWithThePreviousMeasurement) {
    CDataArrayComplex field = MakePulse(Gaussian);
    CDataArrayComplex spectrum;
    CMeasuredValueTable table;
    const int keptRows[] = {1, 2, 28, 41, 42, 43, 44, 45, 46, 51, 52, 53, 54, 81, 82};
    for (const int k : keptRows) table.value[k] = kUntouched;
    table.value[73] = kUntouched;

    table.MeasureAll(field, spectrum, nullptr, nullptr, nullptr, true);
    for (const int k : keptRows) EXPECT_EQ(table.value[k], kUntouched) << "M" << k;
    EXPECT_EQ(table.value[73], 0.0);
    EXPECT_EQ(table.value[74], 1.0);  // the new table's previous field is empty
    EXPECT_EQ(table.value[75], 1.0);

    CDataArrayComplex memory(field);
    memory.Scale(0.5);
    CPropagationPosition position;
    position.current_distance = 0.25;
    position.accumulated_distance = 3.5;
    table.MeasureAll(field, spectrum, &memory, nullptr, &position, true);
    EXPECT_EQ(table.value[74], 0.0);
    EXPECT_EQ(table.value[75], 0.0);
    EXPECT_NEAR(table.value[73], 0.5 / std::sqrt(kN), 1e-12);
    EXPECT_EQ(table.value[1], 0.25);
    EXPECT_EQ(table.value[2], 3.5);
    EXPECT_EQ(table.position.accumulated_distance, 3.5);
}

TEST(MeasureAllTest, WithoutUpdatingStatisticsTheCachedEnergyIsUsed) {
    CDataArrayComplex field = MakePulse(Gaussian);
    field.Scale(2.0);  // updates the cache to 4 E
    // Back to E sample by sample, which leaves the cache alone.
    for (int i = 0; i < kN; ++i) field.SetValue(i, field.GetReal(i) * 0.5, 0.0);
    CDataArrayComplex spectrum;
    CMeasuredValueTable table;
    table.MeasureAll(field, spectrum, nullptr, nullptr, nullptr, false);
    EXPECT_NEAR(table.value[4], 4.0 * kEnergy, 1e-12 * kEnergy);
    table.MeasureAll(field, spectrum, nullptr, nullptr, nullptr, true);
    EXPECT_NEAR(table.value[4], kEnergy, 1e-12 * kEnergy);
}

// ---- pump powers of a rate-equation element -------------------------------------------------------

TEST(MeasureAllTest, PumpPowerRowsReadOnlyPositionsEachMatrixHolds) {
    struct Case {
        const char* name;
        int type;
        int forwardWidth;
        int backwardWidth;
        // Expected M41 .. M46; kUntouched where the row keeps its value.
        double expected[6];
    };
    // Forward matrix: pump 0 at position p holds 10 + p; backward: 100 + p. Two pumps each, so a
    // wrong stride would read pump 1 (-1).
    const Case cases[] = {
        {"both", 4, 3, 3, {10, 100, 110, 12, 102, 114}},
        {"no backward", 4, 3, 0, {10, kUntouched, kUntouched, 12, kUntouched, kUntouched}},
        {"narrower backward", 4, 3, 2, {10, 100, 110, 12, kUntouched, kUntouched}},
        {"wider backward", 4, 2, 3, {10, 100, 110, 11, 101, 112}},
        {"no forward", 4, 0, 3, {kUntouched, 100, kUntouched, kUntouched, kUntouched, kUntouched}},
        {"one position", 4, 1, 1, {10, 100, 110, 10, 100, 110}},
        {"none", 4, 0, 0, {kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}},
        {"other element", 0, 3, 3, {kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}},
    };
    const auto fill = [](CMapBuffer& m, int width, double base) {
        if (width == 0) return;
        ASSERT_TRUE(m.Allocate(width, 2));
        for (int p = 0; p < width; ++p) {
            m.At(p, 0) = base + p;
            m.At(p, 1) = -1.0;
        }
    };
    CDataArrayComplex field = MakePulse(Gaussian);
    CDataArrayComplex spectrum;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNLSEParameter set;
        set.NLSE_TYPE_OF_PROPAGATION = c.type;
        fill(set.pump_power_forward, c.forwardWidth, 10.0);
        fill(set.pump_power_backward, c.backwardWidth, 100.0);
        CMeasuredValueTable table;
        for (int k = 41; k <= 46; ++k) table.value[k] = kUntouched;
        table.MeasureAll(field, spectrum, nullptr, &set, nullptr, false);
        for (int k = 41; k <= 46; ++k) EXPECT_EQ(table.value[k], c.expected[k - 41]) << "M" << k;
    }
}

// ---- polarisation ---------------------------------------------------------------------------------

TEST(MeasureAllTest, PolarizationStateFromStokesParameters) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double deg = kPi / 180.0;
    // Fully or partly polarised light of orientation psi and ellipticity angle chi.
    const auto stokes = [&](double s0, double p, double psiDeg, double chiDeg) {
        const double psi = psiDeg * deg;
        const double chi = chiDeg * deg;
        return std::array<double, 4>{s0, p * s0 * std::cos(2 * chi) * std::cos(2 * psi),
                                     p * s0 * std::cos(2 * chi) * std::sin(2 * psi),
                                     p * s0 * std::sin(2 * chi)};
    };
    struct Case {
        const char* name;
        std::array<double, 4> s;
        double dop, maxTilt, tilt, ellipticity;
    };
    const Case cases[] = {
        {"no light", {0, 1, 0, 0}, 0, 0, 0, 0},
        {"no light (NaN)", {kNaN, 1, 0, 0}, 0, 0, 0, 0},
        {"horizontal", {1, 1, 0, 0}, 1, 0, 0, 0},
        {"vertical", {1, -1, 0, 0}, 1, 90, 0, 0},
        {"linear +45", {1, 0, 1, 0}, 1, 45, 45, 0},
        {"linear -45", {1, 0, -1, 0}, 1, -45, -45, 0},
        {"right circular", {1, 0, 0, 1}, 1, 0, 0, 1},
        {"left circular", {1, 0, 0, -1}, 1, 0, 0, -1},
        {"unpolarised", {1, 0, 0, 0}, 0, 0, 0, 0},
        {"elliptical 20/10", stokes(2, 1, 20, 10), 1, 20, 20, std::tan(10 * deg)},
        {"partly polarised 70/-15", stokes(1, 0.5, 70, -15), 0.5, 70, -20, std::tan(-15 * deg)},
        {"above one", {1, 2, 0, 0}, 1, 0, 0, 0},
        {"negative s0", {-1, 1, 0, 0}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMeasuredValueTable table;
        table.SetPolarization(-1, -1, c.s[0], c.s[1], c.s[2], c.s[3]);
        EXPECT_NEAR(table.value[56], c.dop, 1e-12);
        EXPECT_NEAR(table.value[57], c.maxTilt, 1e-9);
        EXPECT_NEAR(table.value[58], c.tilt, 1e-9);
        EXPECT_NEAR(table.value[59], c.ellipticity, 1e-12);
    }
}

TEST(MeasureAllTest, SetPolarizationSetsIndexAndStepsOnlyWhenNotNegative) {
    CMeasuredValueTable table;
    table.value[0] = 3;
    table.value[71] = 4;
    table.SetPolarization(-1, -1, 1, 1, 0, 0);
    EXPECT_EQ(table.value[0], 3);
    EXPECT_EQ(table.value[71], 4);
    table.SetPolarization(5, 1, 1, 1, 0, 0);
    EXPECT_EQ(table.value[0], 5);
    EXPECT_EQ(table.value[71], 1);

    table.SetInversionAndHeatLoad(0.4, 2.5);
    EXPECT_EQ(table.value[47], 0.4);
    EXPECT_EQ(table.value[48], 2.5);
}

}  // namespace
