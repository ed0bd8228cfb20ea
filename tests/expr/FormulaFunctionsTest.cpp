/*
 * Checks the functions a formula can call: steps, random numbers, a damped oscillation, a ramp,
 * spectrum sums and statistics over recorded rows. Expected values are worked out in the test and
 * compared with the formula text run through a parser, or with a direct call in the formula
 * namespace. Only the direct call shows a result that is not a number, because the parser turns it
 * into 0. The data come from process-wide state (current table, spectrum, recorded series, sample
 * index), so a test sets that state before it evaluates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CFormulaParser.h"
#include "FormulaFunctions.h"
#include "FormulaTestSupport.h"
#include "MeasuredRows.h"

using namespace lumivo;
using lumivo::test::RecordSeries;

namespace {

// Stands both for a sample that was never recorded and for an index argument that has no value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kM5 = 5;

class FormulaFunctionsTest : public lumivo::test::FormulaStateTest {
protected:
    double Eval(const std::string& text) { return parser.EvaluateExpression(text); }

    CFormulaParser parser;
};

struct Case {
    const char* expression;
    double value;
};

void ExpectCases(CFormulaParser& parser, const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(parser.EvaluateExpression(c.expression), c.value) << c.expression;
}

// ---- Plain functions ---------------------------------------------------------------------------

TEST_F(FormulaFunctionsTest, StepTAndRandom) {
    // The step includes its edge: 0 gives 1, and there is no tolerance below it, so even -1e-300
    // gives 0.
    ExpectCases(parser, {{"StepT(0)", 1.0}, {"StepT(-1e-300)", 0.0}, {"StepT(2)", 1.0}, {"Rand_sd(0)", 0.0}});
    EXPECT_EQ(formula::StepT(kNaN), 0.0);

    // Never folded into a constant: the same compiled expression draws anew.
    parser.SetExpression("Rand()");
    const double first = parser.Evaluate();
    const double second = parser.Evaluate();
    EXPECT_NE(first, second);
    for (double r : {first, second}) {
        EXPECT_GT(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
}

TEST_F(FormulaFunctionsTest, VoigtTIsADampedOscillationOfTheLineCentre) {
    // kappa = c * 1e-13: the centre and widths are wavenumbers (cm^-1) with t in fs.
    constexpr double kKappa = 2.99792458e-5;
    // At t = 0 the sine is exactly 0 whatever the widths are, so an exact comparison holds.
    for (double t : {0.0}) EXPECT_EQ(formula::VoigtT(t, 3.0, 440.0, 50.0, 30.0), 0.0);
    // Quarter period of the undamped oscillation: the full intensity.
    const double quarterPeriod = 1.0 / (4.0 * kKappa * 440.0);
    // With 440 cm^-1 a quarter period is about 18.95 fs. Both widths are 0, so no damping lowers
    // the peak.
    EXPECT_NEAR(formula::VoigtT(quarterPeriod, 2.0, 440.0, 0.0, 0.0), 2.0, 1e-12);
    // A Lorentzian line of full width L decays as exp(-pi kappa L t) (half the width in angular units).
    const double t = 37.0;
    // Dividing by the undamped value cancels intensity and sine and leaves the damping alone. This
    // needs a t where the sine is not 0: 37 fs is about 0.488 of a period, where it is about
    // 0.075. The expected factor is about 0.9007.
    EXPECT_NEAR(formula::VoigtT(t, 1.0, 440.0, 0.0, 30.0) / formula::VoigtT(t, 1.0, 440.0, 0.0, 0.0),
                std::exp(-M_PI * kKappa * 30.0 * t), 1e-12);
    // A Gaussian width enters as exp(-(pi kappa G t)^2 / 4).
    EXPECT_NEAR(formula::VoigtT(t, 1.0, 440.0, 50.0, 0.0) / formula::VoigtT(t, 1.0, 440.0, 0.0, 0.0),
                std::exp(-std::pow(M_PI * kKappa * 50.0 * t, 2) / 4.0), 1e-12);
    EXPECT_DOUBLE_EQ(Eval("VoigtT(37,1,440,50,30)"), formula::VoigtT(37.0, 1.0, 440.0, 50.0, 30.0));
}

TEST_F(FormulaFunctionsTest, RampBlendsOverTheCurrentValue) {
    CMeasuredValueTable table;
    // Has to run before a table is set: without one the function gives 0, not the lower end value
    // 10.
    EXPECT_EQ(Eval("Ramp(\"M5\",0,1,10,20)"), 0.0) << "no table";
    SetFormulaMeasuredValues(&table);
    // The arguments after the id are the two bounds and the two end values. Below the first bound
    // the result stays at 10, above the second at 20, and halfway both weights are equal, which
    // gives 15. Equal bounds leave no interval to blend over and give the first end value on
    // either side. Ids are case-sensitive.
    const struct {
        double m5;
        const char* expression;
        double value;
    } cases[] = {
        {-3.0, "Ramp(\"M5\",0,1,10,20)", 10.0},
        {0.0, "Ramp(\"M5\",0,1,10,20)", 10.0},
        {0.5, "Ramp(\"M5\",0,1,10,20)", 15.0},
        {1.0, "Ramp(\"M5\",0,1,10,20)", 20.0},
        {4.0, "Ramp(\"M5\",0,1,10,20)", 20.0},
        {0.5, "Ramp(\"M5\",1,1,10,20)", 10.0},
        {1.0, "Ramp(\"M5\",1,1,10,20)", 10.0},
        {2.0, "Ramp(\"M5\",1,1,10,20)", 10.0},
        // An id that names no row gives 0, as in every other function.
        {0.5, "Ramp(\"m5\",0,1,10,20)", 0.0},
        {0.5, "Ramp(\"M93\",0,1,10,20)", 0.0},
        {0.5, "Ramp(\"\",0,1,10,20)", 0.0},
    };
    for (const auto& c : cases) {
        // The table is read at each evaluation, so writing the row is enough and the pointer need
        // not be set again.
        table.value[kM5] = c.m5;
        EXPECT_NEAR(Eval(c.expression), c.value, 1e-12) << c.expression << " with M5 = " << c.m5;
    }
    // In between: sin² weights, monotonic.
    table.value[kM5] = 0.25;
    const double quarter = Eval("Ramp(\"M5\",0,1,10,20)");
    const double s1 = std::pow(std::sin(0.25), 2);
    const double s2 = std::pow(std::sin(0.75), 2);
    // The weights are about 0.0612 and 0.4646, so the result is about 11.164, where a straight
    // line would give 12.5.
    EXPECT_NEAR(quarter, 10.0 + 10.0 * s1 / (s1 + s2), 1e-12);
    // "a" names row 93 (P0).
    table.value[93] = 1.0;
    EXPECT_NEAR(Eval("Ramp(\"a\",0,1,10,20)"), 20.0, 1e-12);
}

// ---- Spectral functions ------------------------------------------------------------------------

class SpectralFunctionsTest : public FormulaFunctionsTest {
protected:
    static constexpr int kN = 64;
    static constexpr double kWindow = 10e-12;  // s
    // Lies at about 999.3 nm. The 64 samples are 98.4375 GHz apart and reach from about 989 to
    // 1010 nm, well inside the 900 to 1100 nm that the tests below ask for.
    static constexpr double kCentre = 300e12;  // Hz

    // Each sample has a different square, so a range shifted by one index changes the sum. The
    // rate of 2 sets power apart from energy by an exact factor.
    SpectralFunctionsTest() : spectrum(kN) {
        // |S_i|² = (i + 1)²
        for (int i = 0; i < kN; ++i) spectrum.SetValue(i, i + 1.0, 0.0);
        spectrum.sample_axis.SetTimeWindow(kN, kWindow, kCentre);
        spectrum.sample_axis.SwitchToFrequency();
        spectrum.repetition_rate = 2.0;
    }

    // The parser member already exists here. Creating a parser clears the current spectrum, so the
    // spectrum can only be set afterwards.
    void SetUp() override {
        FormulaFunctionsTest::SetUp();
        SetFormulaSpectrum(&spectrum);
    }

    // The wavelength in nm of sample i: f_i = f0 + (i - n/2) / (n dt).
    static double WavelengthNm(double i) {
        // The window spans n - 1 steps between n samples, while the frequency step divides by n.
        // Mixing up the two would shift the wavelengths against the grid.
        const double dt = kWindow / (kN - 1);
        return 299792458.0 / (kCentre + (i - kN / 2) / (kN * dt)) * 1e9;
    }

    // Both ends are included: SquareSum(2, 5) is 9 + 16 + 25 + 36 = 86.
    static double SquareSum(int from, int to) {
        double sum = 0.0;
        for (int i = from; i <= to; ++i) sum += (i + 1.0) * (i + 1.0);
        return sum;
    }

    CDataArrayComplex spectrum;
};

TEST_F(SpectralFunctionsTest, SumsByIndexClippedToTheSpectrum) {
    // Bounds are cut to whole numbers, put in order and clipped to 0..63. So 5.9 and 5.1 both mean
    // sample 5, which gives 36. In the 1e12 case both bounds end up at sample 0, which leaves a
    // sum of 1.
    ExpectCases(parser, {
                            {"MEnergySpec(2,5)", SquareSum(2, 5)},
                            {"MEnergySpec(5,2)", SquareSum(2, 5)},
                            {"MEnergySpec(5.9,5.1)", SquareSum(5, 5)},
                            {"MEnergySpec(-3,100)", SquareSum(0, kN - 1)},
                            {"MEnergySpec(-3,1e12)", SquareSum(0, 0)},  // beyond 32 bits counts as negative
                            {"MPowerSpec(2,5)", 2.0 * SquareSum(2, 5)},
                        });
    // A bound that is not a number counts as sample 0, so the sum is 1 + 4 + 9 + 16 = 30.
    EXPECT_EQ(formula::MEnergySpec(kNaN, 3), SquareSum(0, 3));
    // The functions read the spectrum through the pointer set in SetUp, so the new rate counts
    // without setting it again.
    spectrum.repetition_rate = 0.0;
    EXPECT_EQ(Eval("MPowerSpec(2,5)"), 0.0);
    EXPECT_EQ(Eval("MPowerSpecWLnm(1,2000)"), 0.0);

    CDataArrayComplex empty;
    // A spectrum with no samples and no spectrum at all are separate cases, and both must give 0.
    SetFormulaSpectrum(&empty);
    EXPECT_EQ(Eval("MEnergySpec(0,10)"), 0.0);
    EXPECT_EQ(Eval("MEnergySpecWLnm(900,1100)"), 0.0);
    // Also keeps the process-wide pointer from outliving the local spectrum.
    SetFormulaSpectrum(nullptr);
    ExpectCases(parser, {{"MEnergySpec(0,10)", 0.0},
                         {"MEnergySpecWLnm(900,1100)", 0.0},
                         {"MPowerSpec(0,10)", 0.0},
                         {"MPowerSpecWLnm(900,1100)", 0.0}});
}

TEST_F(SpectralFunctionsTest, SumsByWavelengthOverTheNearestSamples) {
    // The wavelength decreases with the sample index; either order of the bounds.
    const double from = SquareSum(10, 20);
    EXPECT_DOUBLE_EQ(formula::MEnergySpecWLnm(WavelengthNm(10), WavelengthNm(20)), from);
    EXPECT_DOUBLE_EQ(formula::MEnergySpecWLnm(WavelengthNm(20), WavelengthNm(10)), from);
    // A side effect to know about: the fixture left the axis in frequency mode, and the sum by
    // wavelength switches the shared axis and leaves it so.
    EXPECT_EQ(spectrum.sample_axis.current_option, CDataAxisTimeFrequency::modeWavelength);
    // Nearest sample: a bound a third of a step off still picks the same samples.
    EXPECT_DOUBLE_EQ(formula::MEnergySpecWLnm(WavelengthNm(10.3), WavelengthNm(19.7)), from);
    // A range wider than the grid: every sample, as much as the whole spectrum's energy.
    EXPECT_DOUBLE_EQ(formula::MEnergySpecWLnm(1.0, 1e6), SquareSum(0, kN - 1));
    EXPECT_DOUBLE_EQ(formula::MPowerSpecWLnm(WavelengthNm(10), WavelengthNm(20)), 2.0 * from);
}

// ---- Series functions --------------------------------------------------------------------------

TEST_F(FormulaFunctionsTest, StatisticsOverARecordedSeries) {
    // Mean 5, population variance 4, sample variance 32 / 7.
    RecordSeries(kM5, {2, 4, 4, 4, 5, 5, 7, 9});
    // Moment divides by the sample count and Deviation by one less: the squared deviations add up
    // to 32, so 32 / 8 = 4 against 32 / 7. Ranges count samples from 1 and include both ends, in
    // either order: 1 to 7 gives 7 because the 9 is sample 8.
    ExpectCases(parser, {
                            {"Min(\"M5\")", 2.0},
                            {"Max(\"M5\")", 9.0},
                            {"Mean(\"M5\")", 5.0},
                            {"Sum(\"M5\")", 40.0},
                            {"Moment(\"M5\",2)", 4.0},
                            {"Moment(\"M5\",0)", 1.0},
                            {"Moment(\"M5\",3)", (-27.0 - 1.0 * 3 + 0 + 0 + 8.0 + 64.0) / 8.0},
                            {"Deviation(\"M5\")", std::sqrt(32.0 / 7.0)},
                            {"MinFromTo(\"M5\",2,6)", 4.0},
                            {"MinFromTo(\"M5\",10,1)", 2.0},
                            {"MaxFromTo(\"M5\",1,7)", 7.0},
                            {"MaxFromTo(\"M5\",7,1)", 7.0},
                            {"MaxFromTo(\"M5\",0,0)", 2.0},     // clipped to sample 1
                            {"MaxFromTo(\"M5\",1,1e12)", 2.0},  // beyond 32 bits counts as below 1
                            {"MaxFromTo(\"M5\",5,100)", 9.0},
                        });
    // A bound that is not a number counts as sample 1, so the range holds 2, 4, 4.
    EXPECT_EQ(formula::MaxFromTo("M5", kNaN, 3), 4.0);

    // Inversion and heat load measure one sample less than they record; the sum and ranges do not.
    RecordSeries(kInversion, {1, 2, 9});
    // The 9 is left out of the first four: mean (1 + 2) / 2 = 1.5, second moment 0.25, deviation
    // sqrt(0.5 / 1). The sum 12 and the range maximum 9 include it.
    ExpectCases(parser, {{"Max(\"M47\")", 2.0},
                         {"Mean(\"M47\")", 1.5},
                         {"Moment(\"M47\",2)", 0.25},
                         {"Deviation(\"M47\")", std::sqrt(0.5)},
                         {"Sum(\"M47\")", 12.0},
                         {"MaxFromTo(\"M47\",1,3)", 9.0}});
}

TEST_F(FormulaFunctionsTest, GapsThatWereNeverRecorded) {
    // Comparisons with a gap are false, so the search for an extreme passes over it, while a sum
    // carries it into the result.
    RecordSeries(kM5, {3, kNaN, 1});
    EXPECT_EQ(formula::Min("M5"), 1.0);
    EXPECT_EQ(formula::Max("M5"), 3.0);
    EXPECT_TRUE(std::isnan(formula::Sum("M5")));
    EXPECT_TRUE(std::isnan(formula::Mean("M5")));
    EXPECT_TRUE(std::isnan(formula::Deviation("M5")));
    EXPECT_EQ(Eval("Sum(\"M5\")"), 0.0) << "a result that is not a number evaluates to 0";

    RecordSeries(kM5, {kNaN, 3, 1});
    EXPECT_TRUE(std::isnan(formula::Min("M5"))) << "a first gap is never replaced";
    EXPECT_TRUE(std::isnan(formula::MaxFromTo("M5", 1, 3)));
    EXPECT_EQ(formula::MaxFromTo("M5", 2, 3), 3.0);
    EXPECT_EQ(Eval("Min(\"M5\")"), 0.0);

    // One sample, and none.
    RecordSeries(kM5, {4.5});
    // With one sample the deviation is 0, although count - 1 would make it 0/0.
    ExpectCases(parser, {{"Mean(\"M5\")", 4.5}, {"Moment(\"M5\",2)", 0.0}, {"Deviation(\"M5\")", 0.0}});
    RecordSeries(kM5, {});
    // A result of 0 and one that is not a number look alike here, hence the direct call for
    // Deviation below.
    for (const char* f :
         {"Min(\"M5\")", "Max(\"M5\")", "Mean(\"M5\")", "Sum(\"M5\")", "MinFromTo(\"M5\",1,2)"})
        EXPECT_EQ(Eval(f), 0.0) << f;
    EXPECT_TRUE(std::isnan(formula::Deviation("M5"))) << "0/0 for a row without samples";
}

TEST_F(FormulaFunctionsTest, NamesThatAreNoIdGiveZero) {
    RecordSeries(kM5, {3, 4});
    // Sample 1 has a predecessor, so M5 itself would give a difference of 1 and a ratio of 4/3.
    // The zeros below therefore come from the name.
    CurrentSeriesIndex.store(1);
    // Row 93 is reached as P0, not as M93, and neither a leading zero nor a blank is skipped.
    for (const char* var : {"m5", "M93", "P112", "M05", "", " M5"}) {
        EXPECT_EQ(formula::Min(var), 0.0) << var;
        EXPECT_EQ(formula::Max(var), 0.0) << var;
        EXPECT_EQ(formula::Sum(var), 0.0) << var;
        EXPECT_EQ(formula::Mean(var), 0.0) << var;
        EXPECT_EQ(formula::Moment(var, 2), 0.0) << var;
        EXPECT_EQ(formula::Deviation(var), 0.0) << var;
        EXPECT_EQ(formula::MinFromTo(var, 1, 2), 0.0) << var;
        EXPECT_EQ(formula::ElementDiff(var), 0.0) << var;
        EXPECT_EQ(formula::ElementRatio(var), 0.0) << var;
        EXPECT_EQ(formula::Step(var, 0.0), 1.0) << var << ": compares with 0";
        EXPECT_EQ(formula::Step(var, 0.5), 0.0) << var;
    }
    EXPECT_EQ(formula::Min(nullptr), 0.0);
}

TEST_F(FormulaFunctionsTest, FunctionsAtTheCurrentSample) {
    // The current sample counts from 0, unlike the ranges above. At 3 the value is 9 after 6:
    // difference 3, ratio 1.5. At 1 the ratio is a true 0 / 2, whereas at 2 it would be 6 / 0.
    RecordSeries(kM5, {2, 0, 6, 9, kNaN});
    const struct {
        int k;
        double step3;  // Step("M5",3)
        double diff;
        double ratio;
    } cases[] = {
        {-1, 0.0, 0.0, 0.0},                      // no sample: Step compares with 0
        {0, 0.0, 0.0, 0.0},                       // no predecessor
        {1, 0.0, -2.0, 0.0}, {2, 1.0, 6.0, 0.0},  // division by a zero sample gives 0
        {3, 1.0, 3.0, 1.5},  {5, 0.0, 0.0, 0.0},  // beyond the series
    };
    for (const auto& c : cases) {
        CurrentSeriesIndex.store(c.k);
        EXPECT_EQ(Eval("Step(\"M5\",3)"), c.step3) << "K = " << c.k;
        EXPECT_EQ(Eval("ElementDiff(\"M5\")"), c.diff) << "K = " << c.k;
        EXPECT_EQ(Eval("ElementRatio(\"M5\")"), c.ratio) << "K = " << c.k;
    }
    // Sample 4 exists but is a gap, which differs from having no sample: a missing one compares as
    // 0 and would reach the threshold of -100. The difference passes the gap on, the ratio gives
    // 0.
    CurrentSeriesIndex.store(4);
    EXPECT_TRUE(std::isnan(formula::ElementDiff("M5")));
    EXPECT_EQ(formula::ElementRatio("M5"), 0.0);
    EXPECT_EQ(formula::Step("M5", -100.0), 0.0) << "a gap compares false";
}

}  // namespace
