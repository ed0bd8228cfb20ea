/*
 * Pins the state a CNLSEParameter has after construction and after InitParameterTable runs again
 * on a changed set. A parameter row is spread over the parallel arrays expression, value, name,
 * key and unit, so the tests address rows by bare index, and inserting or moving a row shifts the
 * indices used here. The text in expression is the setting itself, while value is a cache filled
 * when the row is evaluated. The last two tests change a set before rebuilding it, which separates
 * what the builder resets from what it keeps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CNLSEParameter.h"
#include "FakeEvaluator.h"

namespace lumivo {
namespace {

constexpr int kRows = CNLSEParameter::kParameterCount;

TEST(ParameterTable, NewSetHoldsTheDefaults) {
    const CNLSEParameter p;
    EXPECT_EQ(p.NLSE_TYPE_OF_PROPAGATION, 0);
    EXPECT_TRUE(p.NLSE_SPM);
    EXPECT_TRUE(p.NLSE_DISPERSION);
    EXPECT_TRUE(p.NLSE_LIVE);
    EXPECT_EQ(p.NLSE_NUMBER_OF_FRAMES_TO_WRITE, 100);
    EXPECT_EQ(p.NLSE_FORCE_RETARDED_TIME_FRAME, 1);
    EXPECT_DOUBLE_EQ(p.NLSE_SELLMEIER_C3, 97.9340025);
    EXPECT_DOUBLE_EQ(p.NLSE_FIBER_TEMPERATURE, 300.0);
    EXPECT_DOUBLE_EQ(p.NLSE_PULSE_CREATE_TIME_INTERVALL, 8.0);
    EXPECT_EQ(p.NLSE_HR, "StepT(t)*((12.2^2+32.0^2)/12.2/32.0^2*exp(-t/32.0)*sin(t/12.2))");
    EXPECT_EQ(p.NLSE_MANIPULATION_NEW_REP_RATE, "0");
    EXPECT_EQ(p.NLSE_COMPLEX_MUL_TEMP_RE, "1");
    EXPECT_TRUE(p.NLSE_NOLM_OUTPUT_IN_SECOND_PORT);
    EXPECT_FALSE(p.NLSE_NOLM_OUTPUT_IN_INPUT_PORT);
    EXPECT_TRUE(p.NLSE_RE_USE_CONCENTRATION_MASS_PPM);
    EXPECT_TRUE(p.NLSE_RE_USE_ENERGY_AS_MASTER);

    // Settings without a default of their own start from a defined value.
    EXPECT_FALSE(p.NLSE_FORCE_REPRATE_TO_PBC);
    EXPECT_FALSE(p.NLSE_GAIN_USE_DB_SCALE);
    EXPECT_FALSE(p.NLSE_CREATE_PULSE);
    EXPECT_EQ(p.NLSE_OMEGA_0, 0.0);
    EXPECT_EQ(p.NLSE_SELLMEIER_B1_HC_GAS, 0.0);
    EXPECT_EQ(p.NLSE_CUSTOM_FILTER_FILENAME, "");
    EXPECT_EQ(p.gamma, 0.0);

    EXPECT_DOUBLE_EQ(p.beam.wavelength, 1.064e-6);
    EXPECT_DOUBLE_EQ(p.beam.radius, 0.0025);
    EXPECT_EQ(p.beam.q_real, 0.0);
    EXPECT_EQ(p.beam.q_imag, 0.0);
    EXPECT_EQ(p.parser, nullptr);
    // The slots own nested parameter sets, and a new set starts with none of them filled.
    for (const auto& slot : p.nolm_element) EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(p.gain_spectrum.HasData());
    EXPECT_FALSE(p.operator_d_second.HasData());
    EXPECT_TRUE(p.pump_power_forward.IsEmpty());
    EXPECT_EQ(p.step_stats.dz, 0.0);
    EXPECT_EQ(p.step_stats.dz_ok, 0);
}

TEST(ParameterTable, SaturationEnergyComesFromTheDefaultModeFieldDiameter) {
    // pi/4 (10 µm)² x 30 x 1e10 = 23.5619..., cut to four decimals of the mantissa.
    const CNLSEParameter p;
    // The mantissa 2.35619... is cut to 2.3561, not rounded to 2.3562, so the result is 23.561.
    // The tolerance of 1e-12 is far below the gap of 0.001 between the two and tells them apart.
    EXPECT_NEAR(p.NLSE_SATURATION_ENERGY, 23.561, 1e-12);
}

TEST(ParameterTable, NamesKeysAndUnitsAreStoredExactly) {
    const CNLSEParameter p;
    // Blanks of display names become underscores; typos are part of the stored names.
    EXPECT_EQ(p.name[0], "Free_Parameter.a");
    EXPECT_EQ(p.name[3], "NLSE.propagation_length");
    EXPECT_EQ(p.name[58], "RE.core_diamter_pump_backward");
    EXPECT_EQ(p.name[68], "RE.pump_wavelength_backward");
    EXPECT_EQ(p.name[111], "SAM.tau");
    EXPECT_EQ(p.key[0], "FREE_A");
    EXPECT_EQ(p.key[8], "NLSE_BETA2");
    EXPECT_EQ(p.key[39], "RE_SIGNAL_LOSS");
    EXPECT_EQ(p.key[85], "NLSE_PULSE_CREATE_NO_OF_DATAPOINTS");
    EXPECT_EQ(p.key[111], "SAM_TAU1");
    EXPECT_EQ(p.unit[42], "mol %");  // units keep their blanks
    // Compared byte for byte, so the micro sign must be U+00B5; the similar Greek letter mu would
    // fail. Row 40 is stored with a plain "um" and must stay that way.
    EXPECT_EQ(p.unit[7], "\u00b5m");
    EXPECT_EQ(p.unit[8], "ps\u00b2/m");
    EXPECT_EQ(p.unit[43], "1/m\u00b3");
    EXPECT_EQ(p.unit[109], "\u00b5J/cm\u00b2");
    EXPECT_EQ(p.unit[40], "um");
    EXPECT_EQ(p.unit[44], "ps");
    EXPECT_EQ(p.unit[111], "ps");  // the absorber reads its recovery time in ps
    EXPECT_EQ(p.unit[0], "");

    // A duplicate key collapses in the set, so the final size drops below kRows when two rows
    // share one.
    std::set<std::string> keys;
    for (int i = 0; i < kRows; ++i) {
        EXPECT_FALSE(p.key[i].empty()) << i;
        EXPECT_FALSE(p.name[i].empty()) << i;
        EXPECT_EQ(p.name[i].find(' '), std::string::npos) << i;
        keys.insert(p.key[i]);
    }
    EXPECT_EQ(keys.size(), static_cast<size_t>(kRows)) << "the file readers match rows by key";
}

// Expressions are compared as text, so "1.0" and "1" would count as different even though they
// evaluate alike.
TEST(ParameterTable, DefaultExpressionsAndDerivedRows) {
    const CNLSEParameter p;
    EXPECT_EQ(p.expression[3], "1.0");
    EXPECT_EQ(p.expression[25], "2/3");
    EXPECT_EQ(p.expression[32], "2500.0 * 1e-6");
    EXPECT_EQ(p.expression[33], "inf");
    EXPECT_EQ(p.expression[39], "0");
    EXPECT_EQ(p.expression[40], "20.0");
    EXPECT_EQ(p.expression[41], "5000");
    EXPECT_EQ(p.expression[44], "100");
    EXPECT_EQ(p.expression[45], "100");
    EXPECT_EQ(p.expression[88], "100000000.0");
    EXPECT_EQ(p.expression[89], "1e-9");
    EXPECT_EQ(p.expression[111], "0.2");
    // Derived from 5000 ppm with the default host and dopant data, not the texts written first.
    EXPECT_EQ(p.expression[42], "0.0871055");
    // The text carries six significant digits: a density of about 3.8282196e25 is written as
    // 3.82822e+25.
    EXPECT_EQ(p.expression[43], "3.82822e+25");
    // Rate times energy; no step writes this text directly.
    EXPECT_EQ(p.expression[90], "0.1");
}

// Separates rows whose value is filled during construction from rows still waiting for their first
// GetValue. The set is not const here because that first read changes the cache.
TEST(ParameterTable, OnlyTheEvaluatedRowsHoldCachedValues) {
    CNLSEParameter p;
    const std::pair<int, double> evaluated[] = {
        {5, 3.2e-20}, {6, 0.0},  {7, 10.0},  {18, 2.11},   {19, 0.1},   {20, 0.0},
        {21, 1.0},    {39, 0.0}, {40, 20.0}, {41, 5000.0}, {44, 100.0}, {45, 100.0},
        {86, 1060.0}, {87, 0.1}, {88, 1e8},  {89, 1e-9},   {90, 0.1},   {93, 1060.0}};
    for (const auto& [row, expected] : evaluated) EXPECT_DOUBLE_EQ(p.value[row], expected) << row;
    EXPECT_NEAR(p.value[42], 0.0871055, 1e-7);
    EXPECT_NEAR(p.value[43], 3.82822e25, 1e20);

    // Row 3 already has the expression "1.0", yet its cache is still 0. This check must come
    // before GetValue(3), which evaluates the text and stores 1.0 in value[3].
    EXPECT_EQ(p.value[3], 0.0);
    EXPECT_EQ(p.value[111], 0.0);
    EXPECT_DOUBLE_EQ(p.GetValue(3), 1.0);
    EXPECT_DOUBLE_EQ(p.value[3], 1.0);
}

TEST(ParameterTable, ForcedRepetitionRateFollowsThePulseWindow) {
    CNLSEParameter p;
    p.NLSE_FORCE_REPRATE_TO_PBC = true;  // not reset by the table builder
    p.InitParameterTable();
    EXPECT_TRUE(p.NLSE_FORCE_REPRATE_TO_PBC);
    // The rate is 1 / 16e-12 = 6.25e10, replacing the default 1e8. Row 90 follows it: 6.25e10 x
    // 1e-9 = 62.5.
    EXPECT_EQ(p.expression[88], "6.25e+10");
    EXPECT_EQ(p.expression[90], "62.5");
    EXPECT_DOUBLE_EQ(p.value[88], 6.25e10);
}

TEST(ParameterTable, RebuildingRestoresDefaultsAndKeepsTheOtherSettings) {
    CNLSEParameter p;
    test::FakeEvaluator evaluator;
    // The set holds a plain pointer to this local object. The evaluator is declared after p and so
    // is destroyed before it; the rebuild has cleared the pointer by then.
    p.parser = &evaluator;
    p.SetExpression(3, "7");
    p.SetExpression(41, "100");
    p.NLSE_SPM = false;
    p.NLSE_TYPE_OF_PROPAGATION = 7;
    p.NLSE_NOLM_FILE_03 = "loop.ppfx";
    p.NLSE_NOLM_PV_THROUGH_E2 = true;
    p.NLSE_HR = "0";
    p.NLSE_GAIN_EPS_SAT = 60.0;
    // Settings the builder leaves alone.
    p.NLSE_GAIN_USE_DB_SCALE = true;
    p.NLSE_CUSTOM_FILTER_FILENAME = "filter.txt";
    p.NLSE_SELLMEIER_B1_HC_GAS = 0.5;
    // The doping rows depend on this density, so the rebuild must use the changed value and not a
    // fresh CCrossSection.
    p.cross_section.host_density = 4400.0;

    p.InitParameterTable();

    EXPECT_EQ(p.parser, nullptr);
    EXPECT_EQ(p.expression[3], "1.0");
    EXPECT_EQ(p.expression[41], "5000");
    EXPECT_TRUE(p.NLSE_SPM);
    EXPECT_EQ(p.NLSE_TYPE_OF_PROPAGATION, 0);
    EXPECT_EQ(p.NLSE_NOLM_FILE_03, "");
    EXPECT_FALSE(p.NLSE_NOLM_PV_THROUGH_E2);
    EXPECT_EQ(p.NLSE_HR.substr(0, 6), "StepT(");
    EXPECT_NEAR(p.NLSE_SATURATION_ENERGY, 23.561, 1e-12);

    EXPECT_TRUE(p.NLSE_GAIN_USE_DB_SCALE);
    EXPECT_EQ(p.NLSE_CUSTOM_FILTER_FILENAME, "filter.txt");
    EXPECT_EQ(p.NLSE_SELLMEIER_B1_HC_GAS, 0.5);
    // The doping rows are derived with the cross-section data the set holds.
    EXPECT_DOUBLE_EQ(p.value[43], p.cross_section.IonDensityFromPpm(5000.0));
    // A second check against default cross-section data: with the host density set to 4400, the
    // result has to be twice the default one. Deriving the row from defaults would miss by that
    // factor of 2.
    EXPECT_DOUBLE_EQ(p.value[43], 2.0 * CCrossSection().IonDensityFromPpm(5000.0));
}

}  // namespace
}  // namespace lumivo
