// The chart model: ranges an axis can draw, automatic ranges, logarithmic mapping and ticks, the zoom
// stack with its limits, the legend places, and the series path with its per-column reduction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "CChartModel.h"

namespace lumivo {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Text of a fixed width per character, so that layouts are the same on every machine.
class FixedMeasure : public IChartTextMeasure {
public:
    // Size 10 and "100" give 18 by 13 pixels. The width counts bytes, so a character of several
    // UTF-8 bytes measures wider.
    DeviceSize MeasureText(const std::string& text, const ChartFont& font) override {
        const int height = static_cast<int>(std::lround(font.size * 1.25));
        return {static_cast<int>(std::lround(0.6 * font.size * static_cast<double>(text.size()))), height};
    }
};

// The vectors are taken by value and moved, so a test can pass braced lists. x and y are expected
// to pair up by index.
ChartSeries Series(std::vector<double> x, std::vector<double> y, bool right = false) {
    ChartSeries s;
    s.x = std::move(x);
    s.y = std::move(y);
    s.onRightAxis = right;
    return s;
}

// Shared edges count as inside.
bool Inside(const DeviceRect& inner, const DeviceRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// The comparisons are strict, so rectangles that only touch along an edge do not overlap; a legend
// may end exactly where the plot begins.
bool Overlap(const DeviceRect& a, const DeviceRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The tolerance is relative for ends above 1 in size and a fixed 1e-12 below that, so an expected
// 0 can be compared too.
void ExpectRange(ChartRange actual, ChartRange expected) {
    EXPECT_NEAR(actual.min, expected.min, 1e-12 * std::max(1.0, std::fabs(expected.min)));
    EXPECT_NEAR(actual.max, expected.max, 1e-12 * std::max(1.0, std::fabs(expected.max)));
}

// A single value is widened by a tenth of its size on both sides, so 5 becomes 4.5 to 5.5. On a
// log axis a lower end at 0 becomes a thousandth of the upper one, 100 giving 0.1. Reversed or
// non-finite ends fall back to 0 to 1, and a log range with nothing positive to 1 to 10.
TEST(ChartModelTest, RangesThatCannotBeScaledBecomeDrawable) {
    const struct {
        ChartRange in;
        bool log;
        ChartRange out;
    } cases[] = {
        {{0.0, 0.0}, false, {0.0, 1.0}},        // an empty or constant-zero series
        {{5.0, 5.0}, false, {4.5, 5.5}},        // a constant series
        {{-2.0, -2.0}, false, {-2.2, -1.8}},
        {{3e100, -3e100}, false, {0.0, 1.0}},   // an unused axis's stored range
        {{kNaN, 1.0}, false, {0.0, 1.0}},
        {{0.0, kInf}, false, {0.0, 1.0}},
        {{-1.0, 2.0}, false, {-1.0, 2.0}},      // already drawable: unchanged
        {{0.0, 100.0}, true, {0.1, 100.0}},     // a lower end at 0 on a log axis
        {{-5.0, -1.0}, true, {1.0, 10.0}},
        {{3e100, -3e100}, true, {1.0, 10.0}},
        {{2.0, 2.0}, true, {1.8, 2.2}},
        {{1e-3, 1e3}, true, {1e-3, 1e3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.min << ".." << c.in.max << (c.log ? " log" : ""));
        ExpectRange(DrawableRange(c.in, c.log), c.out);
    }
}

// A linear range grows to whole multiples of its tick step, as -3.2 to 41 does to -8 to 48. A log
// range grows to powers of ten: 3 to 700 becomes 1 to 1000.
TEST(ChartModelTest, AutomaticRangeWidensTheDataToWholeTicksOrDecades) {
    const struct {
        std::vector<double> y;
        bool log;
        ChartRange expected;
    } cases[] = {
        {{0.13, 0.5, 0.87}, false, {0.1, 0.9}},
        {{-3.2, 41.0}, false, {-8.0, 48.0}},
        {{3.0, 700.0}, true, {1.0, 1000.0}},
        {{0.0, -4.0, 5e-3, 20.0}, true, {1e-3, 100.0}},  // 0 and negatives do not count on a log axis
        {{}, false, {0.0, 1.0}},
        {{}, true, {1.0, 10.0}},
        {{7.0, 7.0}, false, {6.2, 7.8}},  // constant: ±10 %, then whole ticks
        {{0.0, 1.99998}, false, {0.0, 2.1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y.size() << " values" << (c.log ? " log" : ""));
        CChartModel chart;
        std::vector<double> x(c.y.size(), 1.0);
        chart.AddSeries(Series(x, c.y));
        // Set after the series was added, so the range has to follow the present setting of the
        // axis and not the one at the time of AddSeries.
        chart.Axis(ChartAxisId::kLeftY).logarithmic = c.log;
        ExpectRange(chart.GetDisplayRange(ChartAxisId::kLeftY), c.expected);
    }
    // The widened range begins and ends on a major tick of its own.
    for (double top : {1.99998, 2.1, 3.3, 0.77, 123.4, 9.99e-7, 5e5 + 1}) {
        double spacing = 0.0;
        // The step chosen for the widening comes back in spacing and is handed to
        // ComputeChartTicks, so that ticks and range ends use the same step.
        const ChartRange range = AutomaticRange({-0.3 * top, top}, false, &spacing);
        std::vector<ChartTick> major;
        std::vector<double> minor;
        ComputeChartTicks(range, false, major, minor, spacing);
        // ASSERT stops here because front and back on an empty vector are undefined.
        ASSERT_GE(major.size(), 2u) << top;
        // Scaled by top, since the cases reach from about 1e-6 to 5e5 and no fixed tolerance would
        // suit both.
        EXPECT_NEAR(major.front().value, range.min, 1e-9 * top) << top;
        EXPECT_NEAR(major.back().value, range.max, 1e-9 * top) << top;
    }

    CChartModel chart;  // the chart's own ticks of an automatic axis end where its range does
    chart.AddSeries(Series({0.0, 1.0}, {0.0, 1.99998}));
    FixedMeasure measure;
    const ChartFrame frame = chart.Layout(800, 500, measure);
    const ChartAxisFrame& left = frame.Axis(ChartAxisId::kLeftY);
    EXPECT_NEAR(left.major.back().value, left.scale.Range().max, 1e-12);

    CChartModel fixed;
    // With automatic off the fixed range is returned as given, without widening, even though this
    // chart has no series.
    fixed.Axis(ChartAxisId::kX).automatic = false;
    fixed.Axis(ChartAxisId::kX).fixedRange = {2.0, 3.0};
    ExpectRange(fixed.GetDisplayRange(ChartAxisId::kX), {2.0, 3.0});
}

TEST(ChartModelTest, LogarithmicScaleSpacesDecadesEquallyAndTicksThem) {
    // Four decades over 400 pixels make 100 pixels each, so a value v lands at 100 · log10(v): the
    // square root of 10 at 50.
    const ChartScale scale({1.0, 1e4}, true, 0.0, 400.0);
    for (int k = 0; k <= 4; ++k) {
        EXPECT_NEAR(scale.ToPixel(std::pow(10.0, k)), 100.0 * k, 1e-9);
        // The tolerance grows with the value because an error in pixels is a relative error in the
        // value on this scale.
        EXPECT_NEAR(scale.FromPixel(100.0 * k), std::pow(10.0, k), 1e-9 * std::pow(10.0, k));
    }
    EXPECT_NEAR(scale.ToPixel(std::sqrt(10.0)), 50.0, 1e-9);
    // Maps tells callers which values have a place on the axis. Zero, negatives, NaN and infinity
    // have none on a log scale.
    EXPECT_FALSE(scale.Maps(0.0));
    EXPECT_FALSE(scale.Maps(-1.0));
    EXPECT_FALSE(scale.Maps(kNaN));
    EXPECT_FALSE(scale.Maps(kInf));

    std::vector<ChartTick> major;
    std::vector<double> minor;
    ComputeChartTicks({1.0, 1e4}, true, major, minor);
    std::vector<std::string> labels;
    for (const ChartTick& t : major) labels.push_back(t.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "10", "100", "1000", "10000"}));
    EXPECT_EQ(minor.size(), 4u * 8u);  // 2..9 times each of the four decades

    // The vectors still hold the ticks of the previous call. They must be replaced, not added to,
    // or the first label would still be "1".
    ComputeChartTicks({1e-12, 1e12}, true, major, minor);  // 25 decades: every second one labelled
    EXPECT_LE(major.size(), 13u);
    EXPECT_EQ(major.front().label, "1e-12");
    for (const ChartTick& t : major) EXPECT_GT(t.value, 0.0);

    // No power of ten lies between 2 and 5, so decade ticks alone would leave the axis without a
    // label.
    ComputeChartTicks({2.0, 5.0}, true, major, minor);  // within one decade: linear ticks
    ASSERT_GE(major.size(), 2u);
    for (const ChartTick& t : major) EXPECT_GT(t.value, 0.0);
}

// The labels of one axis share a form: as soon as one tick needs a decimal they carry it together,
// so 1 reads "1.0", with zero staying a bare "0". Very small and very large values use an
// exponent.
TEST(ChartModelTest, LinearTicksComeFromTheAxisScalingWithReadableLabels) {
    const struct {
        ChartRange range;
        std::vector<std::string> labels;
    } cases[] = {
        {{0.0, 1.0}, {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {{-10.0, 50.0}, {"-10", "0", "10", "20", "30", "40", "50"}},
        {{0.0, 2e-12}, {"0", "4.0e-13", "8.0e-13", "1.2e-12", "1.6e-12", "2.0e-12"}},
        {{0.0, 3e6}, {"0", "6.0e5", "1.2e6", "1.8e6", "2.4e6", "3.0e6"}},
    };
    for (const auto& c : cases) {
        std::vector<ChartTick> major;
        std::vector<double> minor;
        ComputeChartTicks(c.range, false, major, minor);
        std::vector<std::string> labels;
        for (const ChartTick& t : major) labels.push_back(t.label);
        EXPECT_EQ(labels, c.labels) << c.range.min << ".." << c.range.max;
        // Minor ticks may sit on the ends of the range but not beyond them, and this is checked
        // without a tolerance.
        for (double m : minor) EXPECT_TRUE(m >= c.range.min && m <= c.range.max);
    }
}

// Both series share x from 0 to 10, while the y axes show different ranges, 0 to 100 on the left
// and 1 to 2 on the right. The tests can therefore tell which axis a zoom has changed.
class ChartZoomTest : public testing::Test {
protected:
    void SetUp() override {
        chart.AddSeries(Series({0.0, 10.0}, {0.0, 100.0}));
        chart.AddSeries(Series({0.0, 10.0}, {1.0, 2.0}, true));
    }
    // Lays the chart out anew for the present zoom. A band is given in pixels of a frame, so after
    // a zoom a new frame is needed before the next band.
    ChartFrame Frame() { return chart.Layout(800, 500, measure); }
    // A band over the middle half of the plot area in both directions.
    DeviceRect MiddleBand(const ChartFrame& f) {
        const DeviceRect& p = f.plot;
        // For a plot from 100 to 500 this gives 200 to 400. Whole-number division can shift an
        // edge by a fraction of a pixel, which is why the expected ranges have some slack.
        return {p.left + p.Width() / 4, p.top + p.Height() / 4, p.right - p.Width() / 4, p.bottom - p.Height() / 4};
    }

    // GoogleTest builds a new fixture object for each test, so no zoom is carried from one test to
    // the next.
    CChartModel chart;
    FixedMeasure measure;
};

TEST_F(ChartZoomTest, TwoZoomsThenZoomOutShowTheDisplayRangeAgain) {
    // Stored in the order x, left, right, which the cast from the loop index at the end relies on.
    const ChartRange before[3] = {chart.GetShownRange(ChartAxisId::kX), chart.GetShownRange(ChartAxisId::kLeftY),
                                  chart.GetShownRange(ChartAxisId::kRightY)};
    // The middle half of 0 to 10 is 2.5 to 7.5; the second zoom halves that again to 3.75 to 6.25.
    ASSERT_TRUE(chart.Zoom(MiddleBand(Frame()), Frame()));
    const ChartRange once = chart.GetShownRange(ChartAxisId::kX);
    EXPECT_NEAR(once.min, 2.5, 0.05);
    EXPECT_NEAR(once.max, 7.5, 0.05);
    const ChartRange right = chart.GetShownRange(ChartAxisId::kRightY);  // both y axes zoom
    EXPECT_GT(right.min, before[2].min);
    EXPECT_LT(right.max, before[2].max);
    ASSERT_TRUE(chart.Zoom(MiddleBand(Frame()), Frame()));
    EXPECT_NEAR(chart.GetShownRange(ChartAxisId::kX).min, 3.75, 0.05);
    EXPECT_TRUE(chart.IsZoomed());

    // One call leaves both zoom steps at once, and the ranges must come back exactly, not just
    // nearly.
    chart.ZoomOut();
    EXPECT_FALSE(chart.IsZoomed());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chart.GetShownRange(static_cast<ChartAxisId>(i)), before[i]);
}

TEST_F(ChartZoomTest, BandsTooSmallZoomOnlyTheAxesTheyCover) {
    const ChartFrame f = Frame();
    const int x = f.plot.left + 100;
    const int y = f.plot.top + 100;
    // Three pixels each way are too few, so Zoom returns false and no step is stored. The
    // six-pixel bands of the next test are large enough.
    EXPECT_FALSE(chart.Zoom({x, y, x + 3, y + 3}, f));
    EXPECT_FALSE(chart.IsZoomed());

    const ChartRange left = chart.GetShownRange(ChartAxisId::kLeftY);
    ASSERT_TRUE(chart.Zoom({x, y, x + 50, y + 2}, f));  // a flat band: x only
    // Compared exactly, because an axis the band does not cover should keep its range and not get
    // a recomputed one.
    EXPECT_EQ(chart.GetShownRange(ChartAxisId::kLeftY), left);
    EXPECT_LT(chart.GetShownRange(ChartAxisId::kX).max - chart.GetShownRange(ChartAxisId::kX).min, 10.0);
}

TEST_F(ChartZoomTest, TheLargestZoomFactorAndTheOuterRangeHold) {
    // The narrowest x range allowed is 10 / 100 = 0.1. Ten such small bands would go far below
    // that, yet Zoom goes on returning true while the width stays at the limit.
    chart.SetMaxZoomFactor(100.0);
    for (int i = 0; i < 10; ++i) {
        const ChartFrame f = Frame();
        ASSERT_TRUE(chart.Zoom({f.plot.left + 10, f.plot.top + 10, f.plot.left + 16, f.plot.top + 16}, f));
    }
    const ChartRange x = chart.GetShownRange(ChartAxisId::kX);
    EXPECT_NEAR(x.max - x.min, 10.0 / 100.0, 1e-9);
    EXPECT_GE(x.min, 0.0);
    chart.ZoomOut();

    // The left half of the plot would show 0 to 5, but the outer range cuts this to 2 to 4.
    chart.SetOuterRange(ChartAxisId::kX, {2.0, 4.0});
    const ChartFrame f = Frame();
    ASSERT_TRUE(chart.Zoom({f.plot.left, f.plot.top, f.plot.left + f.plot.Width() / 2, f.plot.bottom}, f));
    ExpectRange(chart.GetShownRange(ChartAxisId::kX), {2.0, 4.0});
}

TEST_F(ChartZoomTest, NewDataRangesEndTheZoom) {
    ASSERT_TRUE(chart.Zoom(MiddleBand(Frame()), Frame()));
    chart.GetSeries(0).lineColour = 0x0000FF;  // a new look keeps the zoom
    EXPECT_TRUE(chart.IsZoomed());
    // The data is changed through the reference, with no call that tells the chart. The zoom must
    // still end, so it depends on the data ranges as they are now. The new y of 1 lies within 0 to
    // 100, which leaves x as the range that changes.
    chart.GetSeries(0).x.push_back(20.0);
    chart.GetSeries(0).y.push_back(1.0);
    EXPECT_FALSE(chart.IsZoomed());
    ExpectRange(chart.GetShownRange(ChartAxisId::kX), {0.0, 20.0});
}

TEST(ChartModelTest, EachLegendPlaceReservesItsSideOrOverlaysThePlot) {
    FixedMeasure measure;
    CChartModel chart;
    chart.AddSeries(Series({0.0, 1.0}, {0.0, 1.0}));
    chart.GetSeries(0).name = "energy";
    chart.AddSeries(Series({0.0, 1.0}, {1.0, 0.0}, true));
    chart.GetSeries(1).name = "peak power";
    // Names alone show no legend. This layout is the measure for the others: a legend beside the
    // plot must shrink it, one laid over it must not.
    const ChartFrame bare = chart.Layout(800, 500, measure);
    EXPECT_FALSE(bare.legendShown);

    const struct {
        ChartLegendPlace place;
        // Used as an index into sides below, so the order there has to match.
        int side;  // 0 top, 1 bottom, 2 left, 3 right
    } cases[] = {{ChartLegendPlace::kTop, 0},
                 {ChartLegendPlace::kBottom, 1},
                 {ChartLegendPlace::kLeft, 2},
                 {ChartLegendPlace::kRight, 3},
                 {ChartLegendPlace::kTopRight, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.place));
        // With false the legend takes space of its own; with true, further down, it lies over the
        // plot.
        chart.SetLegend(c.place, false);
        const ChartFrame f = chart.Layout(800, 500, measure);
        ASSERT_TRUE(f.legendShown);
        ASSERT_EQ(f.legendEntries.size(), 2u);
        EXPECT_TRUE(Inside(f.legend, {0, 0, 800, 500}));
        EXPECT_FALSE(Overlap(f.legend, f.plot));
        const int sides[4] = {f.legend.bottom <= f.plot.top, f.legend.top >= f.plot.bottom,
                              f.legend.right <= f.plot.left, f.legend.left >= f.plot.right};
        EXPECT_TRUE(sides[c.side]);
        // A legend at the left or right may take only width and one above or below only height, so
        // the other dimension must equal that of the bare layout.
        const bool vertical = c.side >= 2;
        EXPECT_EQ(vertical ? f.plot.Height() : f.plot.Width(), vertical ? bare.plot.Height() : bare.plot.Width());
        EXPECT_LT(vertical ? f.plot.Width() : f.plot.Height(), vertical ? bare.plot.Width() : bare.plot.Height());
        if (c.place == ChartLegendPlace::kTopRight) {
            // The top right place differs from the right one by being held 8 pixels below the
            // upper edge of the picture.
            EXPECT_EQ(f.legend.top, 8);
        }
        for (const ChartLegendEntry& e : f.legendEntries) EXPECT_TRUE(Inside(e.sample, f.legend));

        chart.SetLegend(c.place, true);
        const ChartFrame over = chart.Layout(800, 500, measure);
        EXPECT_EQ(over.plot, bare.plot);
        EXPECT_TRUE(Inside(over.legend, over.plot));
    }
    // Without a place nothing is drawn, even with the overlay flag set.
    chart.SetLegend(ChartLegendPlace::kNone, true);
    EXPECT_FALSE(chart.Layout(800, 500, measure).legendShown);
}

TEST(ChartModelTest, DenseSeriesDrawOneSpanPerColumnAndKeepASpike) {
    FixedMeasure measure;
    CChartModel chart;
    // At most 800 columns for 100000 samples means at least 125 samples in each, enough for the
    // reduction to spans. x equals the sample number, so the curve can be worked out from any x.
    const int n = 100000;
    ChartSeries s;
    for (int i = 0; i < n; ++i) {
        s.x.push_back(i);
        s.y.push_back(std::sin(i * 1e-4));
    }
    s.y[54321] = 3.0;  // one sample far above the rest
    chart.AddSeries(s);
    const ChartFrame f = chart.Layout(800, 500, measure);
    const ChartScale& ys = f.Axis(ChartAxisId::kLeftY).scale;
    ChartPath path;
    chart.BuildPath(0, f, measure, path);

    EXPECT_TRUE(path.points.empty());
    std::map<int, int> perColumn;
    // Pixels count downwards, so the highest point of the curve is the smallest top.
    double highest = 1e300;
    for (const ChartSpan& span : path.spans) {
        ++perColumn[span.column];
        ASSERT_TRUE(std::isfinite(span.top) && std::isfinite(span.bottom));
        EXPECT_LE(span.top, span.bottom);
        highest = std::min(highest, span.top);
    }
    // One span for each column and as many columns as the plot is wide: together these leave no
    // gap, and they let a span be found by its distance from the left edge below.
    for (const auto& [column, count] : perColumn) EXPECT_EQ(count, 1) << column;
    EXPECT_EQ(perColumn.size(), static_cast<size_t>(f.plot.Width()));
    // The spike is one sample of the many in its column and must appear at its full height, not
    // averaged or skipped.
    EXPECT_NEAR(highest, ys.ToPixel(3.0), 1e-9);
    // Each span reaches from the curve in its own column to where it meets the next one.
    const int middle = f.plot.left + f.plot.Width() / 3;
    // The middle of the pixel column, half a pixel in from its left side.
    const double x = f.Axis(ChartAxisId::kX).scale.FromPixel(middle + 0.5);
    const ChartSpan& at = path.spans[middle - f.plot.left];
    // A pixel of slack on both sides allows for the curve's slope within the column.
    EXPECT_LE(at.top, ys.ToPixel(std::sin(x * 1e-4)) + 1.0);
    EXPECT_GE(at.bottom, ys.ToPixel(std::sin(x * 1e-4)) - 1.0);

    // Sparse and back-and-forth lines stay polylines of at most two points per column.
    CChartModel loop;
    ChartSeries circle;
    for (int i = 0; i <= 6283; ++i) {  // once round: every column is passed twice
        circle.x.push_back(std::cos(i * 1e-3));
        circle.y.push_back(std::sin(i * 1e-3));
    }
    loop.AddSeries(circle);
    const ChartFrame g = loop.Layout(800, 500, measure);
    // path still holds the spans of the dense series, so BuildPath has to clear them. x runs back
    // and forth here, which rules spans out.
    loop.BuildPath(0, g, measure, path);
    EXPECT_TRUE(path.spans.empty());
    ASSERT_FALSE(path.points.empty());
    // Two passes over each column with two points each make four, and the last four points allow
    // for the ends.
    EXPECT_LE(path.points.size(), 4u * g.plot.Width() + 4u);
}

TEST(ChartModelTest, PointsALogAxisCannotShowBreakTheLineAndStayOutOfThePicture) {
    FixedMeasure measure;
    CChartModel chart;
    chart.Axis(ChartAxisId::kLeftY).logarithmic = true;
    chart.Axis(ChartAxisId::kX).logarithmic = true;
    // Of the eight points, those with 0, -5 and NaN have no place on a log axis. Five remain: the
    // pairs 1, 10 and 100, 1000, and a lone 10 at the end.
    ChartSeries s = Series({1, 2, 3, 4, 5, 6, 7, 8}, {1, 10, 0, 100, 1000, -5, kNaN, 10});
    s.showMarkers = true;
    s.markerSize = 1;
    chart.AddSeries(s);
    // Only the point at x = 10 can be shown, and one point makes no line, so the path of this
    // series is empty.
    chart.AddSeries(Series({0, -1, 10}, {5, 5, 5}));  // x of 0 and below left out on the log x axis
    const ChartFrame f = chart.Layout(600, 400, measure);
    ExpectRange(f.Axis(ChartAxisId::kLeftY).scale.Range(), {1.0, 1000.0});
    ExpectRange(f.Axis(ChartAxisId::kX).scale.Range(), {1.0, 10.0});

    ChartPath path;
    chart.BuildPath(0, f, measure, path);
    // starts holds the index in points at which each piece of line begins: points 0 and 1 form the
    // first piece, 2 and 3 the second.
    EXPECT_EQ(path.starts, (std::vector<int>{0, 2}));  // 1-10, then 100-1000; 10 alone draws no line
    EXPECT_EQ(path.points.size(), 4u);
    // Markers need no neighbour, so the lone last point gets one although it draws no line.
    EXPECT_EQ(path.markers.size(), 5u);
    for (const ChartPoint& p : path.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    chart.BuildPath(1, f, measure, path);
    EXPECT_TRUE(path.points.empty());
}

TEST(ChartModelTest, CurveKindsShapeTheLine) {
    FixedMeasure measure;
    CChartModel chart;
    chart.Axis(ChartAxisId::kX).automatic = false;
    chart.Axis(ChartAxisId::kX).fixedRange = {0.0, 3.0};
    chart.Axis(ChartAxisId::kLeftY).automatic = false;
    // Fixed and wider than the data, which runs from 0 to 1, so that a spline swinging past its
    // points stays inside the plot and is not clipped.
    chart.Axis(ChartAxisId::kLeftY).fixedRange = {-1.0, 2.0};
    chart.AddSeries(Series({0, 1, 2, 3}, {0, 0, 1, 1}));
    const ChartFrame f = chart.Layout(600, 400, measure);
    const ChartScale& xs = f.Axis(ChartAxisId::kX).scale;
    const ChartScale& ys = f.Axis(ChartAxisId::kLeftY).scale;
    // Uses the scales of the same frame, which lets the paths be compared for exact equality.
    auto pixels = [&](std::vector<std::pair<double, double>> values) {
        std::vector<std::pair<double, double>> out;
        for (auto [x, y] : values) out.push_back({xs.ToPixel(x), ys.ToPixel(y)});
        return out;
    };
    // Changes only the curve kind and reuses the one frame, so the results differ by the shape of
    // the line alone.
    auto pathOf = [&](ChartCurve curve) {
        chart.GetSeries(0).curve = curve;
        ChartPath path;
        chart.BuildPath(0, f, measure, path);
        std::vector<std::pair<double, double>> out;
        for (const ChartPoint& p : path.points) out.push_back({p.x, p.y});
        return out;
    };
    EXPECT_EQ(pathOf(ChartCurve::kLine), pixels({{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    // A step holds the old value up to the next x and rises there, at 2; the reversed one rises at
    // once, at 1. Level stretches add no corner, so four samples give five points.
    EXPECT_EQ(pathOf(ChartCurve::kStep), pixels({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(pathOf(ChartCurve::kReversedStep), pixels({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}}));
    EXPECT_TRUE(pathOf(ChartCurve::kNoLine).empty());

    // The monotone spline stays between its points' values; the Catmull-Rom one swings past them.
    auto extremes = [](const std::vector<std::pair<double, double>>& path) {
        double lo = 1e300, hi = -1e300;
        for (auto [x, y] : path) {
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        return std::pair{lo, hi};
    };
    const auto hermite = extremes(pathOf(ChartCurve::kSplineHermite));
    // Pixels count downwards, so value 1 gives the smallest pixel and value 0 the largest.
    EXPECT_GE(hermite.first, ys.ToPixel(1.0) - 1e-9);
    EXPECT_LE(hermite.second, ys.ToPixel(0.0) + 1e-9);
    const auto spline = pathOf(ChartCurve::kSpline);
    EXPECT_GT(spline.size(), 10u);
    const auto catmull = extremes(spline);
    // Going past either end by more than half a pixel is enough; the test does not say which.
    EXPECT_TRUE(catmull.first < ys.ToPixel(1.0) - 0.5 || catmull.second > ys.ToPixel(0.0) + 0.5);
}

TEST(ChartModelTest, LinesLeavingThePlotAreClippedAndMarkersAndLabelsThinned) {
    FixedMeasure measure;
    CChartModel chart;
    chart.Axis(ChartAxisId::kX).automatic = false;
    chart.Axis(ChartAxisId::kX).fixedRange = {0.0, 1.0};
    chart.Axis(ChartAxisId::kLeftY).automatic = false;
    chart.Axis(ChartAxisId::kLeftY).fixedRange = {0.0, 1.0};
    // The middle point lies immensely far to the right. The line leaves at height 0.5 but comes
    // back in at about 0.9, the height of the last point, so the two parts cannot be joined and
    // need separate starts.
    chart.AddSeries(Series({0.5, 1e300, 0.5}, {0.5, 0.5, 0.9}));
    // The first two points are 0.001 of the axis apart, less than a pixel in a picture 600 wide,
    // so their labels would cover each other.
    ChartSeries labelled = Series({0.2, 0.201, 0.8}, {0.5, 0.5, 0.5});
    labelled.showDataLabels = true;
    chart.AddSeries(labelled);
    const ChartFrame f = chart.Layout(600, 400, measure);
    ChartPath path;
    chart.BuildPath(0, f, measure, path);
    ASSERT_EQ(path.starts.size(), 2u);  // out to the right edge, back in from it elsewhere
    for (const ChartPoint& p : path.points) {
        // Clipping may leave the line up to 3 pixels beyond the right edge; the 1e-9 covers
        // rounding.
        EXPECT_LE(p.x, f.plot.right + 3.0 + 1e-9);
        EXPECT_GE(p.x, f.plot.left);
    }
    chart.BuildPath(1, f, measure, path);
    ASSERT_EQ(path.labels.size(), 2u);  // the second point's label would overlap the first's
    EXPECT_EQ(path.labels[0].text, "0.5");
    // The second label kept belongs to the third point, which shows that the crowded one was
    // dropped.
    EXPECT_EQ(path.labels[1].at.x, f.Axis(ChartAxisId::kX).scale.ToPixel(0.8));

    CChartModel dense;
    ChartSeries d;
    for (int i = 0; i < 1000; ++i) {
        d.x.push_back(i);
        d.y.push_back(0.0);
    }
    d.showMarkers = true;
    d.markerSize = 8;
    dense.AddSeries(d);
    const ChartFrame g = dense.Layout(600, 400, measure);
    dense.BuildPath(0, g, measure, path);
    // Markers of size 8 end up 4 to 5 pixels apart, about half their size. A plot 500 pixels wide
    // may hold between 100 and 126 of them, far fewer than the 1000 points.
    EXPECT_LE(path.markers.size(), static_cast<size_t>(g.plot.Width() / 4 + 1));
    EXPECT_GE(path.markers.size(), static_cast<size_t>(g.plot.Width() / 5));
}

TEST(ChartModelTest, TinyPicturesAndConstantSeriesStayFinite) {
    FixedMeasure measure;
    CChartModel chart;
    chart.AddSeries(Series({1, 1, 1}, {0, 0, 0}));
    // Huge opposite values on the right axis and a constant x on both series try the range rules
    // together; no pixel may come out infinite or NaN.
    chart.AddSeries(Series({1, 1}, {3e100, -3e100}, true));
    // The smaller pictures have little or no room once labels are placed, and the plot must then
    // shrink to 0, not to a negative size.
    for (auto [w, h] : {std::pair{800, 500}, std::pair{40, 30}, std::pair{0, 0}}) {
        const ChartFrame f = chart.Layout(w, h, measure);
        EXPECT_GE(f.plot.Width(), 0);
        EXPECT_GE(f.plot.Height(), 0);
        for (int s = 0; s < 2; ++s) {
            ChartPath path;
            chart.BuildPath(s, f, measure, path);
            for (const ChartPoint& p : path.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
        for (const ChartAxisFrame& axis : f.axes) {
            for (const ChartTick& t : axis.major) EXPECT_TRUE(std::isfinite(axis.scale.ToPixel(t.value)));
            // Starts at 1 to compare each tick with the one before, so axes with no minor ticks or
            // a single one pass without a check.
            for (size_t i = 1; i < axis.minor.size(); ++i)  // minor ticks never crowd
                EXPECT_GE(std::fabs(axis.scale.ToPixel(axis.minor[i]) - axis.scale.ToPixel(axis.minor[i - 1])), 7.0);
        }
    }
}

}  // namespace
}  // namespace lumivo
