// The lumped elements acting once on a field: the three saturable-absorber models and their guards,
// pulse injection, the custom filter, the pulse manipulations (with and without expressions), the
// polarisation element and the element step around them.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "CDataArrayComplex.h"
#include "CFormulaParser.h"
#include "CNLSEParameter.h"
#include "CThreadInfoStruct.h"
#include "ElementActions.h"
#include "PhysicalConstants.h"
#include "PulseCreation.h"

namespace lumivo {
namespace {

const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

// A transform pair scales by 1/sqrt(n) taken in single precision: a round trip through the spectrum
// is exact to about 1e-7 only.
constexpr double kRoundTrip = 1e-7;

using Complex = std::complex<double>;

Complex Sample(const CDataArrayComplex& f, int i) { return {f.GetReal(i), f.GetImag(i)}; }

double Energy(const CDataArrayComplex& f) {
    double sum = 0.0;
    for (int i = 0; i < f.GetSize(); ++i) sum += f.GetIntensity(i);
    return sum;
}

double MeanTime(CDataArrayComplex f) {
    f.sample_axis.SwitchToTime();
    f.UpdateStatistics();
    double mean = 0.0, m2 = 0.0, m3 = 0.0, m4 = 0.0;
    f.GetMoments(mean, m2, m3, m4);
    return mean;
}

// Largest |a_i − factor·b_i| relative to the largest |b_i|; infinite for different sizes.
double Deviation(const CDataArrayComplex& a, const CDataArrayComplex& b, Complex factor = 1.0) {
    if (a.GetSize() != b.GetSize()) return INFINITY;
    double worst = 0.0;
    double peak = 0.0;
    for (int i = 0; i < a.GetSize(); ++i) {
        worst = std::max(worst, std::abs(Sample(a, i) - factor * Sample(b, i)));
        peak = std::max(peak, std::abs(Sample(b, i)));
    }
    return worst / peak;
}

class ElementActions : public ::testing::Test {
protected:
    void SetUp() override {
        (void)kEstimatedPlans;
        field = Pulse(kPulseGauss, 1e-9, 0.0);
    }

    // A pulse of 0.3 ps FWHM on 512 samples over 8 ps at 1060 nm.
    CDataArrayComplex Pulse(int shape, double energy, double shiftPs) {
        CDataArrayComplex f;
        CNLSEParameter maker;
        EXPECT_TRUE(maker.CreatePulse(f, 512, 0.3, 0.0, shiftPs, shape, 0.0, energy, 4.0, 0.0, 0.0, 1060.0,
                                      1060.0, 0.0, false, 8e7, false, false, "", true));
        return f;
    }

    // Every sample with the power P (W) on the pulse's grid.
    CDataArrayComplex ConstantPower(double power) {
        CDataArrayComplex f(field);
        const double a = std::sqrt(power * f.sample_axis.GetTimeStep());
        for (int i = 0; i < f.GetSize(); ++i) f.SetValue(i, a, 0.0);
        return f;
    }

    void Act(CDataArrayComplex& f, CDataArrayComplex* second = nullptr) {
        parameters.ApplyElementAction(f, second, context);
    }

    CNLSEParameter parameters;
    CThreadInfoStruct context;
    CDataArrayComplex field;
};

// ---- Saturable absorber ----

TEST_F(ElementActions, AbsorberWithRecoveryPassesAWeakPulseAtTheUnsaturatedReflectivity) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementSaturableAbsorber;  // model 1 is the default
    // Esat = 80 µJ/cm² on a 10 µm spot = 63 pJ; 1 fJ leaves q at q0 to 1e-5.
    CDataArrayComplex weak = Pulse(kPulseGauss, 1e-15, 0.0);
    const CDataArrayComplex input = weak;
    Act(weak);
    EXPECT_LT(Deviation(weak, input, std::sqrt(0.6)), 1e-5);
}

TEST_F(ElementActions, AbsorberWithRecoveryIsBleachedBehindAStrongPulse) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementSaturableAbsorber;
    parameters.SetExpression(111, "1e12");  // 1 s: no recovery within the window
    // 100 Esat bleaches q to q0·exp(-100), so the factor reaches sqrt(R0 + q0) = sqrt(0.9).
    CDataArrayComplex strong = Pulse(kPulseGauss, 6.3e-9, 0.0);
    const CDataArrayComplex input = strong;
    Act(strong);
    const int n = strong.GetSize();
    auto factor = [&](int i) { return strong.GetAmplitude(i) / input.GetAmplitude(i); };
    EXPECT_NEAR(factor(n / 2 - 80), std::sqrt(0.6), 1e-6);  // well ahead of the pulse
    EXPECT_NEAR(factor(n / 2 + 40), std::sqrt(0.9), 1e-6);  // behind it
    // The factor only grows while the pulse bleaches the absorber.
    for (int i = n / 2 - 40; i < n / 2 + 40; ++i) EXPECT_LE(factor(i), factor(i + 1) + 1e-9);
}

TEST_F(ElementActions, AbsorberWithoutRecoveryBleachesWithTheEnergyThatHasPassed) {
    // Without recovery dq/dt = -q·P/Esat gives q = q0·exp(-E(t)/Esat), E(t) the energy passed so far.
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementSaturableAbsorber;
    parameters.SetExpression(111, "1e12");
    const double esat = 80.0 * 0.01 * 1e-5 * 1e-5 * 0.78539815;
    CDataArrayComplex f = Pulse(kPulseGauss, esat, 0.0);
    const CDataArrayComplex input = f;
    Act(f);
    double passed = 0.0;
    for (int i = 0; i + 1 < f.GetSize(); ++i) {
        // Sample i is weighted after the interval from it to the next: trapezoid over that interval.
        passed += 0.5 * (input.GetIntensity(i) + input.GetIntensity(i + 1));
        if (input.GetIntensity(i) < 1e-3 * input.max_abs * input.max_abs) continue;
        const double q = 0.3 * std::exp(-passed / esat);
        // The absorber interpolates the power between samples by a cubic, the sum here by a trapezoid.
        EXPECT_NEAR(f.GetAmplitude(i) / input.GetAmplitude(i), std::sqrt(0.6 + 0.3 - q), 1e-4) << i;
    }
}

TEST_F(ElementActions, AbsorberWithoutRecoveryConvergesToTheAnalyticTransmission) {
    // With q = q0·exp(-E(t)/Esat) the reflected energy is R0 + q0 − q0·(Esat/E)·(1 − exp(-E/Esat)) of
    // the input: R0 + q0/e for E = Esat. Each sample is reflected with q at the end of its interval, an
    // error of first order in the interval: it halves with every doubling of the samples (to within
    // the share of the next order) and tends to 0.
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementSaturableAbsorber;
    parameters.SetExpression(111, "1e12");
    const double esat = 80.0 * 0.01 * 1e-5 * 1e-5 * 0.78539815;
    const double analytic = 0.6 + 0.3 * std::exp(-1.0);
    double previous = 0.0;
    for (int n : {1024, 2048, 4096, 8192}) {
        CDataArrayComplex f;
        CNLSEParameter maker;
        ASSERT_TRUE(maker.CreatePulse(f, n, 1.0, 0.0, 0.0, kPulseGauss, 0.0, esat, 16.0, 0.0, 0.0, 1060.0,
                                      1060.0, 0.0, false, 8e7, false, false, "", true));
        const double energy = Energy(f);
        Act(f);
        const double error = std::fabs(Energy(f) / energy - analytic);
        if (previous > 0.0) {
            EXPECT_LE(error, 0.51 * previous) << n << " samples";
        }
        previous = error;
    }
    EXPECT_LT(previous, 1e-3);
}

TEST_F(ElementActions, AbsorberWithoutSaturationEnergyOrRecoveryTimeStaysUnsaturated) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementSaturableAbsorber;
    const struct {
        const char* fluence;
        const char* spot;
        const char* tau;
    } cases[] = {{"0", "10", "0.2"}, {"80", "0", "0.2"}, {"80", "10", "0"}, {"0", "10", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fluence) + " " + c.spot + " " + c.tau);
        parameters.SetExpression(109, c.fluence);
        parameters.SetExpression(110, c.spot);
        parameters.SetExpression(111, c.tau);
        CDataArrayComplex f = field;
        Act(f);
        EXPECT_LT(Deviation(f, field, std::sqrt(0.6)), 1e-12);
    }
}

TEST_F(ElementActions, AbsorberIntegratorWithNothingToSaturateOrRecoverStaysFinite) {
    // q0 = 0 and q = 0 in a dark field: both Runge-Kutta results are 0 and agree exactly.
    CDataArrayComplex dark = field;
    dark.Clear();
    SaturableAbsorberModel model;
    model.field = &dark;
    model.dt = dark.sample_axis.GetTimeStep();
    model.q0 = 0.0;
    model.tau = 1e-12;
    model.saturation_energy = 1e-10;
    EXPECT_EQ(IntegrateSaturableAbsorber(model, 10, 0.0), 0.0);

    // Recovery alone over one interval follows exp(-dt/tau) to the Runge-Kutta error.
    model.q0 = 0.3;
    EXPECT_NEAR(IntegrateSaturableAbsorber(model, 10, 0.0), 0.3 * (1.0 - std::exp(-model.dt / 1e-12)), 1e-12);
}

TEST_F(ElementActions, InstantaneousAndSinSquaredAbsorbersFollowThePower) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementSaturableAbsorber;
    parameters.NLSE_BSAMWTB = false;
    const struct {
        bool sinSquared;
        double psat;
        double power;
        double reflectivity;  // power reflectivity
    } cases[] = {
        // R0 70 %, dR 30 %: R = 0.7 + (1 - 1/(P/Psat + 1))·0.3
        {false, 1.0, 1.0, 0.85},
        {false, 2.0, 6.0, 0.925},
        {false, 0.0, 5.0, 0.7},  // no saturation power: unsaturated
        // R0 70 %, dR 30 %, phi0 0: R = 0.7 + 0.3·sin²(P·pi/(2 Psat))
        {true, 1.0, 1.0, 1.0},
        {true, 1.0, 0.5, 0.85},
        {true, 0.0, 5.0, 0.7},  // no saturation power: unsaturated
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sinSquared ? "sin²" : "instantaneous");
        parameters.NLSE_BSAMWOTB = !c.sinSquared;
        parameters.NLSE_SAM_SIN_SQUARED = c.sinSquared;
        parameters.NLSE_FSAM_PSAT = c.psat;
        parameters.NLSE_SAM_PSAT = c.psat;
        CDataArrayComplex f = ConstantPower(c.power);
        const CDataArrayComplex input = f;
        Act(f);
        EXPECT_LT(Deviation(f, input, std::sqrt(c.reflectivity)), 1e-12);
    }
}

TEST_F(ElementActions, AbsorberWithoutAModelLeavesTheField) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementSaturableAbsorber;
    parameters.NLSE_BSAMWTB = false;
    CDataArrayComplex f = field;
    Act(f);
    EXPECT_EQ(Deviation(f, field), 0.0);
}

// ---- Pulse injection ----

TEST_F(ElementActions, InjectionMixesInTheInjectedPulseByItsTransmission) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementPulseInjection;
    parameters.NLSE_PI_PULSE_SHAPE = kPulseSech;
    parameters.SetExpression(100, "2e-9");
    parameters.SetExpression(101, "0.2");
    parameters.SetExpression(102, "1.0");
    CDataArrayComplex injected;
    parameters.MakeInjectionPulse(injected, field);

    const struct {
        const char* transmission;
        const char* phase;
        double keep;     // field factor
        Complex inject;  // injected-pulse factor
    } cases[] = {
        {"0", "0", 1.0, 0.0},
        {"100", "0", 0.0, 1.0},
        {"150", "0", 0.0, 1.0},
        {"-20", "0", 1.0, 0.0},
        {"25", "0", std::sqrt(0.75), 0.5},
        {"100", "1.5707963267948966", 0.0, Complex(0.0, 1.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transmission);
        parameters.SetExpression(105, c.transmission);
        parameters.SetExpression(106, c.phase);
        CDataArrayComplex f = field;
        Act(f);
        double worst = 0.0;
        for (int i = 0; i < f.GetSize(); ++i)
            worst = std::max(
                worst, std::abs(Sample(f, i) - c.keep * Sample(field, i) - c.inject * Sample(injected, i)));
        EXPECT_LT(worst, 1e-12 * field.max_abs);
    }
}

// ---- Custom filter ----

TEST_F(ElementActions, CustomFilterAppliesItsTransmissionAndPhase) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementCustomFilter;
    const struct {
        double transmission;
        double phase;
        Complex factor;
    } cases[] = {{1.0, 0.0, 1.0}, {0.25, 0.0, 0.5}, {-0.25, 0.0, 0.5}, {1.0, kPi / 2.0, Complex(0.0, 1.0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transmission);
        parameters.filter_transfer = field;
        for (int k = 0; k < field.GetSize(); ++k)
            parameters.filter_transfer.SetValue(k, c.transmission, c.phase);
        CDataArrayComplex f = field;
        Act(f);
        EXPECT_LT(Deviation(f, field, c.factor), kRoundTrip);
    }

    // A filter made for another grid does not apply.
    parameters.filter_transfer.SetSize(256);
    CDataArrayComplex f = field;
    Act(f);
    EXPECT_EQ(Deviation(f, field), 0.0);
}

// ---- Pulse manipulation ----

TEST_F(ElementActions, DoublePulseOfDelayZeroLeavesTheFieldAndADelaySplitsIt) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementPulseManipulation;
    parameters.NLSE_MANIPULATION_DOUBLE_PULSES = true;
    for (bool absolute : {false, true}) {
        parameters.NLSE_MANIPULATION_PHASE_SHIFT = absolute;
        parameters.SetExpression(22, "0");
        CDataArrayComplex f = field;
        Act(f);
        EXPECT_LT(Deviation(f, field), kRoundTrip);

        // Two pulses at ±1 ps, each of half the amplitude: a quarter of the energy each.
        parameters.SetExpression(22, "2");
        f = field;
        Act(f);
        EXPECT_NEAR(Energy(f), 0.5e-9, 1e-15);
        EXPECT_NEAR(MeanTime(f), 0.0, 1e-18);
        const int ahead = f.sample_axis.GetIndex(-1e-12, true);
        const int behind = f.sample_axis.GetIndex(1e-12, true);
        EXPECT_NEAR(f.GetAmplitude(ahead), 0.5 * field.max_abs, 0.02 * field.max_abs);
        EXPECT_NEAR(f.GetAmplitude(behind), 0.5 * field.max_abs, 0.02 * field.max_abs);
    }
}

TEST_F(ElementActions, CentringMovesThePulseToTimeZero) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementPulseManipulation;
    parameters.NLSE_CENTER_PULSE = true;
    CDataArrayComplex f = Pulse(kPulseSech, 1e-9, 1.3);
    ASSERT_NEAR(MeanTime(f), 1.3e-12, 1e-16);
    Act(f);
    EXPECT_NEAR(MeanTime(f), 0.0, 1e-16);
    EXPECT_NEAR(Energy(f), 1e-9, 2.0 * kRoundTrip * 1e-9);
}

TEST_F(ElementActions, NewRepetitionRateLeavesTheUsersEntriesAlone) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementPulseManipulation;
    parameters.NLSE_MANIPULATION_CHANGE_REP_RATE = true;
    parameters.NLSE_MANIPULATION_NEW_REP_RATE = "2.5e7";
    for (bool energyLeads : {true, false}) {
        parameters.NLSE_RE_USE_ENERGY_AS_MASTER = energyLeads;
        const std::string texts[] = {parameters.GetExpression(88), parameters.GetExpression(89),
                                     parameters.GetExpression(90)};
        CDataArrayComplex f = field;
        Act(f);
        EXPECT_DOUBLE_EQ(f.repetition_rate, 2.5e7);
        EXPECT_EQ(parameters.GetExpression(88), texts[0]);
        EXPECT_EQ(parameters.GetExpression(89), texts[1]);
        EXPECT_EQ(parameters.GetExpression(90), texts[2]);
        EXPECT_EQ(Deviation(f, field), 0.0);
    }
}

TEST_F(ElementActions, CreatedPulseTakesItsEnergyFromTheAveragePower) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementPulseManipulation;
    parameters.NLSE_CREATE_PULSE = true;
    parameters.NLSE_RE_USE_ENERGY_AS_MASTER = false;
    parameters.SetExpression(85, "256");
    parameters.SetExpression(88, "5e7");
    parameters.SetExpression(90, "0.1");  // 0.1 W at 50 MHz: 2 nJ
    CDataArrayComplex f = field;
    Act(f);
    EXPECT_EQ(f.GetSize(), 256);
    EXPECT_DOUBLE_EQ(f.repetition_rate, 5e7);
    EXPECT_NEAR(Energy(f), 2e-9, 1e-20);
}

TEST_F(ElementActions, TemporalMultiplierSeesTheSampleTimeAndThePreviousOne) {
    CFormulaParser parser(&parameters);
    parameters.parser = &parser;
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementPulseManipulation;
    parameters.NLSE_COMPLEX_MUL_TEMP = true;

    // The helper h is evaluated before t moves on: it holds the previous sample's time (0 at first).
    parameters.NLSE_COMPLEX_MUL_TEMP_HELPER = "t";
    parameters.NLSE_COMPLEX_MUL_TEMP_RE = "h * 1e12";
    parameters.NLSE_COMPLEX_MUL_TEMP_IM = "t * 1e12";
    CDataArrayComplex f = field;
    Act(f);
    CDataArrayComplex axis = field;
    axis.sample_axis.SwitchToTime();
    for (int i = 0; i < f.GetSize(); ++i) {
        const double previous = i > 0 ? axis.sample_axis.GetValue(i - 1) * 1e12 : 0.0;
        const Complex expected = Sample(field, i) * Complex(previous, axis.sample_axis.GetValue(i) * 1e12);
        ASSERT_NEAR(std::abs(Sample(f, i) - expected), 0.0, 1e-12 * field.max_abs) << i;
    }
    // The variables lived for the manipulation only.
    EXPECT_EQ(parser.EvaluateExpression("t"), 0.0);
    EXPECT_EQ(parser.EvaluateExpression("h"), 0.0);
    parameters.parser = nullptr;
}

TEST_F(ElementActions, SpectralMultiplierSeesFrequencyAndWavelength) {
    CFormulaParser parser(&parameters);
    parameters.parser = &parser;
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementPulseManipulation;
    parameters.NLSE_COMPLEX_MUL_SPEC = true;
    // Blocks every frequency below the centre, once wl and wl0 are consistent with f and f0.
    parameters.NLSE_COMPLEX_MUL_SPEC_RE =
        "(f > f0) * (abs(wl * f / 299792458 - 1) < 1e-12) * (abs(wl0 * f0 / 299792458 - 1) < 1e-12)";
    parameters.NLSE_COMPLEX_MUL_SPEC_IM = "0";
    CDataArrayComplex f = field;
    Act(f);
    CDataArrayComplex before = field;
    before.TimeToFrequency(false);
    before.sample_axis.SwitchToFrequency();
    f.TimeToFrequency(false);
    f.sample_axis.SwitchToFrequency();
    const double f0 = kSpeedOfLight / 1060e-9;
    for (int k = 0; k < f.GetSize(); ++k) {
        const double expected = before.sample_axis.GetValue(k) > f0 ? before.GetAmplitude(k) : 0.0;
        ASSERT_NEAR(f.GetAmplitude(k), expected, kRoundTrip * before.max_abs) << k;
    }
    for (const char* name : {"h", "wl", "f", "wl0", "f0"})
        EXPECT_EQ(parser.EvaluateExpression(name), 0.0) << name;
    parameters.parser = nullptr;
}

TEST_F(ElementActions, ExpressionMultipliersNeedTheFormulaParser) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementPulseManipulation;
    parameters.NLSE_COMPLEX_MUL_TEMP = true;
    parameters.NLSE_COMPLEX_MUL_SPEC = true;
    parameters.NLSE_COMPLEX_MUL_TEMP_RE = "2";
    parameters.NLSE_COMPLEX_MUL_SPEC_RE = "2";
    CDataArrayComplex f = field;
    Act(f);
    EXPECT_EQ(Deviation(f, field), 0.0);
}

// ---- Polarisation element ----

TEST_F(ElementActions, PolarizationElementAppliesTheRotatedJonesMatrix) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementPolarization;
    const CDataArrayComplex first = field;
    const CDataArrayComplex second = Pulse(kPulseSech, 0.5e-9, 0.7);
    const struct {
        double j11r, j11i, j22r, angle;
        Complex m11, m12, m21, m22;  // the expected R(theta)·J·R(-theta)
    } cases[] = {
        {1, 0, 1, 37.0, 1.0, 0.0, 0.0, 1.0},          {1, 0, 0, 0.0, 1.0, 0.0, 0.0, 0.0},
        {1, 0, 0, 90.0, 0.0, 0.0, 0.0, 1.0},          {1, 0, 0, 45.0, 0.5, 0.5, 0.5, 0.5},
        {0, 1, 1, 0.0, Complex(0, 1), 0.0, 0.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        parameters.NLSE_POL_11R = c.j11r;
        parameters.NLSE_POL_11I = c.j11i;
        parameters.NLSE_POL_22R = c.j22r;
        parameters.NLSE_POLARIZATION_ELEMENT_ROTATION_ANGLE = c.angle;
        CDataArrayComplex a = first;
        CDataArrayComplex b = second;
        Act(a, &b);
        for (int i = 0; i < a.GetSize(); ++i) {
            ASSERT_NEAR(std::abs(Sample(a, i) - c.m11 * Sample(first, i) - c.m12 * Sample(second, i)), 0.0,
                        1e-15 * first.max_abs);
            ASSERT_NEAR(std::abs(Sample(b, i) - c.m21 * Sample(first, i) - c.m22 * Sample(second, i)), 0.0,
                        1e-15 * first.max_abs);
        }
    }
}

TEST_F(ElementActions, PolarizationElementWalksOnlyTheSamplesBothFieldsHave) {
    parameters.NLSE_TYPE_OF_PROPAGATION = kElementPolarization;
    parameters.NLSE_POL_12R = 1.0;  // exchanges the fields
    parameters.NLSE_POL_21R = 1.0;
    CDataArrayComplex shortSecond(100);
    for (int i = 0; i < 100; ++i) shortSecond.SetValue(i, 1.0, 0.0);
    CDataArrayComplex f = field;
    Act(f, &shortSecond);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(f.GetReal(i), 1.0);
        EXPECT_EQ(shortSecond.GetReal(i), field.GetReal(i));
    }
    for (int i = 100; i < f.GetSize(); ++i) ASSERT_EQ(f.GetReal(i), field.GetReal(i));

    // Without a second field nothing happens.
    f = field;
    Act(f);
    EXPECT_EQ(Deviation(f, field), 0.0);
}

// ---- Dispatch and the element step ----

TEST_F(ElementActions, KindsWithoutAnActionLeaveTheField) {
    for (int kind : {4, 8, 12, -1}) {
        SCOPED_TRACE(kind);
        parameters.NLSE_TYPE_OF_PROPAGATION = kind;
        CDataArrayComplex f = field;
        CDataArrayComplex second = field;
        Act(f, &second);
        EXPECT_EQ(Deviation(f, field), 0.0);
        EXPECT_EQ(Deviation(second, field), 0.0);
    }
}

TEST_F(ElementActions, ElementStepCountsOneStepOfTheNominalLength) {
    parameters.SetExpression(3, "2.0");
    parameters.SetExpression(4, "8");
    for (int kind : {kElementSaturableAbsorber, kElementRateEquationGain, kElementPolarization}) {
        SCOPED_TRACE(kind);
        parameters.NLSE_TYPE_OF_PROPAGATION = kind;
        parameters.step_stats.dz = 0.0;
        CDataArrayComplex f = field;
        EXPECT_EQ(ElementStep(parameters, f, nullptr, context), 1.0);
        EXPECT_DOUBLE_EQ(parameters.step_stats.dz, 0.25);
        EXPECT_DOUBLE_EQ(parameters.gamma, parameters.GetGamma(f));
    }
}

}  // namespace
}  // namespace lumivo
