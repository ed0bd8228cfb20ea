/*
 * Treats the parameter set as a table of rows, each with an expression text and a cached value. A
 * write through the setters stores the text, evaluates it and re-derives the rows coupled to it; a
 * read evaluates again or, on request, takes the cache. The tests follow this path for plain
 * numbers, evaluators, decibel rows and coupled rows, then cover quantities computed from several
 * rows and the transfer into a dispersion model. Direct writes to texts, cache or switches bypass
 * the evaluation, which helps to tell a fresh read from a cached one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CDataArrayComplex.h"
#include "CDispersionModel.h"
#include "CNLSEParameter.h"
#include "FakeEvaluator.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"

namespace lumivo {
namespace {

// A field of n samples with time window T (s) and centre frequency f0 (Hz).
CDataArrayComplex MakeField(int n, double timeWindow, double f0) {
    CDataArrayComplex field(n);
    field.sample_axis.SetTimeWindow(n, timeWindow, f0);
    return field;
}

TEST(ParameterAccess, IndicesOutOfRangeGiveNeutralResults) {
    CNLSEParameter p;
    const CNLSEParameter fresh;
    EXPECT_EQ(p.GetValue(112), 0.0);
    EXPECT_EQ(p.GetValue(-1, true), 0.0);
    EXPECT_EQ(p.GetIntValue(112), 0);
    EXPECT_EQ(p.GetExpression(-1), "unknown value str");
    EXPECT_EQ(p.GetUnit(112), "unknown index");
    EXPECT_EQ(p.GetName(200, "Px%d - "), "unknown name");
    EXPECT_EQ(p.GetValueAddress(112), nullptr);
    EXPECT_EQ(p.GetValueAddress(-3), nullptr);
    p.SetExpression(112, "5");
    p.SetExpression(-1, "5");
    p.SetValue(1000, 5.0);
    // Comparing the whole tables with an untouched set shows that the writes above changed no row
    // at all.
    EXPECT_EQ(p.expression, fresh.expression);
    EXPECT_EQ(p.value, fresh.value);
}

TEST(ParameterAccess, NamesWithAnIndexPrefix) {
    const CNLSEParameter p;
    EXPECT_EQ(p.GetName(5, "Px%d - "), "Px5 - NLSE.n2");
    EXPECT_EQ(p.GetName(5), "NLSE.n2");
    EXPECT_EQ(p.GetName(17, "P%d"), "P17NLSE.n2_sat");
    // The prefix is text, not a printf format: anything but %d and %% stays as it is.
    EXPECT_EQ(p.GetName(0, "%s%% %d%"), "%s% 0%Free_Parameter.a");
}

TEST(ParameterAccess, WithoutParserTheLeadingNumberIsRead) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {{"2/3", 2.0},         {"2500.0 * 1e-6", 2500.0},
                          {"  1.5e3x", 1500.0}, {"-0.25", -0.25},
                          {"abc", 0.0},         {"", 0.0},
                          {"3,5", 3.0},         {".5", 0.5}};
    CNLSEParameter p;
    for (const Case& c : cases) {
        p.SetExpression(0, c.text);
        EXPECT_EQ(p.expression[0], c.text);
        EXPECT_DOUBLE_EQ(p.GetValue(0), c.expected) << c.text;
        EXPECT_DOUBLE_EQ(p.value[0], c.expected) << c.text;
    }
    // The default phase-front radius reads as a plane front.
    EXPECT_EQ(p.GetValue(33), std::numeric_limits<double>::infinity());
}

TEST(ParameterAccess, RowsEvaluateThroughTheAttachedOrTheGivenEvaluator) {
    CNLSEParameter p;
    test::FakeEvaluator attached;
    attached.answers["2/3"] = 2.0 / 3.0;
    // Attaching evaluates nothing; the single request recorded below comes from GetValue, which
    // asks for the default text of row 25.
    p.parser = &attached;

    EXPECT_DOUBLE_EQ(p.GetValue(25), 2.0 / 3.0);
    ASSERT_EQ(attached.asked.size(), 1u);
    EXPECT_EQ(attached.asked[0], "2/3");
    EXPECT_DOUBLE_EQ(p.value[25], 2.0 / 3.0);

    // A given evaluator wins over the attached one.
    test::FakeEvaluator given;
    given.answers["2/3"] = 0.25;
    // This read also replaces the cached 2/3 by 0.25, which is why the cached read below gives
    // 0.25.
    EXPECT_DOUBLE_EQ(p.GetValue(25, false, &given), 0.25);
    EXPECT_EQ(attached.asked.size(), 1u);

    // The cache is read without evaluating.
    attached.asked.clear();
    given.asked.clear();
    EXPECT_DOUBLE_EQ(p.GetValue(25, true, &given), 0.25);
    EXPECT_TRUE(attached.asked.empty());
    EXPECT_TRUE(given.asked.empty());

    // A failed evaluation ("inf" included) gives 0.0 through a parser; the text stays.
    EXPECT_EQ(p.GetValue(33), 0.0);
    EXPECT_EQ(p.expression[33], "inf");

    // Writing a row evaluates it at once.
    attached.answers["a*2"] = 14.0;
    p.SetExpression(3, "a*2");
    EXPECT_DOUBLE_EQ(p.value[3], 14.0);

    // The integer read never goes through the parser.
    attached.asked.clear();
    p.SetExpression(4, "2*50");
    // The write itself asks the evaluator, so the list is cleared again. The false 99 put into the
    // cache then proves that GetIntValue re-reads the text and stores its result; "2*50" gives 2,
    // not 100.
    attached.asked.clear();
    p.value[4] = 99.0;
    EXPECT_EQ(p.GetIntValue(4), 2);
    EXPECT_DOUBLE_EQ(p.value[4], 2.0);
    EXPECT_TRUE(attached.asked.empty());
}

TEST(ParameterAccess, IntValueTruncatesAndSaturates) {
    CNLSEParameter p;
    // The text is set directly, so GetIntValue has to read it itself. Truncation is toward zero:
    // -3.7 gives -3, not -4. Casting 1e30 or NaN straight to int would be undefined behaviour,
    // hence the fixed results below.
    p.expression[4] = "-3.7";
    EXPECT_EQ(p.GetIntValue(4), -3);
    p.expression[4] = "1e30";
    EXPECT_EQ(p.GetIntValue(4), std::numeric_limits<int>::max());
    p.expression[4] = "nan";
    EXPECT_EQ(p.GetIntValue(4), 0);
}

TEST(ParameterAccess, DecibelRowsAreConvertedToPerMetre) {
    struct Case {
        int row;
        bool CNLSEParameter::*dbSwitch;
    };
    const Case cases[] = {{10, &CNLSEParameter::NLSE_LOSS_USE_DB_SCALE},
                          {11, &CNLSEParameter::NLSE_GAIN_USE_DB_SCALE},
                          {39, &CNLSEParameter::NLSE_RE_SIGNAL_LOSS_USE_DB_SCALE},
                          {57, &CNLSEParameter::NLSE_RE_PUMP_FW_LOSS_USE_DB_SCALE},
                          {69, &CNLSEParameter::NLSE_RE_PUMP_BW_LOSS_USE_DB_SCALE}};
    // 3 dB/m is a power factor 10^0.3 per metre: ln(10^0.3) = 0.690775... 1/m.
    const double perMetre = 0.3 * std::log(10.0);
    for (const Case& c : cases) {
        CNLSEParameter p;
        p.SetExpression(c.row, "3");
        EXPECT_DOUBLE_EQ(p.GetValue(c.row), 3.0) << c.row;
        EXPECT_EQ(p.GetUnit(c.row), "1/m");

        // The switch is flipped after the write, so the conversion must happen on reading, for the
        // cached read as well.
        p.*c.dbSwitch = true;
        EXPECT_NEAR(p.GetValue(c.row), perMetre, 1e-15) << c.row;
        EXPECT_NEAR(p.GetValue(c.row, true), perMetre, 1e-15) << c.row;
        // If the cache held the converted number, a cached read would convert twice: 0.6908 would
        // become 0.159.
        EXPECT_DOUBLE_EQ(p.value[c.row], 3.0) << "the cache keeps the number as entered";
        EXPECT_EQ(p.GetUnit(c.row), "dB/m");
    }
    CNLSEParameter p;
    p.NLSE_LOSS_USE_DB_SCALE = true;
    p.SetExpression(10, "3");
    EXPECT_DOUBLE_EQ(p.GetValue(10), 0.6907755278982137);
}

TEST(ParameterAccess, DopingRowsFollowTheLeadingOne) {
    const CCrossSection cs;
    {
        CNLSEParameter p;  // mass concentration leads
        p.SetExpression(41, "1000");
        EXPECT_NEAR(p.value[43], 7.66e24, 0.01e24);
        EXPECT_DOUBLE_EQ(p.value[43], cs.IonDensityFromPpm(1000.0));
        EXPECT_DOUBLE_EQ(p.value[42], cs.MolPercentFromIonDensity(p.value[43]));
        EXPECT_EQ(p.expression[41], "1000");
        // A write to a following row does not last.
        p.SetExpression(43, "1e20");
        EXPECT_DOUBLE_EQ(p.value[43], cs.IonDensityFromPpm(1000.0));
        EXPECT_DOUBLE_EQ(p.GetValue(43), cs.IonDensityFromPpm(1000.0));
    }
    {
        CNLSEParameter p;
        p.NLSE_RE_USE_CONCENTRATION_MASS_PPM = false;
        p.NLSE_RE_USE_CONCENTRATION_ION_DENSITY = true;
        p.SetExpression(41, "100");
        // Row 41 is re-derived from the ion density of row 43 (5000 ppm by the defaults).
        EXPECT_EQ(p.expression[41], "5000");
        EXPECT_NEAR(p.value[41], 5000.0, 1e-3) << "row 43's text keeps six digits";
        p.SetExpression(43, "1e25");
        EXPECT_EQ(p.expression[43], "1e25");
        EXPECT_DOUBLE_EQ(p.value[41], cs.PpmFromIonDensity(1e25));
        EXPECT_DOUBLE_EQ(p.value[42], cs.MolPercentFromIonDensity(1e25));
    }
    {
        CNLSEParameter p;
        p.NLSE_RE_USE_CONCENTRATION_MASS_PPM = false;
        p.NLSE_RE_USE_CONCENTRATION_ION_PERCENT = true;
        p.SetExpression(42, "0.2");
        // The percentage reaches ppm by way of the ion density, so row 41 is compared with the
        // conversion of this intermediate value.
        const double ionDensity = cs.IonDensityFromMolPercent(0.2);
        EXPECT_DOUBLE_EQ(p.value[43], ionDensity);
        EXPECT_DOUBLE_EQ(p.value[41], cs.PpmFromIonDensity(ionDensity));
        // The conversions are inverse to each other, so the round trip lands on the entered value.
        EXPECT_NEAR(p.GetValue(42), 0.2, 1e-12);
    }
}

TEST(ParameterAccess, EnergyPowerAndRepetitionRateStayCoupled) {
    {
        CNLSEParameter p;  // energy leads, f = 1e8, E = 1e-9
        // Power = energy × rate = 1e-9 × 1e8 = 0.1. The 5 is discarded because power follows here.
        p.SetExpression(90, "5");
        EXPECT_EQ(p.expression[90], "0.1");
        EXPECT_EQ(p.expression[89], "1e-09");
        EXPECT_DOUBLE_EQ(p.value[90], 0.1);

        // A new rate changes the power and not the leading energy: 1e-9 × 2e8 = 0.2, and 0.4 once
        // the energy is 2e-9. The typed "2e-9" is not reformatted as "2e-09".
        p.SetExpression(88, "2e8");
        EXPECT_EQ(p.expression[90], "0.2");
        p.SetExpression(89, "2e-9");
        EXPECT_EQ(p.expression[89], "2e-9");
        EXPECT_EQ(p.expression[90], "0.4");
        EXPECT_DOUBLE_EQ(p.GetValue(90), 0.4);
    }
    {
        CNLSEParameter p;
        p.NLSE_RE_USE_ENERGY_AS_MASTER = false;  // power leads
        // Energy = power/rate = 0.5/1e8 = 5e-9, and at half the rate below it doubles to 1e-8.
        p.SetExpression(90, "0.5");
        EXPECT_EQ(p.expression[90], "0.5");
        EXPECT_EQ(p.expression[89], "5e-09");
        EXPECT_DOUBLE_EQ(p.GetValue(89), 5e-9);
        p.SetExpression(88, "5e7");
        EXPECT_EQ(p.expression[89], "1e-08");
    }
    {
        CNLSEParameter p;
        p.NLSE_RE_USE_ENERGY_AS_MASTER = false;
        // At zero rate the energy would be a division by zero. Both rows are set to "0.0" instead,
        // so even the leading 5 is lost.
        p.SetExpression(88, "0");
        p.SetExpression(90, "5");
        EXPECT_EQ(p.expression[89], "0.0");
        EXPECT_EQ(p.expression[90], "0.0");
        EXPECT_EQ(p.value[89], 0.0);
        EXPECT_EQ(p.value[90], 0.0);
    }
    // At zero rate a write to the energy row leaves the power text "0" in both modes, unlike the
    // "0.0" above. The texts are compared as strings, so the two zeros are different results.
    for (bool energyLeads : {true, false}) {
        CNLSEParameter p;
        p.NLSE_RE_USE_ENERGY_AS_MASTER = energyLeads;
        p.SetExpression(88, "0");
        p.SetExpression(89, "1e-9");
        EXPECT_EQ(p.expression[90], "0") << energyLeads;
    }
    {
        CNLSEParameter p;
        // The entered rate is replaced by 6.25e10, whose period is 16 ps, and the power follows as
        // 1e-9 × 6.25e10 = 62.5.
        p.NLSE_FORCE_REPRATE_TO_PBC = true;
        p.SetExpression(88, "1e6");
        EXPECT_EQ(p.expression[88], "6.25e+10");
        EXPECT_EQ(p.expression[90], "62.5");
    }
}

TEST(ParameterAccess, GammaOfTheDefaultFibreAt1060nm) {
    CNLSEParameter p;
    const CDataArrayComplex field = MakeField(64, 1e-12, kSpeedOfLight / 1.06e-6);
    // gamma = n2 2 pi nu0 / (c A) with A = pi/4 (10 µm)².
    const double expected =
        3.2e-20 * 2.0 * kPi * (kSpeedOfLight / 1.06e-6) / (kSpeedOfLight * kPi / 4.0 * 1e-10);
    EXPECT_NEAR(p.GetGamma(field), expected, 1e-12 * expected);
    EXPECT_NEAR(p.GetGamma(field), 2.41509e-3, 1e-8);
    EXPECT_EQ(p.gamma, 0.0) << "the caller stores gamma";

    // A zero diameter makes the area zero; the result is 0 rather than a division by zero.
    p.SetExpression(7, "0");
    EXPECT_EQ(p.GetGamma(field), 0.0);
}

TEST(ParameterAccess, ModeFieldDiameterFollowsTheGaussianBeam) {
    CNLSEParameter p;
    EXPECT_DOUBLE_EQ(p.GetModeFieldDiameter(false), 10.0);
    // The direct write leaves the cached 10 in place. The cached read has to come first, since the
    // evaluating read would store 12.
    p.expression[7] = "12";
    EXPECT_DOUBLE_EQ(p.GetModeFieldDiameter(true), 10.0);
    EXPECT_DOUBLE_EQ(p.GetModeFieldDiameter(false), 12.0);

    // q = z + i zR with zR = pi w0² / lambda: w(z) = w0 sqrt(1 + (z/zR)²).
    const double lambda = 1.064e-6;
    const double w0 = 50e-6;
    const double zR = kPi * w0 * w0 / lambda;
    // From here the diameter is 2w of the beam in µm, and the cached flag does not lead back to
    // row 7. At the waist it is 2 × 50 = 100, and at z = zR it is 100·√2 = 141.4.
    p.NLSE_USE_BPM = true;
    p.beam.wavelength = lambda;
    p.beam.q_real = 0.0;
    p.beam.q_imag = zR;
    EXPECT_NEAR(p.GetModeFieldDiameter(false), 100.0, 1e-9);
    p.beam.q_real = zR;
    EXPECT_NEAR(p.GetModeFieldDiameter(true), 100.0 * std::sqrt(2.0), 1e-9);
}

TEST(ParameterAccess, SaturationEnergyFollowsTheModeFieldDiameter) {
    CNLSEParameter p;
    p.SetExpression(7, "20");
    // pi/4 (20 µm)² x 30 x 1e10 = 94.2477..., four decimals of the mantissa.
    EXPECT_NEAR(p.NLSE_SATURATION_ENERGY, 94.247, 1e-11);
    // Setting this field recalculates nothing; the write to row 7 below does. π/4 (10 µm)² × 1 ×
    // 1e10 = 0.785398 is cut to 0.7853.
    p.NLSE_GAIN_EPS_SAT = 1.0;
    const CDataArrayComplex field = MakeField(64, 1e-12, kSpeedOfLight / 1.55e-6);
    p.SetExpression(7, "10", &field);  // the wavelength does not enter
    EXPECT_NEAR(p.NLSE_SATURATION_ENERGY, 0.7853, 1e-13);
}

TEST(ParameterAccess, DerivedLengthsAndEnergies) {
    CNLSEParameter p;
    // The expected number is 3.1415926 × 0.02. The full π would give 0.0628318531, off by 1e-9 and
    // outside the tolerance.
    EXPECT_NEAR(p.GetSamSaturationEnergy(), 0.062831852, 1e-12);
    EXPECT_DOUBLE_EQ(p.value[110], 10.0);
    EXPECT_DOUBLE_EQ(p.value[109], 80.0);

    const CDataArrayComplex field = MakeField(128, 2e-9, kSpeedOfLight / 1.06e-6);
    EXPECT_DOUBLE_EQ(CNLSEParameter::GetTimeWindowOf(&field), 2e-9);
    EXPECT_EQ(CNLSEParameter::GetTimeWindowOf(nullptr), 0.0);
    // 2e-9 × 299792458/2.11 is about 0.284 m. Without a field the time window is 0, and so is the
    // length.
    EXPECT_DOUBLE_EQ(p.GetLLERoundTripLength(&field, false), 2e-9 * kSpeedOfLight / 2.11);
    EXPECT_EQ(p.GetLLERoundTripLength(nullptr, true), 0.0);
}

TEST(ParameterAccess, SetValueStoresTheShortNumberTextAndWholeNumbersExactly) {
    CNLSEParameter p;
    p.SetValue(3, 1.23456789);
    EXPECT_EQ(p.expression[3], "1.23457");
    // The value is read back from the shortened text, so the digits beyond six are lost.
    EXPECT_DOUBLE_EQ(p.value[3], 1.23457);
    p.SetValue(3, 1e-9);
    EXPECT_EQ(p.expression[3], "1e-09");

    // Whole numbers come back exactly, whatever their number of digits; below 2^53 each is a double.
    struct Case {
        double value;
        const char* text;
    };
    // 9007199254740991 is 2^53 - 1. Negative zero loses its sign, while 1e300 and the fractional
    // 1048576.5 take the short form with six significant digits.
    for (const Case c : {Case{1048576.0, "1048576"}, Case{2097152.0, "2097152"}, Case{16777216.0, "16777216"},
                         Case{2000000.0, "2000000"}, Case{-1234567.0, "-1234567"}, Case{999999.0, "999999"},
                         Case{9007199254740991.0, "9007199254740991"}, Case{-0.0, "0"}, Case{0.0, "0"},
                         Case{1e300, "1e+300"}, Case{1048576.5, "1.04858e+06"}}) {
        p.SetValue(kRowPulseDataPoints, c.value);
        EXPECT_EQ(p.expression[kRowPulseDataPoints], c.text) << c.value;
    }
    // A point count of 2^20 must survive the trip through text: the six-digit form 1.04858e+06
    // would read back as 1048580.
    p.SetValue(kRowPulseDataPoints, 1048576.0);
    EXPECT_EQ(p.GetIntValue(kRowPulseDataPoints), 1048576);
    p.SetValue(3, 3e7);
    EXPECT_EQ(p.GetValue(3), 3e7);
}

TEST(ParameterAccess, DispersionModelOfEachType) {
    CNLSEParameter p;
    p.NLSE_BETA1 = 1.5;
    p.NLSE_BETA4 = 4e-5;
    p.NLSE_BETA14 = 14.0;
    // beta2 and beta3 come from the texts of rows 8 and 9, the other orders from plain members.
    // Row 8 keeps its default, 0.025.
    p.SetExpression(9, "0.003");
    // The limits are given in reversed order; the model must receive the smaller one as
    // lambda_min.
    p.NLSE_DISPERSION_LIMIT_BLUE = 1.2e-6;
    p.NLSE_DISPERSION_LIMIT_RED = 0.9e-6;
    for (int type : {0, 3, 7}) {  // any unknown type is a Taylor model
        p.NLSE_TYPE_OF_DISPERSION = type;
        CDispersionModel model;
        model.type = 1;
        p.GetDispersionModel(model);
        EXPECT_EQ(model.type, CDispersionModel::kTaylor);
        EXPECT_NEAR(model.omega_c, 2.0 * kPi * kSpeedOfLight / 1.06e-6, 1.0);
        EXPECT_EQ(model.beta[0], 0.0);
        EXPECT_EQ(model.beta[1], 1.5);
        EXPECT_DOUBLE_EQ(model.beta[2], 0.025);
        EXPECT_DOUBLE_EQ(model.beta[3], 0.003);
        EXPECT_EQ(model.beta[4], 4e-5);
        EXPECT_EQ(model.beta[14], 14.0);
        EXPECT_DOUBLE_EQ(model.lambda_min, 0.9e-6);
        EXPECT_DOUBLE_EQ(model.lambda_max, 1.2e-6);
    }

    p.NLSE_TYPE_OF_DISPERSION = 2;
    CDispersionModel pcf;
    p.GetDispersionModel(pcf);
    EXPECT_EQ(pcf.type, CDispersionModel::kPhotonicCrystalFiber);
    EXPECT_EQ(pcf.sellmeier_b[0], 0.6961663);
    EXPECT_EQ(pcf.sellmeier_c[2], 97.9340025);
    EXPECT_DOUBLE_EQ(pcf.pitch, 5.0);
    EXPECT_DOUBLE_EQ(pcf.air_hole_diameter, 0.5);

    p.NLSE_TYPE_OF_DISPERSION = 1;
    CDispersionModel glass;
    glass.pitch = -1.0;
    p.GetDispersionModel(glass);
    EXPECT_EQ(glass.type, CDispersionModel::kSellmeier);
    EXPECT_EQ(glass.sellmeier_a, 1.0);
    EXPECT_EQ(glass.pitch, -1.0) << "members of other types keep their values";

    p.NLSE_TYPE_OF_DISPERSION = 4;
    p.NLSE_SELLMEIER_B2_HC_GAS = 2.5e-4;
    p.NLSE_SELLMEIER_C3_HC_GAS = 123.0;
    // Reference temperature and pressure are set slightly off the 273.15 and 101325 expected for
    // the gas itself, so mixing up the two pairs would fail the checks below.
    p.NLSE_SELLMEIER_T0_HC_GAS = 273.0;
    p.NLSE_SELLMEIER_P0_HC_GAS = 1e5;
    CDispersionModel gas;
    p.GetDispersionModel(gas);
    EXPECT_EQ(gas.type, CDispersionModel::kHollowCore);
    EXPECT_EQ(gas.gas_t, 273.15);
    EXPECT_EQ(gas.gas_p, 101325.0);
    EXPECT_EQ(gas.wall_thickness, 100.0);
    EXPECT_EQ(gas.core_radius, 40.0);
    EXPECT_EQ(gas.gas_b[1], 2.5e-4);
    EXPECT_EQ(gas.gas_c[2], 123.0);
    EXPECT_EQ(gas.gas_t0, 273.0);
    EXPECT_EQ(gas.gas_p0, 1e5);
}

}  // namespace
}  // namespace lumivo
