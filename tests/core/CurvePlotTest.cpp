// The curve plot's rules without a window: the reduction of a sample window to pixel columns and the
// range selector's band and zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "CPlotRangeSelector.h"
#include "CurveColumns.h"

namespace lumivo {
namespace {

TEST(CurveColumnsTest, ManySamplesKeepTheLargestPerColumnAndASpikeShowsAtFullHeight) {
    std::vector<double> values(16384, 0.01);
    values[9876] = 1.0;
    values[100] = -0.5;
    std::vector<int> columns;
    ReduceToColumns(values.data(), static_cast<int>(values.size()), 500, 200, false, columns);
    ASSERT_EQ(columns.size(), 500u);
    const int spike = static_cast<int>(std::lround(9876.0 * 499 / 16383));
    EXPECT_EQ(columns[spike], 200);
    EXPECT_EQ(columns[3], -100);  // the negative sample outweighs its neighbours in its column
    EXPECT_EQ(columns[250], 2);
    EXPECT_EQ(std::count(columns.begin(), columns.end(), 200), 1);
}

TEST(CurveColumnsTest, FewSamplesAreInterpolatedAndReversedWindowsRunRightToLeft) {
    const double values[] = {0.0, 1.0, 0.0};
    std::vector<int> columns;
    ReduceToColumns(values, 3, 101, 100, false, columns);
    EXPECT_EQ(columns[0], 0);
    EXPECT_EQ(columns[25], 50);
    EXPECT_EQ(columns[50], 100);
    EXPECT_EQ(columns[75], 50);
    EXPECT_EQ(columns[100], 0);

    const double ramp[] = {1.0, 0.5, 0.0, 0.0};
    ReduceToColumns(ramp, 4, 10, 10, true, columns);
    EXPECT_EQ(columns[9], 10);  // the first sample in the rightmost column
    EXPECT_EQ(columns[0], 0);

    const double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    ReduceToColumns(odd, 2, 3, 10, false, columns);
    EXPECT_EQ(columns, (std::vector<int>{0, 20, 40}));  // NaN is 0, infinity is held at 4 × full scale

    const double one[] = {0.7};
    ReduceToColumns(one, 1, 5, 10, false, columns);  // one sample: a flat line on the baseline
    EXPECT_EQ(columns, (std::vector<int>(5, 0)));
}

class RecordingWindow : public IPlotSelectorWindow {
public:
    void CaptureMouse() override { ++captures; }
    void RedrawNow() override { ++redraws; }
    void BandMoved(const DeviceRect* previous, const DeviceRect& current) override {
        hadPrevious = previous != nullptr;
        band = current;
        ++moves;
    }
    int captures = 0;
    int redraws = 0;
    int moves = 0;
    bool hadPrevious = false;
    DeviceRect band;
};

class RangeSelectorTest : public testing::Test {
protected:
    // 101 samples over 100 pixel columns starting at x = 50: sample j sits at x = 50 + j.
    void SetUp() override { selector.SetRange(false, 101, kRect); }
    void Press(int x) { ASSERT_TRUE(selector.OnLButtonDown({x, 100}, window)); }
    void DragTo(int x) { selector.OnMouseMove(1, {x, 100}, window); }

    static constexpr DeviceRect kRect{50, 20, 150, 220};
    CPlotRangeSelector selector;
    RecordingWindow window;
};

TEST_F(RangeSelectorTest, ABandWiderThanFourSamplesZoomsANarrowerOneIsOnlyCleared) {
    EXPECT_FALSE(selector.OnLButtonDown({150, 100}, window));  // the right edge is outside
    EXPECT_FALSE(selector.OnLButtonDown({60, 220}, window));
    EXPECT_EQ(window.captures, 0);

    Press(60);
    EXPECT_TRUE(selector.IsDragging());
    EXPECT_EQ(window.captures, 1);
    EXPECT_EQ(window.redraws, 1);
    EXPECT_EQ(selector.GetBandAnchor(), 10);
    DragTo(64);
    EXPECT_TRUE(window.hadPrevious);
    EXPECT_EQ(window.band, (DeviceRect{60, 20, 65, 221}));
    selector.OnMouseMove(0, {64, 100}, window);  // button up: the drag ends, the band stays
    EXPECT_FALSE(selector.IsDragging());
    EXPECT_TRUE(selector.IsHovering());
    DeviceRect band;
    ASSERT_TRUE(selector.GetBandRect(band));
    EXPECT_EQ(band, (DeviceRect{60, 20, 65, 221}));

    Press(62);  // inside a band 4 samples wide: cleared, no zoom
    EXPECT_EQ(selector.GetFirstSelected(), 0);
    EXPECT_EQ(selector.GetLastSelected(), 100);
    EXPECT_FALSE(selector.GetBandRect(band));

    Press(60);
    DragTo(80);
    selector.OnMouseMove(0, {80, 100}, window);
    Press(70);  // inside a band of 20 samples: zoom into it
    EXPECT_EQ(selector.GetFirstSelected(), 10);
    EXPECT_EQ(selector.GetLastSelected(), 30);
    EXPECT_EQ(selector.GetBandAnchor(), -1);
    EXPECT_EQ(selector.IndexAt(100), 20);  // 21 samples over 100 columns now
    EXPECT_EQ(selector.PixelOf(30), 150);
}

TEST_F(RangeSelectorTest, DragsAreClampedToThePlotAndReversedPlotsCountFromTheRight) {
    Press(140);
    DragTo(400);  // far right of the plot: held at its edge
    EXPECT_EQ(selector.GetBandCurrent(), 100);
    selector.OnMouseMove(0, {400, 100}, window);
    EXPECT_FALSE(selector.IsHovering());

    CPlotRangeSelector reversed;
    reversed.SetRange(true, 101, kRect);
    EXPECT_EQ(reversed.IndexAt(50), 100);
    EXPECT_EQ(reversed.IndexAt(150), 0);
    EXPECT_EQ(reversed.PixelOf(0), 150);
    EXPECT_EQ(reversed.PixelOf(100), 50);
}

TEST_F(RangeSelectorTest, ANewCountShowsTheWholeFieldTheSameCountKeepsTheZoom) {
    Press(60);
    DragTo(90);
    selector.OnMouseMove(0, {90, 100}, window);
    Press(70);
    ASSERT_EQ(selector.GetLastSelected(), 40);

    selector.SetRange(false, 101, kRect);
    EXPECT_EQ(selector.GetFirstSelected(), 10);
    EXPECT_EQ(selector.GetLastSelected(), 40);
    selector.SetRange(false, 30, kRect);  // fewer samples than the selection reaches
    EXPECT_EQ(selector.GetFirstSelected(), 0);
    EXPECT_EQ(selector.GetLastSelected(), 29);
    selector.Select(5, 10);
    selector.SetCount(30);
    EXPECT_EQ(selector.GetFirstSelected(), 5);
    selector.Reset(30);
    EXPECT_EQ(selector.GetFirstSelected(), 0);
    EXPECT_EQ(selector.GetLastSelected(), 29);
}

TEST_F(RangeSelectorTest, AOneSampleWindowMarksNoBandAndMapsNoPixels) {
    for (int count : {1, 0}) {
        SCOPED_TRACE(count);
        CPlotRangeSelector one;
        one.SetRange(false, count, kRect);
        EXPECT_FALSE(one.HasMapping());
        EXPECT_TRUE(one.OnLButtonDown({60, 100}, window));  // in the plot, but nothing to mark
        EXPECT_FALSE(one.IsDragging());
        one.OnMouseMove(1, {70, 100}, window);
        DeviceRect band;
        EXPECT_FALSE(one.GetBandRect(band));
    }
    CPlotRangeSelector flat;  // no width to map either
    flat.SetRange(false, 101, {50, 20, 50, 220});
    EXPECT_FALSE(flat.HasMapping());
    EXPECT_EQ(window.captures, 0);
    EXPECT_EQ(window.moves, 0);
}

}  // namespace
}  // namespace lumivo
