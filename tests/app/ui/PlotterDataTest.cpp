// The plotter's data path without a window: sample windows, evaluation through bound variables
// against a per-sample re-parse, non-finite values, ranges written back, the copy text (also under a
// decimal-comma locale), the chart model it builds, the presets and the opening fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CFormulaParser.h"
#include "CMeasuredValueTable.h"
#include "CPlotterData.h"
#include "CValueSeries.h"
#include "IoTestSupport.h"
#include "NumberText.h"

namespace lumivo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// 205 series of n samples: row r holds r + i / 10 at sample i.
std::vector<CValueSeries> MakeSeries(int n) {
    std::vector<CValueSeries> series(kMeasuredValueRowCount);
    for (int row = 0; row < kMeasuredValueRowCount; ++row) {
        series[row].ResetToSize(n);
        for (int i = 0; i < n; ++i) series[row].Store(i, row + i / 10.0);
    }
    return series;
}

// Gives settings in which only set k is shown. The window is stored as given, neither ordered nor
// clamped; a test whose window may be reversed or lie outside the samples has to call OrderWindows
// before Evaluate.
CPlotterSettings ShowSet(int k, const std::string& y, int from, int to) {
    CPlotterSettings settings;
    settings.data[k].bShowData = true;
    settings.data[k].y_str_to_parse = y;
    settings.data[k].data_from = from;
    settings.data[k].data_to = to;
    return settings;
}

// The copy text when no set has points: each set keeps its header, numbered from 1, with an empty
// line before it.
const std::string kSevenHeaders = "\ndata 1\n\ndata 2\n\ndata 3\n\ndata 4\n\ndata 5\n\ndata 6\n\ndata 7\n";

// The drawing as the plotter first did it: every expression set and parsed anew for every sample,
// the sample bound through DefineSeriesVariables.
PlotterSetPoints ReparsedPoints(const CPlotterSettings& settings, int k, std::vector<CValueSeries>& series) {
    // The slow but simple reference for Evaluate. The variables are defined anew for each sample
    // and both expressions parsed again, so no binding can carry over from one sample to the next.
    // The window includes data_to.
    PlotterSetPoints points;
    CFormulaParser parser;
    const CPlotterDataSet& set = settings.data[k];
    for (int i = set.data_from; i <= set.data_to; ++i) {
        parser.DefineSeriesVariables(i, series.data(), nullptr);
        points.y.push_back(parser.EvaluateExpression(set.y_str_to_parse));
        points.x.push_back(parser.EvaluateExpression(settings.str_x));
    }
    return points;
}

TEST(PlotterDataTest, FewerThanTwoSamplesOrAWindowOfOneGiveAnEmptyChartAndTheSevenHeaders) {
    // The window of set 0 becomes 0 to -1, 0 to 0 and 0 to 4 in turn. Sample 2 of set 1 does not
    // exist for the first two sizes, so the windows must be put in order before anything is
    // evaluated.
    for (const int n : {0, 1, 5}) {
        SCOPED_TRACE(testing::Message() << "n " << n);
        std::vector<CValueSeries> series = MakeSeries(n);
        CPlotterSettings settings = ShowSet(0, "M4", 0, n - 1);
        settings.data[1] = settings.data[0];
        settings.data[1].data_from = settings.data[1].data_to = 2;  // one sample only
        CPlotterData::OrderWindows(settings, n);
        CPlotterData data;
        data.Evaluate(settings, series.data());
        CChartModel chart;
        // A leftover series is put in first, so a count of 0 proves that FillChart empties the
        // chart and does not merely add nothing.
        chart.AddSeries(ChartSeries{});
        data.FillChart(settings, chart, kChartWhite);
        if (n < 2) {
            EXPECT_EQ(chart.GetSeriesCount(), 0);
            EXPECT_EQ(data.CopyText(), kSevenHeaders);
        } else {
            EXPECT_EQ(chart.GetSeriesCount(), 1) << "only the set with a window of five samples";
            // The set is switched on in the settings, but a single sample is too few to draw, so
            // its result counts as not shown.
            EXPECT_FALSE(data.Set(1).shown);
        }
    }
}

TEST(PlotterDataTest, WindowsAreOrderedAndClampedBeforeDrawing) {
    // The rows cover a reversed window, an end past the last sample, a negative start and a single
    // sample, which OrderWindows leaves as a valid window of one.
    const struct {
        int from, to, n, orderedFrom, orderedTo;
    } cases[] = {{12, 5, 300, 5, 12}, {0, 10000, 300, 0, 299}, {-4, 3, 300, 0, 3}, {0, 0, 1, 0, 0}};
    for (const auto& c : cases) {
        CPlotterSettings settings = ShowSet(3, "M4", c.from, c.to);
        CPlotterData::OrderWindows(settings, c.n);
        EXPECT_EQ(settings.data[3].data_from, c.orderedFrom);
        EXPECT_EQ(settings.data[3].data_to, c.orderedTo);
    }
    std::vector<CValueSeries> series = MakeSeries(300);
    CPlotterSettings settings = ShowSet(0, "M4", 12, 5);
    CPlotterData::OrderWindows(settings, 300);
    CPlotterData data;
    data.Evaluate(settings, series.data());
    // The window 5 to 12 includes both ends, which makes 8 points. The first y is M4 at sample 5,
    // and the last x is M1 at sample 12.
    ASSERT_EQ(data.Set(0).y.size(), 8u);
    EXPECT_DOUBLE_EQ(data.Set(0).y.front(), 4 + 0.5);
    EXPECT_DOUBLE_EQ(data.Set(0).x.back(), 1 + 1.2) << "x is M1 by default";
}

TEST(PlotterDataTest, BoundVariablesGiveThePointsAndTextOfAPerSampleReparse) {
    std::vector<CValueSeries> series = MakeSeries(12);
    // Rows 7, 8 and 9 get one special case each: a NaN, an infinity and a series that ends early.
    // The expressions for sets 1, 2 and 3 each use one of these rows.
    series[7].Store(3, std::nan(""));
    series[8].Store(4, kInf);
    series[9].ResetToSize(6);  // shorter than the others: unbound from sample 6 on
    for (int i = 0; i < 6; ++i) series[9].Store(i, -i);
    CPlotterSettings settings;
    settings.str_x = "M1 * 2 + P3";
    // Valid expressions stand beside unknown names, an unfinished sum and an empty text. What each
    // one yields does not matter here, only that both ways of evaluating agree on it.
    const char* expressions[kPlotterDataSetCount] = {
        "M4 * M4 - sqrt(abs(P111))", "M7 + 1", "1 / (M8 - 8)", "M9 + M4", "M05 + M4_0 + nothing", "M4 +", "",
    };
    for (int k = 0; k < kPlotterDataSetCount; ++k) {
        // The windows differ from set to set: set 1 covers samples 1 to 10, set 2 covers 2 to 11
        // and set 3 covers 0 to 10. An evaluation that used one common window would fail.
        settings.data[k].bShowData = true;
        settings.data[k].y_str_to_parse = expressions[k];
        settings.data[k].data_from = k % 3;
        settings.data[k].data_to = 11 - k % 2;
        settings.data[k].bIsLeft = k % 2 == 0;
    }
    CPlotterData data;
    data.Evaluate(settings, series.data());

    std::string reference;
    for (int k = 0; k < kPlotterDataSetCount; ++k) {
        SCOPED_TRACE(expressions[k]);
        const PlotterSetPoints expected = ReparsedPoints(settings, k, series);
        // Exact equality is meant, as both ways should do the same arithmetic. A NaN left in
        // either list would fail too, because NaN does not equal itself.
        EXPECT_EQ(data.Set(k).x, expected.x);
        EXPECT_EQ(data.Set(k).y, expected.y);
        // The expected text is built from the reference points with %g, so the comparison below
        // checks the format and the values together.
        reference += FormatC("\ndata %d\n", k + 1);
        for (size_t i = 0; i < expected.x.size(); ++i)
            reference += FormatC("%g\t%g\n", expected.x[i], expected.y[i]);
    }
    EXPECT_EQ(data.CopyText(), reference);
    // Spot checks of the rules the reference follows: NaN, infinity and an unbound row give 0.
    EXPECT_EQ(data.Set(1).y[3 - 1], 0.0);
    // Indices count from the start of the window: set 2 begins at sample 2, so sample 4 is at
    // index 2.
    EXPECT_EQ(data.Set(2).y[4 - 2], 0.0);
    // The last sample is 10, beyond the six values of row 9. The whole sum becomes 0, not the 5
    // that M4 alone would give.
    EXPECT_EQ(data.Set(3).y.back(), 0.0);
    EXPECT_DOUBLE_EQ(data.Set(3).y[1], -1.0 + 4.1);
}

TEST(PlotterDataTest, AnInfiniteValuePlotsZeroAndCountsAsZeroInTheRange) {
    std::vector<CValueSeries> series = MakeSeries(4);
    for (int i = 0; i < 4; ++i) series[4].Store(i, 5.0 + i);
    series[4].Store(2, kInf);
    CPlotterSettings settings = ShowSet(0, "M4", 0, 3);
    settings.data[1] = settings.data[0];
    // The product exceeds the range of a double and becomes infinite, so this set tests an
    // infinity made by the expression itself and not read from the data.
    settings.data[1].y_str_to_parse = "1e308 * 10";
    CPlotterData data;
    data.Evaluate(settings, series.data());
    EXPECT_EQ(data.Set(0).y, (std::vector<double>{5.0, 6.0, 0.0, 8.0}));
    EXPECT_EQ(data.Set(1).y, (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(settings.m_range_y_min, 0.0);
    // The maximum of 8 shows that neither infinity reached the range. The minimum is 0 because the
    // replaced values take part in it.
    EXPECT_EQ(settings.m_range_y_max, 8.0);
}

TEST(PlotterDataTest, AutomaticAxesTakeTheDataRangesAndFixedOnesKeepTheirs) {
    std::vector<CValueSeries> series = MakeSeries(10);
    CPlotterSettings settings = ShowSet(0, "M4", 0, 9);
    settings.data[2] = settings.data[0];
    // The negated set reaches from -4.0 down to -4.4 over its five samples, and set 0 from 4.0 up
    // to 4.9, so the common range must combine the two.
    settings.data[2].y_str_to_parse = "-M4";
    settings.data[2].data_to = 4;
    settings.auto_scale_y = 0;
    settings.m_range_y_min = -1.0;
    settings.m_range_y_max = 2.0;
    CPlotterData data;
    data.Evaluate(settings, series.data());
    EXPECT_DOUBLE_EQ(settings.range_x_min, 1.0);
    // Set 2 stops at x = 1.4, so the maximum of 1.9 comes from set 0.
    EXPECT_DOUBLE_EQ(settings.range_x_max, 1.9) << "x over both sets";
    EXPECT_EQ(settings.m_range_y_min, -1.0);
    EXPECT_EQ(settings.m_range_y_max, 2.0);
    // Minimum above maximum is the mark of a range that no point has entered.
    EXPECT_EQ(settings.range_yr_min, 3e100) << "no set on the right axis: stored as it is";
    EXPECT_EQ(settings.range_yr_max, -3e100);
    // The range of the data is worked out even though the axis is fixed. It is kept in the data
    // object, apart from the settings, which still hold -1 and 2.
    EXPECT_DOUBLE_EQ(data.leftRange.min, -4.4);
    EXPECT_DOUBLE_EQ(data.leftRange.max, 4.9);

    // The chart draws the unused right range (and any it cannot scale) without touching the settings.
    settings.auto_scale_yr = 0;
    settings.data[2].bIsLeft = false;
    data.Evaluate(settings, series.data());
    // The reversed range is put back after Evaluate. With automatic scaling off on this axis,
    // FillChart is given a range it cannot draw as it stands.
    settings.range_yr_min = 3e100;
    settings.range_yr_max = -3e100;
    CChartModel chart;
    data.FillChart(settings, chart, kChartWhite);
    const ChartRange right = chart.GetDisplayRange(ChartAxisId::kRightY);
    // The chart must still get a finite range with its minimum below its maximum.
    EXPECT_LT(right.min, right.max);
    EXPECT_TRUE(std::isfinite(right.min) && std::isfinite(right.max));
}

TEST(PlotterDataTest, CopyTextHoldsEverySetHeaderAndTheShownLinesWithDotsUnderACommaLocale) {
    // The locale object stays alive to the end of the test, so the expressions are parsed and the
    // text is written under the decimal comma.
    test::CDecimalCommaLocale comma;
    std::vector<CValueSeries> series = MakeSeries(3);
    CPlotterSettings settings = ShowSet(1, "M4 / 4", 0, 2);
    // Sets 5 and 3 are copies of set 1 and share its window. Set 3 is then hidden, so it must give
    // only its header although it has an expression.
    settings.data[5] = settings.data[1];
    settings.data[5].y_str_to_parse = "1e-7";
    settings.data[3] = settings.data[1];
    settings.data[3].bShowData = false;
    CPlotterData data;
    data.Evaluate(settings, series.data());
    // The second column of set 1 is M4 / 4: 4 / 4 = 1, 4.1 / 4 = 1.025 and 4.2 / 4 = 1.05. Tabs
    // part the columns, and a dot is the decimal sign.
    EXPECT_EQ(data.CopyText(),
              "\ndata 1\n\ndata 2\n1\t1\n1.1\t1.025\n1.2\t1.05\n\ndata 3\n\ndata 4\n\ndata 5\n"
              "\ndata 6\n1\t1e-07\n1.1\t1e-07\n1.2\t1e-07\n\ndata 7\n");
}

TEST(PlotterDataTest, TheChartShowsTheSetsAndAxesAsTheSettingsSay) {
    std::vector<CValueSeries> series = MakeSeries(5);
    // Set 2 is the only one shown and so becomes series 0 of the chart; series numbers do not
    // follow set numbers.
    CPlotterSettings settings = ShowSet(2, "M4", 0, 4);
    CPlotterDataSet& set = settings.data[2];
    set.y_label = "energy";
    set.LineType = 4;
    set.linewidth_y = 3;
    set.color = 0x0000C4;
    set.marker_color = 0x00FF00;
    set.marker_line_color = 0x123456;
    set.marker_size = 6;
    set.bShowMarker = false;
    set.bIsLeft = false;
    settings.bShowLogX = 1;
    settings.bGridX = 0;
    settings.bIntervalInterlacingYr = 1;
    settings.fontsize_of_axis_labels = 15.0;
    settings.fontweight_of_labels = 200;
    settings.fontsize_of_axis_name = 18.0;
    settings.fontweight_of_names = 800;
    settings.LegendType = 5;
    settings.bLegendOverlay = 1;
    settings.chart_bk_clr = 0xFFFFFF;
    CPlotterData data;
    data.Evaluate(settings, series.data());
    CChartModel chart;
    // The last argument fills the area around the plot, while the plot area takes chart_bk_clr
    // from the settings. The two colours differ here so that a mix-up would show.
    data.FillChart(settings, chart, 0xE0E0E0);

    ASSERT_EQ(chart.GetSeriesCount(), 1);
    const ChartSeries& s = chart.GetSeries(0);
    EXPECT_EQ(s.name, "energy");
    EXPECT_EQ(s.curve, ChartCurve::kStep);
    // Widths and sizes are not passed on one to one: a set width of 3 is drawn as 2, and a marker
    // size of 6 becomes 7.
    EXPECT_EQ(s.lineWidth, 2.0);
    EXPECT_EQ(s.lineColour, 0x0000C4u);
    EXPECT_EQ(s.markerFill, 0x00FF00u);
    EXPECT_EQ(s.markerOutline, 0x123456u);
    EXPECT_EQ(s.markerSize, 7);
    EXPECT_FALSE(s.showMarkers);
    EXPECT_TRUE(s.onRightAxis);
    EXPECT_EQ(s.y, data.Set(2).y);

    const ChartAxis& x = chart.Axis(ChartAxisId::kX);
    EXPECT_TRUE(x.logarithmic) << "log x is applied";
    EXPECT_FALSE(x.majorGrid);
    // The minor grid was not set above, so this checks the default, and that switching off the
    // major grid leaves it alone.
    EXPECT_TRUE(x.minorGrid);
    EXPECT_EQ(x.title, "x axis title");
    EXPECT_EQ(x.labelFont, (ChartFont{15.0, 200}));
    EXPECT_EQ(x.titleFont, (ChartFont{18.0, 800}));
    EXPECT_TRUE(chart.Axis(ChartAxisId::kRightY).interlacing);
    EXPECT_FALSE(chart.Axis(ChartAxisId::kLeftY).logarithmic);
    EXPECT_EQ(chart.GetLegendPlace(), ChartLegendPlace::kTopRight);
    EXPECT_TRUE(chart.IsLegendOverlay());
    EXPECT_EQ(chart.chartAreaFill, 0xE0E0E0u);
    EXPECT_EQ(chart.plotAreaFill, 0xFFFFFFu);

    settings.LegendType = 9;
    // The same chart is filled a second time, so the earlier legend place has to be replaced. Type
    // 9 stands for no legend.
    data.FillChart(settings, chart, 0xE0E0E0);
    EXPECT_EQ(chart.GetLegendPlace(), ChartLegendPlace::kNone);
}

// One shown set of a preset. from and to are sample numbers, both included.
struct ExpectedPresetSet {
    const char* y;
    const char* label;
    int width;
    uint32_t colour;
    bool left;
    int from, to;
};

// The expected result of one preset, applied to the settings named untouched. Values the preset
// leaves alone are listed with what untouched holds, such as the right range of -7 to 7 for preset
// 1.
struct ExpectedPreset {
    int item;
    std::vector<ExpectedPresetSet> sets;  // the shown sets 0, 1, ...
    int autoRight;
    int majorGrids;  // x and left; all other grids, interlacing and log scales are off
    double labelSize;
    int labelWeight;
    double nameSize;
    int nameWeight;
    const char* xTitle;
    const char* leftTitle;
    const char* rightTitle;
    double rightMin, rightMax;
};

TEST(PlotterDataTest, PresetsSetTheirSetsAxesAndLooksRowByRow) {
    const int n = 11;  // m = 5: forward 0 .. 4, backward 5 .. 9
    // The values changed here differ from what the presets are expected to leave, or must survive
    // them. An automatic x axis or a linear one afterwards can only come from the preset.
    CPlotterSettings untouched;
    untouched.data[6].y_str_to_parse = "M3";
    untouched.range_yr_min = -7.0;
    untouched.range_yr_max = 7.0;
    untouched.bShowLogX = 1;
    untouched.auto_scale_x = 0;

    CPlotterSettings none = untouched;
    ApplyPlotterPreset(none, 0, n);
    EXPECT_EQ(none.data[6].y_str_to_parse, "M3");
    EXPECT_EQ(none.bShowLogX, 1) << "item 0 changes nothing";

    const ExpectedPreset presets[] = {
        {1,
         {{"M4", "data", 2, 0x000000, true, 0, 10}},
         1,
         0,
         24.0,
         400,
         24.0,
         400,
         "x (a.u.)",
         "value (a.u.)",
         "",
         -7.0,
         7.0},
        {2,
         {{"M29", "L+", 2, 0xC40000, true, 0, 4},
          {"M30", "L-", 2, 0xC44040, true, 5, 9},
          {"M31", "P+", 2, 0x0000C4, true, 0, 4},
          {"M32", "P-", 2, 0x0040C4, true, 5, 9},
          {"M47 * 100", "Inv", 3, 0x000000, false, 0, 4}},
         0,
         1,
         36.0,
         200,
         32.0,
         800,
         "Position (m)",
         "Power (W)",
         "Inversion (%)",
         0.0,
         100.0},
    };
    // Each preset starts from a fresh copy of untouched, so nothing left by the first can help the
    // second.
    for (const ExpectedPreset& p : presets) {
        SCOPED_TRACE(testing::Message() << "preset " << p.item);
        CPlotterSettings s = untouched;
        ApplyPlotterPreset(s, p.item, n);
        const int shown = static_cast<int>(p.sets.size());
        for (int k = 0; k < kPlotterDataSetCount; ++k) {
            SCOPED_TRACE(testing::Message() << "set " << k);
            const CPlotterDataSet& set = s.data[k];
            EXPECT_EQ(set.bShowData, k < shown);
            EXPECT_FALSE(set.bShowMarker);
            // For the unused sets only the two switches above are checked; their other values are
            // not the preset's concern.
            if (k >= shown) continue;
            EXPECT_EQ(set.y_str_to_parse, p.sets[k].y);
            EXPECT_EQ(set.y_label, p.sets[k].label);
            EXPECT_EQ(set.linewidth_y, p.sets[k].width);
            EXPECT_EQ(set.LineType, 1);
            EXPECT_EQ(set.color, p.sets[k].colour);
            EXPECT_EQ(set.bIsLeft, p.sets[k].left);
            EXPECT_EQ(set.data_from, p.sets[k].from);
            EXPECT_EQ(set.data_to, p.sets[k].to);
        }
        EXPECT_EQ(s.data[6].y_str_to_parse, "M3") << "a set the preset does not use keeps its expression";
        EXPECT_EQ(s.str_x, "M1");
        EXPECT_EQ(s.auto_scale_x, 1);
        EXPECT_EQ(s.auto_scale_y, 1);
        EXPECT_EQ(s.auto_scale_yr, p.autoRight);
        EXPECT_EQ(s.bGridX, p.majorGrids);
        EXPECT_EQ(s.bGridY, p.majorGrids);
        // The sum checks ten switches at once. If it fails, it tells how many are on but not
        // which.
        EXPECT_EQ(s.bGridYr + s.bminorGridX + s.bminorGridY + s.bminorGridYr + s.bIntervalInterlacingX +
                      s.bIntervalInterlacingY + s.bIntervalInterlacingYr + s.bShowLogX + s.bShowLogY +
                      s.bShowLogYr,
                  0);
        EXPECT_EQ(s.chart_bk_clr, 0xFFFFFFu);
        EXPECT_EQ(s.fontsize_of_axis_labels, p.labelSize);
        EXPECT_EQ(s.fontweight_of_labels, p.labelWeight);
        EXPECT_EQ(s.fontsize_of_axis_name, p.nameSize);
        EXPECT_EQ(s.fontweight_of_names, p.nameWeight);
        EXPECT_EQ(s.x_axis_title, p.xTitle);
        EXPECT_EQ(s.m_yl_axis_title, p.leftTitle);
        EXPECT_EQ(s.yr_axis_title, p.rightTitle);
        // Preset 2 fixes the right axis at 0 to 100 for its percentage, with automatic scaling
        // off. Preset 1 scales that axis automatically and leaves the stored range as it was.
        EXPECT_EQ(s.range_yr_min, p.rightMin);
        EXPECT_EQ(s.range_yr_max, p.rightMax);
    }

    CPlotterSettings even = untouched;
    // m is (n - 1) / 2 rounded down: 11 samples give 5 and 10 give 4. Forward is then 0 to 3 and
    // backward 4 to 7, which leaves samples 8 and 9 out.
    ApplyPlotterPreset(even, 2, 10);  // m = 4
    EXPECT_EQ(even.data[0].data_to, 3);
    EXPECT_EQ(even.data[1].data_from, 4);
    EXPECT_EQ(even.data[1].data_to, 7);
}

TEST(PlotterDataTest, OpeningFillsOnlyTheFontValuesThatAreZero) {
    CPlotterSettings settings;
    // Only this value is set before the call, so it must stay at 700 while the other three, still
    // zero, take 12 and 400 from the given font.
    settings.fontweight_of_names = 700;
    SetDefaultPlotterFonts(settings, ChartFont{12.0, 400});
    EXPECT_EQ(settings.fontsize_of_axis_labels, 12.0);
    EXPECT_EQ(settings.fontweight_of_labels, 400);
    EXPECT_EQ(settings.fontsize_of_axis_name, 12.0);
    EXPECT_EQ(settings.fontweight_of_names, 700);
}

}  // namespace
}  // namespace lumivo
