// The measured-graph pane's content without a window: points and marks of the y row against the x
// row, non-finite positions left out, a longer y row at x = 0, exact axis ranges (0 .. 0 for an
// empty history), titles with and without units, and the text copy of the pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CIntSeries.h"
#include "CMeasuredValueTable.h"
#include "CValueSeries.h"
#include "MeasuredGraph.h"
#include "RecordingUi.h"

namespace lumivo {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Stands in for the measured history: one value series and one mark series per table row, each in
// one contiguous array because BuildMeasuredGraph takes pointers to the first and picks the rows
// by index.
struct Record {
    Record() : series(kMeasuredValueRowCount), marks(kMeasuredValueRowCount) {}
    // Sizes the marks with the values, so that the y row has one mark for each of its samples.
    void Set(int row, const std::vector<double>& values) {
        series[row].ResetToSize(static_cast<int>(values.size()));
        marks[row].ResetToSize(static_cast<int>(values.size()));
        for (size_t i = 0; i < values.size(); ++i) series[row].Store(static_cast<int>(i), values[i]);
    }
    // A copy of the row's marks as a vector, which the tests can compare as a whole.
    std::vector<int> Marks(int row) const {
        return {marks[row].data.get(), marks[row].data.get() + marks[row].count};
    }
    std::vector<CValueSeries> series;
    std::vector<CIntSeries> marks;
};

struct Points {
    std::vector<double> x, y;
};

// Rebuilds the chart and returns the plotted points. The record is not const because the build
// writes the marks of the y row. The count check holds for repeated calls on one chart too: a
// rebuild replaces the series and does not add a second.
Points Build(Record& record, int rowX, int rowY, CChartModel& chart) {
    BuildMeasuredGraph(rowX, rowY, record.series.data(), record.marks.data(), MeasuredGraphLook{}, chart);
    EXPECT_EQ(chart.GetSeriesCount(), 1);
    EXPECT_EQ(chart.GetSeries(0).name, "data");
    return {chart.GetSeries(0).x, chart.GetSeries(0).y};
}

TEST(MeasuredGraphTest, AnEmptyHistoryGivesAnEmptySeriesOverZeroToZeroThatStillDraws) {
    Record record;
    CChartModel chart;
    const Points points = Build(record, 1, 0, chart);
    EXPECT_TRUE(points.x.empty());
    for (ChartAxisId id : {ChartAxisId::kX, ChartAxisId::kLeftY}) {
        // The axis is fixed rather than automatic, so the chart shows the range computed from the
        // rows.
        EXPECT_FALSE(chart.Axis(id).automatic);
        EXPECT_EQ(chart.Axis(id).fixedRange, (ChartRange{0.0, 0.0}));
        // The stored range stays 0 .. 0; only the one used for drawing is widened, since a scale
        // without width could not place a point.
        const ChartRange shown = chart.GetDisplayRange(id);
        EXPECT_LT(shown.min, shown.max) << "a range of no width is widened for drawing";
    }
}

TEST(MeasuredGraphTest, PointsMarksAndRangesFollowTheRows) {
    // x and y are the rows as stored, px and py the points that must be plotted. The marks have
    // the length of the y row, with 1 for a plotted sample and 0 for one left out. The ranges come
    // from the whole rows and not from the points: in the second case the point at x = 0 lies
    // outside 1 .. 2, and in the third x spans 1 .. 3 although only x = 3 is plotted.
    const struct {
        const char* what;
        std::vector<double> x, y;
        std::vector<double> px, py;
        std::vector<int> marks;
        ChartRange xRange, yRange;
    } cases[] = {
        {"NaN and infinity are left out, their rows still reach 0",
         {1, 2, kInf, 4},
         {5, kNaN, 6, 7},
         {1, 4},
         {5, 7},
         {1, 0, 0, 1},
         {0, 4},
         {0, 7}},
        {"a longer y row plots at x = 0",
         {1, 2},
         {-4, -5, -6},
         {1, 2, 0},
         {-4, -5, -6},
         {1, 1, 1},
         {1, 2},
         {-6, -4}},
        {"a longer x row ends with the y row", {3, 2, 1}, {9}, {3}, {9}, {1}, {1, 3}, {9, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record record;
        record.Set(7, c.x);
        record.Set(30, c.y);
        CChartModel chart;
        const Points points = Build(record, 7, 30, chart);
        EXPECT_EQ(points.x, c.px);
        EXPECT_EQ(points.y, c.py);
        EXPECT_EQ(record.Marks(30), c.marks);
        EXPECT_EQ(chart.Axis(ChartAxisId::kX).fixedRange, c.xRange);
        EXPECT_EQ(chart.Axis(ChartAxisId::kLeftY).fixedRange, c.yRange);
    }
}

TEST(MeasuredGraphTest, ARebuildUndoesTheZoomAndKeepsTheLogScales) {
    Record record;
    record.Set(1, {1, 10, 100, 1000});
    record.Set(0, {0, 1, 2, 3});
    CChartModel chart;
    // Set before the first build, as a user's choice would be; both builds have to leave it alone.
    chart.Axis(ChartAxisId::kX).logarithmic = true;
    Build(record, 1, 0, chart);
    ChartFrame frame;
    frame.width = 400;
    frame.height = 300;
    frame.plot = {40, 10, 390, 260};
    frame.axes[0].scale = ChartScale(chart.GetDisplayRange(ChartAxisId::kX), true, 40, 390);
    // The y scale runs from 260 to 10 because device coordinates grow downwards and the smallest
    // value belongs at the bottom.
    frame.axes[1].scale = ChartScale(chart.GetDisplayRange(ChartAxisId::kLeftY), false, 260, 10);
    frame.axes[0].shown = frame.axes[1].shown = true;
    // Zooms to a rectangle inside the plot. Were this refused, the checks after the rebuild would
    // pass without showing anything.
    ASSERT_TRUE(chart.Zoom({100, 50, 200, 150}, frame));
    Build(record, 1, 0, chart);
    EXPECT_FALSE(chart.IsZoomed());
    EXPECT_TRUE(chart.Axis(ChartAxisId::kX).logarithmic);
    EXPECT_EQ(chart.GetDisplayRange(ChartAxisId::kX), (ChartRange{1, 1000}));
}

// Texts 7 pixels per character and 14 high.
class FixedMeasure : public IChartTextMeasure {
public:
    // Ignores the font, so the layout does not depend on the fonts of the machine that runs the
    // test.
    DeviceSize MeasureText(const std::string& text, const ChartFont&) override {
        return {static_cast<int>(text.size()) * 7, 14};
    }
};

TEST(MeasuredGraphTest, LogAxesOverZeroAndNegativeValuesLeaveThosePointsOutAndDrawOnlyFiniteCoordinates) {
    Record record;
    // The pairs (1, 0) and (10, −5) fail on the y axis and (0, 50) on the x axis, so each axis has
    // to reject points by itself.
    record.Set(1, {1, 10, 100, 1000, 0});
    record.Set(0, {0, -5, 1e3, 2e3, 50});
    CChartModel chart;
    chart.Axis(ChartAxisId::kX).logarithmic = true;
    chart.Axis(ChartAxisId::kLeftY).logarithmic = true;
    Build(record, 1, 0, chart);
    FixedMeasure measure;
    const ChartFrame frame = chart.Layout(400, 300, measure);
    for (ChartAxisId id : {ChartAxisId::kX, ChartAxisId::kLeftY}) {
        const ChartRange range = frame.Axis(id).scale.Range();
        // The rows reach down to 0 and −5, where a logarithm has no value, so the scale must have
        // replaced the lower end by a positive one.
        EXPECT_GT(range.min, 0.0);
        EXPECT_LT(range.min, range.max);
    }
    ChartPath path;
    chart.BuildPath(0, frame, measure, path);
    ASSERT_EQ(path.points.size(), 2u) << "only (100, 1e3) and (1000, 2e3) have a place on both log axes";
    for (const ChartPoint& p : path.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(MeasuredGraphTest, TitlesAreNameAndUnitWithoutASlashForAnEmptyUnit) {
    const CMeasuredValueTable table;
    int withUnit = -1, withoutUnit = -1;
    for (int row = 0; row < kMeasuredValueRowCount; ++row) {
        // Looks the two rows up instead of naming them, so the test holds when the table's order
        // or units change.
        if (table.unit[row].empty() && withoutUnit < 0) withoutUnit = row;
        if (!table.unit[row].empty() && withUnit < 0) withUnit = row;
    }
    // Both rows must be found before they serve as indices; −1 would read outside the table.
    ASSERT_GE(withUnit, 0);
    ASSERT_GE(withoutUnit, 0);
    EXPECT_EQ(MeasuredGraphTitle(withUnit), table.name[withUnit] + " / " + table.unit[withUnit]);
    EXPECT_EQ(MeasuredGraphTitle(withoutUnit), table.name[withoutUnit]);
    EXPECT_EQ(MeasuredGraphTitle(withoutUnit).find(" / "), std::string::npos);

    Record record;
    CChartModel chart;
    // The record can stay empty: the axis titles depend on the row numbers alone.
    Build(record, withUnit, withoutUnit, chart);
    EXPECT_EQ(chart.Axis(ChartAxisId::kX).title, MeasuredGraphTitle(withUnit));
    EXPECT_EQ(chart.Axis(ChartAxisId::kLeftY).title, table.name[withoutUnit]);
}

TEST(MeasuredGraphTest, TheCopyHasALinePerXSampleWithZeroBeyondTheYRow) {
    // Must exist before the copies, which are not handed it and still end up in its clipboard and
    // message lists.
    test::CRecordingUi ui;
    Record record;
    record.Set(1, {0.5, 1.25, 2e-9});
    // One value fewer than the x row: the third line gets 0 for y, while the NaN that is present
    // is copied as text.
    record.Set(4, {3, kNaN});
    CopyMeasuredGraph(1, 4, record.series.data(), true);
    // The last argument chooses the decimal point; false writes a comma. 2e-09 has neither and
    // reads the same in both.
    CopyMeasuredGraph(1, 4, record.series.data(), false);
    ASSERT_EQ(ui.clipboard.size(), 2u);
    EXPECT_EQ(ui.clipboard[0], "0.5\t3\r\n1.25\tnan\r\n2e-09\t0\r\n");
    EXPECT_EQ(ui.clipboard[1], "0,5\t3\r\n1,25\tnan\r\n2e-09\t0\r\n");
    ASSERT_EQ(ui.messages.size(), 2u) << "the copy tells what it copied";
    // Two columns, the x row's values and the y row's, and no axis column.
    EXPECT_EQ(ui.messages[0], "2 column(s) copied to clipboard containing [real,imag].");

    Record empty;
    // An empty x row still sets the clipboard, to an empty text, and so replaces what the copy
    // before left there.
    CopyMeasuredGraph(1, 4, empty.series.data(), true);
    EXPECT_EQ(ui.clipboard.back(), "");
}

}  // namespace
}  // namespace lumivo
