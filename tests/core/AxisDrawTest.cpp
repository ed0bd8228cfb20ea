#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "AxisText.h"
#include "CDataAxis.h"
#include "CPlotRangeSelector.h"
#include "IAxisPainter.h"

using namespace lumivo;

namespace {

struct Line {
    int x0, y0, x1, y1;
    bool operator==(const Line&) const = default;
};

struct Text {
    int x, y;
    std::string text;
    AxisFont font;
    uint32_t colour;
};

// Records every call. Texts measure height/2 pixels per byte (one more per byte in bold) by the
// font's height, so expected positions can be worked out by hand.
class RecordingPainter : public IAxisPainter {
public:
    void SelectPen(int width, uint32_t colour) override {
        penWidth = width;
        penColour = colour;
        ++selects;
    }
    void RestorePen() override { ++restores; }
    void DrawLine(int x0, int y0, int x1, int y1) override { lines.push_back({x0, y0, x1, y1}); }
    DeviceSize MeasureText(const std::string& text, const AxisFont& font) override {
        const int n = static_cast<int>(text.size());
        return {n * (font.height / 2) + (font.weight >= 700 ? n : 0), font.height};
    }
    void DrawText(int x, int y, const std::string& text, const AxisFont& font, uint32_t colour) override {
        texts.push_back({x, y, text, font, colour});
    }

    // Positions of lines of one shape: horizontal ticks (x, top)-(x, top + length) give x,
    // vertical ticks (right + dx0, y)-(right + dx1, y) give y.
    std::vector<int> HorizontalTicks(int top, int length) const {
        std::vector<int> xs;
        for (const Line& l : lines)
            if (l.x0 == l.x1 && l.y0 == top && l.y1 == top + length) xs.push_back(l.x0);
        return xs;
    }
    std::vector<int> VerticalTicks(int x0, int x1) const {
        std::vector<int> ys;
        for (const Line& l : lines)
            if (l.y0 == l.y1 && l.x0 == x0 && l.x1 == x1) ys.push_back(l.y0);
        return ys;
    }
    std::vector<std::string> TextStrings() const {
        std::vector<std::string> s;
        for (const Text& t : texts) s.push_back(t.text);
        return s;
    }

    int penWidth = 0;
    uint32_t penColour = 0;
    int selects = 0;
    int restores = 0;
    std::vector<Line> lines;
    std::vector<Text> texts;
};

constexpr uint32_t kBlue = 0xFF0000;

// 0..10 with major ticks every 5 and minor ticks every 1, no decimals.
CDataAxis TenUnitAxis(int reverse = 0) {
    CDataAxis a;
    a.Set(11, 0.0, 10.0, "Time", "s", 0, 0, 5.0, 1.0, reverse);
    return a;
}

void DrawHorizontal(CDataAxis& a, RecordingPainter& p, DeviceRect rect, bool drawLabels = true,
                    const CPlotRangeSelector* zoom = nullptr) {
    a.Draw(p, rect, false, drawLabels, false, zoom, 2, "Arial", nullptr, kBlue, 0, 0);
}

std::vector<int> Steps(int from, int to, int step) {
    std::vector<int> v;
    for (int x = from; step > 0 ? x <= to : x >= to; x += step) v.push_back(x);
    return v;
}

void ExpectText(const Text& t, int x, int y, const std::string& text, int height, int orientation) {
    SCOPED_TRACE(text);
    EXPECT_EQ(t.x, x);
    EXPECT_EQ(t.y, y);
    EXPECT_EQ(t.text, text);
    EXPECT_EQ(t.font, (AxisFont{"Arial", height, 400, orientation}));
    EXPECT_EQ(t.colour, kBlue);
}

}  // namespace

TEST(AxisDraw, HorizontalTicksLabelsAndTitle) {
    CDataAxis a = TenUnitAxis();
    RecordingPainter p;
    DrawHorizontal(a, p, {0, 0, 101, 40});  // one unit per 10 pixels

    EXPECT_EQ(p.selects, 1);
    EXPECT_EQ(p.restores, 1);
    EXPECT_EQ(p.penWidth, 2);
    EXPECT_EQ(p.penColour, kBlue);
    EXPECT_EQ(p.HorizontalTicks(0, 6), (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(p.HorizontalTicks(0, 4), Steps(0, 100, 10));
    std::vector<int> axisPixels;
    for (const Line& l : p.lines)
        if (l.y0 == 0 && l.y1 == 0 && l.x1 == l.x0 + 1) axisPixels.push_back(l.x1);
    EXPECT_EQ(axisPixels, Steps(0, 100, 1));

    // Label height 40/4 = 10. The label of x = 0 would reach left of 0 and is skipped; the
    // title (height 12) is centred below the labels' lower edge, 8 + 10 + (40 - 18)/2 = 29.
    ASSERT_EQ(p.texts.size(), 3u);
    ExpectText(p.texts[0], 48, 8, "5", 10, 0);
    ExpectText(p.texts[1], 95, 8, "10", 10, 0);
    ExpectText(p.texts[2], 50 - 24, 29 - 6, "Time / s", 12, 0);
}

// Ticks stepped from a start that is not a multiple of the spacing land a rounding error off zero:
// the label there is "0.0", never "-0.0".
TEST(AxisDraw, ATickARoundingErrorBelowZeroIsLabelledZero) {
    CDataAxis a;
    a.Set(7, -0.3, 0.3, "x", "m", 0, 1, 0.1, 0.1, 0);
    RecordingPainter p;
    a.Draw(p, {0, 0, 601, 40}, false, true, false, nullptr, 1, "Arial", nullptr, kBlue, 0, 0);
    std::vector<std::string> labels;
    for (const Text& t : p.texts) labels.push_back(t.text);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "0.0"), labels.end());
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "-0.0"), labels.end());
}

TEST(AxisDraw, HorizontalLabelsNeedMoreThanFourPixelsOfGapAndStandEvenly) {
    // Labels "nn.00" are 25 pixels wide; one unit is 29 pixels (gap 4) or 30 pixels (gap 5). Where
    // they are too close every second tick from zero keeps its label; the label of x = 0 would reach
    // left of 0 and is skipped.
    const struct {
        int width;
        std::vector<std::string> labels;
    } cases[] = {
        {291, {"12.00", "14.00", "16.00", "18.00", "20.00", "Time / s"}},
        {301,
         {"11.00", "12.00", "13.00", "14.00", "15.00", "16.00", "17.00", "18.00", "19.00", "20.00",
          "Time / s"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        CDataAxis a;
        a.Set(11, 10.0, 20.0, "Time", "s", 0, 2, 1.0, 0.5, 0);
        RecordingPainter p;
        DrawHorizontal(a, p, {0, 0, c.width, 40});
        EXPECT_EQ(p.HorizontalTicks(0, 6).size(), 11u);
        EXPECT_EQ(p.TextStrings(), c.labels);
    }
}

TEST(AxisDraw, ReversedHorizontalAxisRunsRightToLeftAndLabelsEveryTick) {
    CDataAxis a = TenUnitAxis(1);
    RecordingPainter p;
    DrawHorizontal(a, p, {0, 0, 101, 40}, false);
    EXPECT_EQ(p.HorizontalTicks(0, 6), (std::vector<int>{100, 50, 0}));
    ASSERT_EQ(p.texts.size(), 3u);  // no title without drawLabels, but the tick labels stay
    ExpectText(p.texts[0], 98, 8, "0", 10, 0);
    ExpectText(p.texts[1], 48, 8, "5", 10, 0);
    ExpectText(p.texts[2], -5, 8, "10", 10, 0);
}

TEST(AxisDraw, VerticalTicksLabelsAndRotatedTitle) {
    CDataAxis a;
    a.Set(11, 0.0, 10.0, "Power", "W", 0, 0, 5.0, 1.0, 0);
    RecordingPainter p;
    a.Draw(p, {0, 0, 50, 100}, true, true, false, nullptr, 1, "Arial", nullptr, kBlue, 0, 0);

    EXPECT_EQ(p.VerticalTicks(50, 44), (std::vector<int>{100, 50, 0}));
    EXPECT_EQ(p.VerticalTicks(51, 47), Steps(100, 0, -10));
    int axisPixels = 0;
    for (const Line& l : p.lines) axisPixels += l.x0 == 51 && l.x1 == 51 && l.y1 == l.y0 - 1;
    EXPECT_EQ(axisPixels, 101);

    // Label height trunc(50 · 0.185...) = 9, 4 pixels per digit; labels end 8 pixels left of
    // the axis. The title (height 11) is measured bold, 9 · 5 + 9 = 54 wide, and reads upward
    // left of the widest label.
    ASSERT_EQ(p.texts.size(), 4u);
    ExpectText(p.texts[0], 38, 96, "0", 9, 0);
    ExpectText(p.texts[1], 38, 46, "5", 9, 0);
    ExpectText(p.texts[2], 34, -4, "10", 9, 0);
    ExpectText(p.texts[3], 34 - 16, 50 + 27, "Power / W", 11, 900);
}

TEST(AxisDraw, ReversedVerticalAxisStartsOneRowBelowTheTop) {
    CDataAxis a;
    a.Set(11, 0.0, 10.0, "Power", "W", 0, 0, 5.0, 1.0, 1);
    RecordingPainter p;
    a.Draw(p, {0, 0, 50, 100}, true, false, false, nullptr, 1, "Arial", nullptr, kBlue, 0, 0);
    EXPECT_EQ(p.VerticalTicks(50, 44), (std::vector<int>{1, 51, 101}));
    EXPECT_TRUE(p.texts.empty());
}

TEST(AxisDraw, PowerOfTenLabels) {
    CDataAxis a;
    a.Set(11, 0.0, 10.0, "Power", "W", 0, 0, 5.0, 1.0, 0);
    RecordingPainter p;
    a.Draw(p, {0, 0, 50, 100}, true, true, true, nullptr, 1, "Arial", nullptr, kBlue, 0, 0);

    // At y = 50: exponent "5" at height 9·75/100 = 6 measures 4 bold, "10" at 9 measures 10 bold;
    // xb = 50 - 8 - 4 - 10 = 28, yb = 50 - 3 - 4 = 43.
    ASSERT_EQ(p.texts.size(), 7u);
    ExpectText(p.texts[2], 28, 44, "10", 9, 0);
    ExpectText(p.texts[3], 38, 43, "5", 6, 0);
    // The widest label ("10" raised to "10": xb = 50 - 8 - 8 - 10) places the title.
    ExpectText(p.texts[6], 24 - 16, 77, "Power / W", 11, 900);
}

// Boxes of the texts a painter recorded that are not the axis title, as left, top, right, bottom.
std::vector<std::array<int, 4>> LabelBoxes(const RecordingPainter& p) {
    std::vector<std::array<int, 4>> boxes;
    for (const Text& t : p.texts) {
        if (t.font.orientation != 0) continue;
        const int n = static_cast<int>(t.text.size());
        boxes.push_back({t.x, t.y, t.x + n * (t.font.height / 2), t.y + t.font.height});
    }
    return boxes;
}

bool AnyOverlap(const std::vector<std::array<int, 4>>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t k = i + 1; k < boxes.size(); ++k)
            if (boxes[i][0] < boxes[k][2] && boxes[k][0] < boxes[i][2] && boxes[i][1] < boxes[k][3] &&
                boxes[k][1] < boxes[i][3])
                return true;
    return false;
}

// Ticks 4 pixels apart with labels 9 high: every third tick from zero keeps its label, and the title,
// longer than the axis, is left out rather than drawn beyond it.
TEST(AxisDraw, VerticalLabelsTooCloseAreThinnedAndATitleWithoutRoomIsLeftOut) {
    for (int reverse : {0, 1}) {
        SCOPED_TRACE(reverse);
        CDataAxis a;
        a.Set(11, 0.0, 10.0, "Power", "W", 0, 0, 1.0, 0.5, reverse);
        RecordingPainter p;
        a.Draw(p, {0, 0, 50, 40}, true, true, false, nullptr, 1, "Arial", nullptr, kBlue, 9, 11);
        EXPECT_EQ(p.VerticalTicks(50, 44).size(), 11u);
        std::vector<std::string> labels = p.TextStrings();
        std::sort(labels.begin(), labels.end());
        EXPECT_EQ(labels, (std::vector<std::string>{"0", "3", "6", "9"}));
        EXPECT_FALSE(AnyOverlap(LabelBoxes(p)));
    }
    // With room for all of them every tick keeps its label and the title is drawn.
    CDataAxis a;
    a.Set(11, 0.0, 10.0, "Power", "W", 0, 0, 1.0, 0.5, 0);
    RecordingPainter p;
    a.Draw(p, {0, 0, 50, 200}, true, true, false, nullptr, 1, "Arial", nullptr, kBlue, 9, 11);
    EXPECT_EQ(p.texts.size(), 12u);
    EXPECT_EQ(p.texts.back().text, "Power / W");
}

// On a short axis minor ticks a pixel or two apart merged into a solid bar. They are thinned to every
// step-th from zero, with a step that divides the minor ticks per major one, so that those drawn stand
// at least 4 pixels apart and split each major interval evenly; none are drawn where only the ones on
// the major ticks would be left. Axes with room keep all of them.
TEST(AxisDraw, MinorTicksTooCloseAreThinnedAndSplitTheMajorIntervalsEvenly) {
    const struct {
        double max, major, minor;
        bool vertical;
        int length;  // rows or columns, one unit apart per pixel at max = length
        std::vector<int> minorAt;
    } cases[] = {
        {60.0, 20.0, 2.0, true, 60, Steps(60, 0, -4)},  // 2 px: every second
        {60.0, 10.0, 1.0, true, 60, Steps(60, 0, -5)},  // 1 px: every fifth, halving each interval
        {60.0, 10.0, 1.0, false, 60, Steps(0, 60, 5)},
        {900.0, 100.0, 10.0, true, 60, {}},               // 0.67 px: only the major ticks would be left
        {60.0, 10.0, 1.0, true, 240, Steps(240, 0, -4)},  // 4 px: all of them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.max << " over " << c.length << (c.vertical ? " rows" : " columns"));
        CDataAxis a;
        a.Set(11, 0.0, c.max, "Power", "W", 0, 0, c.major, c.minor, 0);
        RecordingPainter p;
        const DeviceRect rect =
            c.vertical ? DeviceRect{0, 0, 50, c.length} : DeviceRect{0, 0, c.length + 1, 40};
        a.Draw(p, rect, c.vertical, true, false, nullptr, 1, "Arial", nullptr, kBlue, 9, 11);
        const std::vector<int> minor = c.vertical ? p.VerticalTicks(51, 47) : p.HorizontalTicks(0, 4);
        EXPECT_EQ(minor, c.minorAt);
        // The major ticks stay, every one of them.
        const size_t majors = static_cast<size_t>(c.max / c.major) + 1;
        EXPECT_EQ((c.vertical ? p.VerticalTicks(50, 44) : p.HorizontalTicks(0, 6)).size(), majors);
        EXPECT_EQ(a.MinorTicks, c.minor);
    }
}

// A reversed axis labels its ticks from the right; each label keeps more than four pixels from the one
// drawn before it, as on an axis that is not reversed.
TEST(AxisDraw, ReversedHorizontalLabelsKeepClearOfEachOther) {
    CDataAxis a;
    a.Set(11, 0.0, 10.0, "Time", "s", 0, 2, 1.0, 0.5, 1);
    RecordingPainter p;
    DrawHorizontal(a, p, {0, 0, 101, 40});
    EXPECT_EQ(p.HorizontalTicks(0, 6).size(), 11u);
    EXPECT_EQ(p.TextStrings(), (std::vector<std::string>{"0.00", "3.00", "6.00", "9.00", "Time / s"}));
    EXPECT_FALSE(AnyOverlap(LabelBoxes(p)));
}

// A title that would be cut by the bottom or the sides of the axis's rectangle is left out.
TEST(AxisDraw, HorizontalTitleWithoutRoomIsLeftOut) {
    const struct {
        DeviceRect rect;
        bool title;
    } cases[] = {
        // Labels 10 high, title 12: its centre 8 + 10 + (h - 18)/2 from the top.
        {{0, 0, 101, 40}, true},
        {{0, 0, 101, 29}, true},
        {{0, 0, 101, 28}, false},
        {{0, 0, 101, 20}, false},
        // "Time / s" is 48 wide.
        {{0, 0, 48, 40}, true},
        {{0, 0, 47, 40}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect.Height());
        SCOPED_TRACE(c.rect.Width());
        CDataAxis a = TenUnitAxis();
        RecordingPainter p;
        a.Draw(p, c.rect, false, true, false, nullptr, 1, "Arial", nullptr, kBlue, 10, 12);
        const std::vector<std::string> texts = p.TextStrings();
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "Time / s") != texts.end(), c.title);
    }
}

TEST(AxisDraw, AxisLabelCarriesThePrefixOfTheExponent) {
    const struct {
        int pow;
        int showTitle;
        int showUnit;
        const char* unit;
        const char* label;
    } cases[] = {
        {-18, 1, 1, "s", "t / as"}, {-12, 1, 1, "s", "t / ps"}, {-6, 1, 1, "s", "t / µs"},
        {0, 1, 1, "s", "t / s"},    {3, 1, 1, "Hz", "t / kHz"}, {15, 1, 1, "W", "t / PW"},
        {1, 1, 1, "s", "t"},        {18, 1, 1, "s", "t"},       {-12, 0, 1, "s", " / ps"},
        {-12, 1, 0, "s", "t"},      {-12, 1, 1, "", "t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CDataAxis a;
        a.Set(11, 0.0, 10.0, "t", c.unit, c.pow, 0, 5.0, 1.0, 0);
        a.show_title = c.showTitle;
        a.show_unit = c.showUnit;
        RecordingPainter p;
        DrawHorizontal(a, p, {0, 0, 101, 40});
        ASSERT_FALSE(p.texts.empty());
        EXPECT_EQ(p.texts.back().text, c.label);
    }
}

TEST(AxisDraw, FontHeights) {
    const DeviceRect horizontal{0, 0, 101, 40};
    const DeviceRect vertical{0, 0, 50, 100};
    // Given heights are drawn in larger areas, where their titles fit.
    const DeviceRect wideHorizontal{0, 0, 201, 60};
    const DeviceRect wideVertical{0, 0, 80, 200};
    // A limit rectangle smaller than the axis area bounds the derived heights: its width for a
    // horizontal axis (20 / 4), its height for a vertical one (trunc(28 · 0.185...)).
    const DeviceRect limit{0, 0, 20, 28};
    const struct {
        bool vertical;
        const DeviceRect* limit;
        int labelHeight;
        int titleHeight;
        int expectedLabel;
        int expectedTitle;
    } cases[] = {
        {false, nullptr, 14, 20, 14, 20}, {true, nullptr, 14, 20, 14, 20},  // given heights win
        {false, &limit, 14, 20, 14, 20},  {false, &limit, 0, 30, 5, 7},
        {true, &limit, 0, 30, 5, 7},      {false, nullptr, 0, 30, 10, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical " : "horizontal ") << c.labelHeight
                                        << (c.limit ? " limited" : ""));
        CDataAxis a = TenUnitAxis();
        RecordingPainter p;
        const bool given = c.labelHeight > 0;
        const DeviceRect& rect =
            c.vertical ? (given ? wideVertical : vertical) : (given ? wideHorizontal : horizontal);
        a.Draw(p, rect, c.vertical, true, false, nullptr, 1, "Arial", c.limit, kBlue, c.labelHeight,
               c.titleHeight);
        ASSERT_GE(p.texts.size(), 2u);
        EXPECT_EQ(p.texts.front().font.height, c.expectedLabel);
        EXPECT_EQ(p.texts.back().font.height, c.expectedTitle);
    }
}

TEST(AxisDraw, InvertedRangeIsStoredAscending) {
    CDataAxis a;
    a.Set(11, 10.0, 0.0, "Time", "s", 0, 0, 5.0, 1.0, 0);
    RecordingPainter p;
    DrawHorizontal(a, p, {0, 0, 101, 40});
    EXPECT_EQ(a.dMin, 0.0);
    EXPECT_EQ(a.dMax, 10.0);
    EXPECT_EQ(p.HorizontalTicks(0, 6), (std::vector<int>{0, 50, 100}));
}

TEST(AxisDraw, ZoomDrawsTheSelectionAndLeavesTheAxisAsItWas) {
    CDataAxis a = TenUnitAxis();
    CPlotRangeSelector zoom(11);
    zoom.Select(8, 2);  // either order
    RecordingPainter p;
    DrawHorizontal(a, p, {0, 0, 601, 40}, true, &zoom);
    // 2..8 scales to ticks of 1 with one decimal; 2.0 sits on x = 0 and is skipped.
    EXPECT_EQ(p.HorizontalTicks(0, 6), Steps(0, 600, 100));
    EXPECT_EQ(p.TextStrings(),
              (std::vector<std::string>{"3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "Time / s"}));
    EXPECT_EQ(a.MajorTicks, 5.0);
    EXPECT_EQ(a.MinorTicks, 1.0);
    EXPECT_EQ(a.decimal, 0);
    EXPECT_EQ(a.pow, 0);
    EXPECT_EQ(a.dMin, 0.0);
    EXPECT_EQ(a.dMax, 10.0);

    // A selection three decades narrower shows its own prefix for the call only.
    CDataAxis wide;
    wide.Set(10001, 0.0, 1000.0, "t", "s", 0, 0, 200.0, 20.0, 0);
    CPlotRangeSelector narrow(10001);
    narrow.Select(0, 1);
    RecordingPainter q;
    DrawHorizontal(wide, q, {0, 0, 101, 40}, true, &narrow);
    ASSERT_FALSE(q.texts.empty());
    EXPECT_EQ(q.texts.back().text, "t / ms");
    EXPECT_EQ(wide.pow, 0);
    EXPECT_EQ(wide.MajorTicks, 200.0);
}

TEST(AxisDraw, DegenerateAxesDrawNothingOrOnlyTheLine) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // No positive span: nothing at all, not even a pen.
    for (const auto& range : {std::pair{3.0, 3.0}, std::pair{kNaN, 1.0}, std::pair{0.0, kNaN}}) {
        CDataAxis a;
        a.Set(11, range.first, range.second, "t", "s", 0, 0, 5.0, 1.0, 0);
        RecordingPainter p;
        DrawHorizontal(a, p, {0, 0, 101, 40});
        EXPECT_EQ(p.selects, 0);
        EXPECT_TRUE(p.lines.empty());
        EXPECT_TRUE(p.texts.empty());
    }
    // Spacings of 0 (an exhausted tick search): the axis line and the title, no ticks.
    CDataAxis noTicks = TenUnitAxis();
    noTicks.MajorTicks = 0.0;
    noTicks.MinorTicks = 0.0;
    RecordingPainter p;
    DrawHorizontal(noTicks, p, {0, 0, 101, 40});
    EXPECT_EQ(p.lines.size(), 101u);
    EXPECT_EQ(p.TextStrings(), (std::vector<std::string>{"Time / s"}));
    EXPECT_EQ(p.restores, 1);
}

TEST(AxisDraw, SpacingsBelowThePixelPitchOrPrecisionStayBounded) {
    const struct {
        double min, max, major, minor;
        DeviceRect rect;
        bool vertical;
    } cases[] = {
        {1e15, 1e15 + 64.0, 1e-10, 1e-11, {0, 0, 101, 40}, false},  // lost in the value's precision
        {0.0, 10.0, 1e-9, 1e-10, {0, 0, 101, 40}, false},           // 10^10 ticks in the range
        {0.0, 10.0, 1e-9, 1e-10, {0, 0, 50, 100}, true},
        {0.0, 10.0, 5.0, 1.0, {5, 0, 6, 40}, false},   // a single column has no pixel pitch
        {0.0, 10.0, 5.0, 1.0, {0, 10, 50, 10}, true},  // a single row neither
        {0.0, 10.0, 5.0, 1.0, {10, 0, 0, 40}, false},  // no width
        {0.0, 10.0, 5.0, 1.0, {0, 10, 50, 0}, true},   // no height
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << " on " << c.rect.Width() << "x" << c.rect.Height());
        CDataAxis a;
        a.Set(11, c.min, c.max, "t", "s", 0, 2, c.major, c.minor, 0);
        RecordingPainter p;
        a.Draw(p, c.rect, c.vertical, true, false, nullptr, 1, "Arial", nullptr, kBlue, 0, 0);
        const int pixels = std::max(1, c.vertical ? c.rect.Height() + 1 : c.rect.Width());
        EXPECT_LE(p.lines.size(), 3u * pixels);  // at most a major, a minor and a line pixel each
        EXPECT_EQ(p.selects, p.restores);
        EXPECT_EQ(a.MajorTicks, c.major);
    }
}

TEST(AxisText, FontsAndExtents) {
    RecordingPainter p;
    const DeviceSize measured = MeasureText(p, "abcd", "Arial", 10, 700);
    EXPECT_EQ(measured, (DeviceSize{24, 10}));
    EXPECT_EQ(MeasureTextWithFont(p, "abcd", "Arial", 10, 400), (DeviceSize{20, 10}));

    // The extent of a rotated text is that of the unrotated one; only rotate 1 turns the text.
    const int rotations[][2] = {{1, 900}, {0, 0}, {2, 0}};
    for (const auto& r : rotations) {
        p.texts.clear();
        const DeviceSize drawn = DrawTextWithFont(p, {7, 9}, "abcd", "Arial", 10, r[0], kBlue, 700);
        EXPECT_EQ(drawn, (DeviceSize{24, 10}));
        ASSERT_EQ(p.texts.size(), 1u);
        EXPECT_EQ(p.texts[0].font, (AxisFont{"Arial", 10, 700, r[1]}));
        EXPECT_EQ(p.texts[0].x, 7);
        EXPECT_EQ(p.texts[0].y, 9);
    }
    p.texts.clear();
    DrawLabelText(p, {0, 0}, "x", "Courier", 12, 1, kBlue);
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_EQ(p.texts[0].font, (AxisFont{"Courier", 12, 400, 900}));
}

TEST(PlotRangeSelector, KeepsTheSelectionOnTheCurve) {
    CPlotRangeSelector s(100);
    EXPECT_EQ(s.GetFirstSelected(), 0);
    EXPECT_EQ(s.GetLastSelected(), 99);
    s.Select(120, -5);
    EXPECT_EQ(s.GetFirstSelected(), 99);
    EXPECT_EQ(s.GetLastSelected(), 0);
    s.SetPointCount(100);  // same curve length: the selection stays
    EXPECT_EQ(s.GetFirstSelected(), 99);
    s.SetPointCount(50);
    EXPECT_EQ(s.GetFirstSelected(), 0);
    EXPECT_EQ(s.GetLastSelected(), 49);
    s.SetPointCount(0);
    s.Select(3, 4);
    EXPECT_EQ(s.GetFirstSelected(), 0);
    EXPECT_EQ(s.GetLastSelected(), 0);

    // Reset selects everything even when the count stays, and nothing for no points.
    s.Reset(50);
    s.Select(10, 20);
    s.Reset(50);
    EXPECT_EQ(s.GetFirstSelected(), 0);
    EXPECT_EQ(s.GetLastSelected(), 49);
    s.Reset(0);
    EXPECT_EQ(s.GetPointCount(), 0);
    EXPECT_LT(s.GetLastSelected(), s.GetFirstSelected());
}
