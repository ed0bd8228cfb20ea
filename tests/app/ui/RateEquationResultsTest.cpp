// The results of a rate-equation gain element: powers, heat load, gain figures and chart series.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CChartModel.h"
#include "CNLSEParameter.h"
#include "CRateEquationResults.h"
#include "ParameterRows.h"
#include "RecordingUi.h"

namespace lumivo {
namespace {

// Positions from first to last (m), n samples, inversion 0.5 everywhere.
void SetPositions(CNLSEParameter& set, int n, double first, double last) {
    set.inversion.SetSize(n);
    set.inversion.sample_axis.Set(n, first, last, "position", "m", 0, 2, 1.0, 0.5, 0);
    // An inversion of 0.5 is what the charts later show as 50 percent.
    for (int i = 0; i < n; ++i) set.inversion.SetValue(i, 0.5, 0.0);
}

// A matrix of positions × columns with value(i, k) at row i, column k.
template <class F>
void Fill(CMapBuffer& m, int positions, int columns, F value) {
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on with an
    // unfilled matrix. Some tests fill the same matrix again with another row count, so Allocate
    // must take on the new size.
    ASSERT_TRUE(m.Allocate(positions, columns));
    for (int i = 0; i < positions; ++i)
        for (int k = 0; k < columns; ++k) m.At(i, k) = value(i, k);
}

// Two positions 0 m and 2 m, pump 1 forward from 10 W to 5 W, no signal, L = 1 m.
struct RateEquationDecayingPump : testing::Test {
    // The signal matrices stay unallocated, which Compute has to read as zero signal.
    RateEquationDecayingPump() {
        SetPositions(set, 2, 0.0, 2.0);
        Fill(set.pump_power_forward, 2, 5, [](int i, int k) { return k == 0 ? (i == 0 ? 10.0 : 5.0) : 0.0; });
        Fill(set.pump_power_backward, 2, 5, [](int, int) { return 0.0; });
        // The fibre length differs from the 2 m the positions span, so the results show which one
        // is used: the gain figures divide by this length, the heat load by the distance between
        // positions.
        set.SetExpression(kRowFiberLength, "1");
    }
    CNLSEParameter set;
    CRateEquationResults results;
};

// The gain is 10·log10(last / first) divided by the fibre length for the forward direction.
// Rounding goes towards minus infinity, so -3.0103 becomes -3.011 and not -3.010.
TEST_F(RateEquationDecayingPump, HeatLoadAndGainOfTheForwardPump) {
    ASSERT_TRUE(results.Compute(&set));
    // Heat at a position comes from the step leading to it, and the first position has no such
    // step.
    EXPECT_EQ(results.m_heat.GetReal(0), 0.0);
    // The pump loses 10 - 5 = 5 W over 2 m, hence 2.5 W/m.
    EXPECT_EQ(results.m_heat.GetReal(1), 2.5);
    // 10·log10(0.5) = −3.0103 cut (downwards) to three digits.
    EXPECT_EQ(results.m_forwardPumpFigures.gain, -3.011);
    EXPECT_EQ(results.m_forwardPumpFigures.min, 5.0);
    EXPECT_EQ(results.m_forwardPumpFigures.max, 10.0);
    // Ratios that cannot be formed give 0.
    EXPECT_EQ(results.m_backwardPumpFigures.gain, 0.0);
    EXPECT_EQ(results.m_forwardSignalFigures.gain, 0.0);

    // A length of 0 would make the gain a division by zero; the figure must become 0 and replace
    // the value from the first Compute.
    set.SetExpression(kRowFiberLength, "0");
    ASSERT_TRUE(results.Compute(&set));
    EXPECT_EQ(results.m_forwardPumpFigures.gain, 0.0);
}

// For the backward directions the ratio is turned round, first position over last, because the
// light travels towards the first position. A pump falling from 8 W to 2 W therefore has a
// negative gain, and a signal growing towards position 0 a positive one.
TEST_F(RateEquationDecayingPump, BackwardDirectionsGainTowardsTheFirstPosition) {
    // The backward pump enters at the far end with 8 W and leaves with 2 W.
    Fill(set.pump_power_backward, 2, 5, [](int i, int k) { return k == 0 ? (i == 0 ? 2.0 : 8.0) : 0.0; });
    // Both columns are summed to one signal: 2.0 W at the first position and 0.2 W at the last, a
    // ratio of 10.
    Fill(set.re_result_second, 2, 2, [](int i, int) { return i == 0 ? 1.0 : 0.1; });
    set.SetExpression(kRowFiberLength, "2");
    ASSERT_TRUE(results.Compute(&set));
    EXPECT_EQ(results.m_backwardPumpFigures.gain, -3.011);        // 10·log10(1/4)/2 = −3.0103
    EXPECT_DOUBLE_EQ(results.m_backwardSignalFigures.gain, 5.0);  // 10·log10(10)/2, S- over 2 columns
    EXPECT_EQ(results.m_backwardSignal.GetReal(0), 2.0);
    // Pumps give 5 + 6 W over 2 m, the backward signal takes 1.8 W.
    EXPECT_DOUBLE_EQ(results.m_heat.GetReal(1), (5.0 + 6.0 - 1.8) / 2.0);
}

std::vector<std::string> Names(const CChartModel& chart) {
    std::vector<std::string> names;
    for (int i = 0; i < chart.GetSeriesCount(); ++i) names.push_back(chart.GetSeries(i).name);
    return names;
}

// BuildChart does not change the results, so one Compute can serve several charts with different
// options.
CChartModel Chart(const CRateEquationResults& results, const RateEquationChartOptions& options = {}) {
    CChartModel chart;
    results.BuildChart(options, chart);
    return chart;
}

// Names repeat among the pumps, so series are addressed by index: 0 and 1 are the signals, 2 to 6
// the forward pumps, 7 to 11 the backward pumps, 12 the inversion and 13 UD0. Inserting a series
// shifts these indices.
TEST_F(RateEquationDecayingPump, SeriesInChartOrderWithTheirAxesAndColours) {
    ASSERT_TRUE(results.Compute(&set));
    const CChartModel chart = Chart(results);
    EXPECT_EQ(Names(chart), (std::vector<std::string>{"S+", "S-", "P+", "P+", "P+", "P+", "P+", "P-", "P-",
                                                      "P-", "P-", "P-", "Inv", "UD0"}));
    EXPECT_EQ(chart.GetSeries(2).lineColour, 0x0000FFu);
    EXPECT_EQ(chart.GetSeries(2).markerFill, 0x0000FFu);
    EXPECT_EQ(chart.GetSeries(1).lineColour, 0xC40000u);
    EXPECT_EQ(chart.GetSeries(2).y, (std::vector<double>{10.0, 5.0}));
    EXPECT_EQ(chart.GetSeries(12).y, (std::vector<double>{50.0, 50.0}));  // percent
    EXPECT_TRUE(chart.GetSeries(12).onRightAxis);
    EXPECT_FALSE(chart.GetSeries(0).onRightAxis);
    // UD0 keeps its place in the list even when it has no points.
    EXPECT_TRUE(chart.GetSeries(13).x.empty());
    EXPECT_EQ(chart.Axis(ChartAxisId::kLeftY).title, "power (W)");
    EXPECT_EQ(chart.Axis(ChartAxisId::kRightY).title, "inversion (%)");
    EXPECT_EQ(chart.Axis(ChartAxisId::kX).title, "position (m)");
    EXPECT_FALSE(chart.Axis(ChartAxisId::kX).automatic);
    EXPECT_EQ(chart.Axis(ChartAxisId::kX).fixedRange, (ChartRange{0.0, 2.0}));
    EXPECT_EQ(chart.GetMaxZoomFactor(), 200.0);
    EXPECT_EQ(chart.GetLegendPlace(), ChartLegendPlace::kNone);
}

TEST_F(RateEquationDecayingPump, TheHeatLoadStartsAtTheSecondPosition) {
    ASSERT_TRUE(results.Compute(&set));
    RateEquationChartOptions options;
    // Turning the inversion off puts the heat load in its place on the right axis.
    options.inversion = false;
    options.forwardPumps = options.forwardSignal = options.backwardPumps = options.backwardSignal = false;
    const CChartModel chart = Chart(results, options);
    EXPECT_EQ(Names(chart), (std::vector<std::string>{"Heat", "UD0"}));
    EXPECT_EQ(chart.Axis(ChartAxisId::kRightY).title, "heat load (W/m)");
    // The first position is left out because its heat is a fixed 0, not a computed load.
    EXPECT_EQ(chart.GetSeries(0).x, std::vector<double>{2.0});
    EXPECT_EQ(chart.GetSeries(0).y, std::vector<double>{2.5});
}

TEST_F(RateEquationDecayingPump, ChartOptionsApplyToEverySeries) {
    ASSERT_TRUE(results.Compute(&set));
    RateEquationChartOptions options;
    options.legend = options.overlay = options.markers = options.labels = true;
    const CChartModel chart = Chart(results, options);
    EXPECT_EQ(chart.GetLegendPlace(), ChartLegendPlace::kRight);
    EXPECT_TRUE(chart.IsLegendOverlay());
    for (int i = 0; i < chart.GetSeriesCount(); ++i) {
        EXPECT_TRUE(chart.GetSeries(i).showMarkers);
        EXPECT_TRUE(chart.GetSeries(i).showDataLabels);
    }
}

TEST(RateEquationResults, PositionRangeAndLargestZoom) {
    struct Case {
        int n;
        double first, last;
        double xMin, xMax, maxZoom;
    };
    // The largest zoom is 100 times the width of the x range, held between 1 and 100000: 0.004 m
    // gives 0.4 and is raised to 1, 5 m gives 500, 4000 m gives 400000 and is cut. If all
    // positions coincide, the range runs over the sample indices instead, so four samples give
    // 0..3 and a zoom of 300. A single sample leaves 0..0 and the lower limit of 1.
    for (const Case& c : {Case{3, 0.0, 0.004, 0.0, 0.004, 1.0}, Case{11, 1.0, 6.0, 1.0, 6.0, 500.0},
                          Case{5, 0.0, 4000.0, 0.0, 4000.0, 100000.0}, Case{4, 2.0, 2.0, 0.0, 3.0, 300.0},
                          Case{1, 0.0, 0.0, 0.0, 0.0, 1.0}}) {
        CNLSEParameter set;
        SetPositions(set, c.n, c.first, c.last);
        // The backward pump matrix alone is enough for Compute to succeed; the forward pump and
        // both signals may be missing.
        Fill(set.pump_power_backward, c.n, 5, [](int, int) { return 1.0; });
        CRateEquationResults results;
        ASSERT_TRUE(results.Compute(&set));
        const CChartModel chart = Chart(results);
        EXPECT_DOUBLE_EQ(chart.Axis(ChartAxisId::kX).fixedRange.min, c.xMin) << c.n;
        EXPECT_DOUBLE_EQ(chart.Axis(ChartAxisId::kX).fixedRange.max, c.xMax) << c.n;
        EXPECT_DOUBLE_EQ(chart.GetMaxZoomFactor(), c.maxZoom) << c.n;
    }
}

// A failed Compute empties the chart but leaves the figures of the last successful run in place.
TEST(RateEquationResults, NothingToShowKeepsTheFigures) {
    CNLSEParameter set;
    SetPositions(set, 3, 0.0, 1.0);
    Fill(set.pump_power_forward, 3, 5, [](int i, int) { return 4.0 - i; });
    Fill(set.pump_power_backward, 3, 5, [](int, int) { return 1.0; });
    CRateEquationResults results;
    ASSERT_TRUE(results.Compute(&set));
    const RateEquationFigures kept = results.m_forwardPumpFigures;
    // Guards the comparisons at the end: if the kept figure were 0, they could not tell kept
    // figures from cleared ones.
    EXPECT_NE(kept.max, 0.0);

    EXPECT_FALSE(results.Compute(nullptr));
    // Two rows against three positions: the backward pump matrix must match the number of
    // positions, otherwise Compute refuses the whole set.
    Fill(set.pump_power_backward, 2, 5, [](int, int) { return 1.0; });  // a row short
    EXPECT_FALSE(results.Compute(&set));
    set.pump_power_backward.Free();
    EXPECT_FALSE(results.Compute(&set));
    CNLSEParameter empty;
    EXPECT_FALSE(results.Compute(&empty));
    // Not even the empty UD0 series remains after a failure.
    EXPECT_EQ(Chart(results).GetSeriesCount(), 0);
    EXPECT_EQ(results.m_forwardPumpFigures.max, kept.max);
    EXPECT_EQ(results.m_forwardPumpFigures.gain, kept.gain);
}

// Matrices from a file need not fit one another: each is read within its own sizes (ASan checks).
TEST(RateEquationResults, MismatchedMatricesAreReadWithinTheirBounds) {
    CNLSEParameter set;
    SetPositions(set, 4, 0.0, 3.0);
    Fill(set.re_result_first, 4, 6, [](int, int) { return 1.0; });
    Fill(set.re_result_second, 4, 2, [](int, int) { return 0.5; });     // narrower than S+
    Fill(set.pump_power_forward, 4, 3, [](int, int) { return 2.0; });   // three pumps only
    Fill(set.pump_power_backward, 4, 9, [](int, int) { return 3.0; });  // more columns than pumps
    CRateEquationResults results;
    ASSERT_TRUE(results.Compute(&set));
    // Six columns of 1.0 add up to 6.0, while the narrower backward matrix gives 2 * 0.5 = 1.0
    // from its own column count.
    EXPECT_EQ(results.m_forwardSignal.GetReal(3), 6.0);
    EXPECT_EQ(results.m_backwardSignal.GetReal(3), 1.0);
    EXPECT_EQ(results.m_forwardPumps[2].GetReal(3), 2.0);
    // A pump without a column in the matrix reads as 0 W.
    EXPECT_EQ(results.m_forwardPumps[3].GetReal(3), 0.0);
    EXPECT_EQ(results.m_backwardPumps[4].GetReal(0), 3.0);

    // A signal matrix with another number of positions reads as no signal.
    Fill(set.re_result_first, 7, 6, [](int, int) { return 1.0; });
    // Unlike a backward pump matrix with the wrong number of rows, a signal matrix that does not
    // fit does not make Compute fail.
    ASSERT_TRUE(results.Compute(&set));
    EXPECT_EQ(results.m_forwardSignal.max_real, 0.0);

    // One position: no step to the next one, and no heat.
    CNLSEParameter single;
    SetPositions(single, 1, 0.0, 0.0);
    Fill(single.re_result_second, 1, 1, [](int, int) { return 0.5; });
    Fill(single.pump_power_forward, 1, 3, [](int, int) { return 2.0; });
    Fill(single.pump_power_backward, 1, 5, [](int, int) { return 3.0; });
    ASSERT_TRUE(results.Compute(&single));
    EXPECT_EQ(results.m_heat.GetReal(0), 0.0);
    EXPECT_EQ(results.GetPosition(0), 0.0);
    EXPECT_EQ(Chart(results).GetSeries(0).x, std::vector<double>{0.0});
}

TEST(RateEquationResults, ACurveCopiedWithTheCommaChoice) {
    // The recorder is not passed to CopyAsText, so it has to exist before the first copy for the
    // clipboard text and message to land in it.
    test::CRecordingUi ui;
    CDataArrayComplex signal(2);
    signal.sample_axis.Set(2, 0.5, 1.5, "position", "m", 0, 2, 1.0, 0.5, 0);
    // The imaginary part of 7.0 must not turn up in the copied text, which holds only x and the
    // real part.
    signal.SetValue(0, 1.25, 7.0);
    signal.SetValue(1, 0.125, 7.0);
    CRateEquationResults::CopyAsText(signal, false);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    EXPECT_EQ(ui.clipboard[0], "0,5\t1,25\r\n1,5\t0,125\r\n");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "2 column(s) copied to clipboard containing [x,real].");
    // The flag selects the decimal point; false gives the comma. Columns are split by tabs, so the
    // comma stays unambiguous.
    CRateEquationResults::CopyAsText(signal, true);
    EXPECT_EQ(ui.clipboard[1], "0.5\t1.25\r\n1.5\t0.125\r\n");
}

}  // namespace
}  // namespace lumivo
