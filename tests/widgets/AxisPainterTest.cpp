// The wxDC painter of the axes: its lines leave out their end points as the axis code expects, its
// texts come out in the asked height, direction and colour, and an axis drawn into a bitmap has its
// ticks exactly where the axis code put them.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CDataAxis.h"
#include "CPlotRangeSelector.h"
#include "CWxAxisPainter.h"
#include "ColorRef.h"

namespace lumivo {
namespace {

using Pixel = std::pair<int, int>;  // x, y

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;

// A white 24-bit bitmap with a memory DC drawing into it.
class Canvas {
public:
    Canvas(int width, int height) : m_bitmap(width, height, 24), m_dc(m_bitmap) {
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
    }
    wxDC& dc() { return m_dc; }
    wxImage Image() {
        m_dc.SelectObject(wxNullBitmap);
        wxImage image = m_bitmap.ConvertToImage();
        m_dc.SelectObject(m_bitmap);
        return image;
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

bool IsWhite(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

// Fully or mostly covered pixels; the soft edges of text stay out.
bool IsDark(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
}

std::vector<Pixel> PaintedPixels(const wxImage& image) {
    std::vector<Pixel> pixels;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!IsWhite(image, x, y)) pixels.push_back({x, y});
    std::sort(pixels.begin(), pixels.end());
    return pixels;
}

std::vector<Pixel> Rect(int left, int top, int width, int height) {
    std::vector<Pixel> pixels;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) pixels.push_back({x, y});
    return pixels;
}

TEST(AxisPainterTest, LinesCoverStartToEndWithoutTheEndPoint) {
    struct Case {
        const char* what;
        int width;
        int x0, y0, x1, y1;
        std::vector<Pixel> painted;
    };
    const Case cases[] = {
        {"rightward", 1, 2, 2, 6, 2, Rect(2, 2, 4, 1)},
        {"leftward", 1, 6, 4, 2, 4, Rect(3, 4, 4, 1)},
        {"downward", 1, 8, 2, 8, 6, Rect(8, 2, 1, 4)},
        {"upward", 1, 10, 6, 10, 2, Rect(10, 3, 1, 4)},
        {"one pixel, as the axis line is drawn", 1, 4, 8, 5, 8, Rect(4, 8, 1, 1)},
        {"zero length", 1, 12, 2, 12, 2, {}},
        {"two wide: the extra pixel above", 2, 2, 10, 6, 10, Rect(2, 9, 4, 2)},
        {"three wide, upward", 3, 10, 14, 10, 10, Rect(9, 11, 3, 4)},
        {"width 0 is one pixel", 0, 2, 14, 5, 14, Rect(2, 14, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(20, 20);
        CWxAxisPainter painter(canvas.dc());
        painter.SelectPen(c.width, kRed);
        painter.DrawLine(c.x0, c.y0, c.x1, c.y1);
        const wxImage image = canvas.Image();
        std::vector<Pixel> expected = c.painted;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(PaintedPixels(image), expected);
        for (const Pixel& p : expected)
            EXPECT_EQ(MakeRgb(image.GetRed(p.first, p.second), image.GetGreen(p.first, p.second),
                              image.GetBlue(p.first, p.second)),
                      kRed);
    }
}

TEST(AxisPainterTest, BatchedSegmentsReachTheSurfaceWholeAtTheEnd) {
    // An axis line drawn pixel by pixel, crossed by a tick, in two colours.
    Canvas canvas(20, 20);
    CWxAxisPainter painter(canvas.dc());
    painter.SelectPen(1, kRed);
    painter.BeginLineBatch();
    for (int x = 2; x < 12; ++x) painter.DrawLine(x - 1, 5, x, 5);
    painter.DrawLine(6, 5, 6, 9);
    for (int y = 15; y > 10; --y) painter.DrawLine(15, y, 15, y - 1);
    EXPECT_TRUE(IsWhite(canvas.Image(), 15, 12));  // the run still growing is not on the surface yet
    painter.EndLineBatch();
    std::vector<Pixel> expected = Rect(1, 5, 10, 1);
    for (const Pixel& p : Rect(6, 6, 1, 3)) expected.push_back(p);
    for (const Pixel& p : Rect(15, 11, 1, 5)) expected.push_back(p);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(PaintedPixels(canvas.Image()), expected);
}

TEST(AxisPainterTest, PensNestAndTheDcKeepsItsOwn) {
    Canvas canvas(40, 20);
    canvas.dc().SetPen(*wxGREEN_PEN);
    canvas.dc().SetBrush(*wxYELLOW_BRUSH);
    canvas.dc().SetTextForeground(*wxCYAN);
    canvas.dc().SetFont(wxFontInfo(wxSize(0, 12)));
    CWxAxisPainter painter(canvas.dc());
    painter.RestorePen();  // nothing selected: nothing to restore
    painter.SelectPen(1, kRed);
    painter.SelectPen(3, kBlue);
    painter.RestorePen();
    painter.DrawLine(2, 2, 6, 2);
    painter.DrawText(2, 6, "x", {"Arial", 10, 400, 0}, kBlue);
    EXPECT_EQ(canvas.dc().GetPen().GetColour(), *wxGREEN);
    EXPECT_EQ(canvas.dc().GetBrush().GetColour(), *wxYELLOW);
    EXPECT_EQ(canvas.dc().GetTextForeground(), *wxCYAN);
    // What the dc draws next is in its own pen, brush and text colour.
    canvas.dc().DrawRectangle(30, 10, 6, 6);
    canvas.dc().DrawText("W", 16, 2);
    const wxImage image = canvas.Image();
    EXPECT_EQ(MakeRgb(image.GetRed(3, 2), image.GetGreen(3, 2), image.GetBlue(3, 2)), kRed);
    EXPECT_TRUE(IsWhite(image, 3, 1));  // one pixel wide again
    EXPECT_TRUE(IsWhite(image, 3, 3));
    EXPECT_EQ(MakeRgb(image.GetRed(30, 12), image.GetGreen(30, 12), image.GetBlue(30, 12)), MakeRgb(0, 255, 0));
    EXPECT_EQ(MakeRgb(image.GetRed(32, 12), image.GetGreen(32, 12), image.GetBlue(32, 12)), MakeRgb(255, 255, 0));
    bool cyanInk = false;
    for (int y = 2; y < 18; ++y)
        for (int x = 16; x < 28; ++x)
            cyanInk |= image.GetRed(x, y) < 128 && image.GetGreen(x, y) > 200 && image.GetBlue(x, y) > 200;
    EXPECT_TRUE(cyanInk);
}

TEST(AxisPainterTest, TextsHaveTheAskedCellHeightAndTurnUpward) {
    Canvas canvas(80, 80);
    CWxAxisPainter painter(canvas.dc());
    for (int height : {10, 14, 24, 40}) {
        const DeviceSize normal = painter.MeasureText("10", {"Arial", height, 400, 0});
        EXPECT_NEAR(normal.cy, height, 1) << height;
        EXPECT_GT(normal.cx, 0);
        EXPECT_EQ(painter.MeasureText("10", {"Arial", -height, 400, 0}), normal);
        // The extent is the unrotated one whatever the direction.
        EXPECT_EQ(painter.MeasureText("10", {"Arial", height, 400, 900}), normal);
        EXPECT_GE(painter.MeasureText("10", {"Arial", height, 700, 0}).cx, normal.cx);
    }
    EXPECT_GT(painter.MeasureText("10", {"Arial", 0, 400, 0}).cy, 0);  // the face's default height

    // At 900 the text runs upward from the point, its box right of it.
    const AxisFont upward{"Arial", 20, 400, 900};
    const DeviceSize size = painter.MeasureText("HHHH", upward);
    painter.DrawText(30, 70, "HHHH", upward, kBlue);
    const wxImage image = canvas.Image();
    int minX = 80, maxX = -1, minY = 80, maxY = -1;
    for (const auto& [x, y] : PaintedPixels(image)) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        EXPECT_GE(image.GetBlue(x, y), image.GetRed(x, y));  // blue ink, never red
    }
    ASSERT_GE(maxX, 0) << "nothing drawn";
    EXPECT_GE(minX, 30);
    EXPECT_LE(maxX, 30 + size.cy);
    EXPECT_LE(maxY, 70);
    EXPECT_GE(minY, 70 - size.cx);
    EXPECT_GT(maxY - minY, 2 * (maxX - minX));  // four letters stacked upward
}

// ---- An axis drawn by the axis code: the bitmap against what a recording painter saw ----

struct Line {
    int x0, y0, x1, y1;
};

struct Text {
    int x, y;
    std::string text;
    AxisFont font;
};

// Records the calls; texts are measured by the real painter, so the recorded label positions are
// those of the bitmap.
class RecordingPainter : public IAxisPainter {
public:
    explicit RecordingPainter(IAxisPainter& measure) : m_measure(measure) {}
    void SelectPen(int, uint32_t) override {}
    void RestorePen() override {}
    void DrawLine(int x0, int y0, int x1, int y1) override { lines.push_back({x0, y0, x1, y1}); }
    DeviceSize MeasureText(const std::string& text, const AxisFont& font) override {
        return m_measure.MeasureText(text, font);
    }
    void DrawText(int x, int y, const std::string& text, const AxisFont& font, uint32_t) override {
        texts.push_back({x, y, text, font});
    }

    // Where the lines from (x0 + dx0, y0 + dy0) to (x0 + dx1, y0 + dy1) are: their x for vertical
    // ones, their y for horizontal ones, in increasing order.
    std::vector<int> Positions(int dx, int dy, bool vertical) const {
        std::set<int> found;
        for (const Line& l : lines)
            if (l.x1 - l.x0 == dx && l.y1 - l.y0 == dy) found.insert(vertical ? l.x0 : l.y0);
        return {found.begin(), found.end()};
    }
    std::vector<Line> lines;
    std::vector<Text> texts;

private:
    IAxisPainter& m_measure;
};

std::vector<int> DarkColumns(const wxImage& image, int y) {
    std::vector<int> xs;
    for (int x = 0; x < image.GetWidth(); ++x)
        if (IsDark(image, x, y)) xs.push_back(x);
    return xs;
}

std::vector<int> DarkRows(const wxImage& image, int x) {
    std::vector<int> ys;
    for (int y = 0; y < image.GetHeight(); ++y)
        if (IsDark(image, x, y)) ys.push_back(y);
    return ys;
}

std::vector<int> Union(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

// Every label leaves ink inside the box the axis code placed it in.
void ExpectLabelsInk(const wxImage& image, const std::vector<Text>& texts, IAxisPainter& measure) {
    for (const Text& t : texts) {
        SCOPED_TRACE(t.text);
        const DeviceSize size = measure.MeasureText(t.text, t.font);
        const bool upward = t.font.orientation == 900;
        const int left = t.x, top = upward ? t.y - size.cx : t.y;
        const int width = upward ? size.cy : size.cx, height = upward ? size.cx : size.cy;
        bool ink = false;
        for (int y = std::max(top, 0); y < std::min(top + height, image.GetHeight()) && !ink; ++y)
            for (int x = std::max(left, 0); x < std::min(left + width, image.GetWidth()) && !ink; ++x)
                ink = IsDark(image, x, y);
        EXPECT_TRUE(ink);
    }
}

CDataAxis DelayAxis(int reverse) {
    CDataAxis axis;
    // -4 .. 6 ps: major ticks every 2, minor every 0.5, labels with one decimal, "Delay / ps".
    axis.Set(101, -4.0, 6.0, "Delay", "s", -12, 1, 2.0, 0.5, reverse);
    return axis;
}

struct AxisCase {
    const char* what;
    bool vertical;
    int reverse;
    bool zoomed;
};

constexpr AxisCase kAxisCases[] = {
    {"horizontal", false, 0, false},       {"horizontal reversed", false, 1, false},
    {"horizontal zoomed", false, 0, true}, {"vertical", true, 0, false},
    {"vertical reversed", true, 1, false}, {"vertical zoomed", true, 0, true},
};

TEST(AxisPainterTest, TicksInTheBitmapAreWhereTheAxisCodePutThem) {
    const DeviceRect horizontalRect{20, 10, 321, 60};  // 301 columns: 30 per unit
    const DeviceRect verticalRect{0, 10, 90, 211};     // 201 rows: 20 per unit
    for (const AxisCase& c : kAxisCases) {
        SCOPED_TRACE(c.what);
        const DeviceRect& rect = c.vertical ? verticalRect : horizontalRect;
        CPlotRangeSelector zoom(101);
        zoom.Select(80, 20);  // -2 .. 4 ps, either order
        const CPlotRangeSelector* selection = c.zoomed ? &zoom : nullptr;

        Canvas canvas(360, 240);
        CWxAxisPainter painter(canvas.dc());
        RecordingPainter recorder(painter);
        CDataAxis recorded = DelayAxis(c.reverse);
        recorded.Draw(recorder, rect, c.vertical, true, false, selection, 1, "Arial", nullptr, kBlack, 0, 0);
        CDataAxis drawn = DelayAxis(c.reverse);
        drawn.Draw(painter, rect, c.vertical, true, false, selection, 1, "Arial", nullptr, kBlack, 0, 0);
        const wxImage image = canvas.Image();

        if (!c.vertical) {
            const int top = rect.top;
            const std::vector<int> major = recorder.Positions(0, 6, true);
            const std::vector<int> minor = recorder.Positions(0, 4, true);
            ASSERT_GE(major.size(), 3u);
            ASSERT_GT(minor.size(), major.size());
            EXPECT_EQ(DarkColumns(image, top + 5), major);  // below the minor ticks, above the labels
            EXPECT_EQ(DarkColumns(image, top + 3), Union(major, minor));
            EXPECT_EQ(DarkColumns(image, top + 6), std::vector<int>{});  // the ticks' end points
            // The axis line: the pixel left of every column, so one short of the right edge.
            std::vector<int> line;
            for (int x = rect.left - 1; x <= rect.right - 2; ++x) line.push_back(x);
            EXPECT_EQ(DarkColumns(image, top), Union(line, Union(major, minor)));
        } else {
            const int right = rect.right;
            const std::vector<int> major = recorder.Positions(-6, 0, false);
            const std::vector<int> minor = recorder.Positions(-4, 0, false);
            const std::vector<int> line = recorder.Positions(0, -1, false);
            ASSERT_GE(major.size(), 3u);
            ASSERT_GT(minor.size(), major.size());
            // Leftward ticks cover right - 5 .. right and right - 2 .. right + 1.
            EXPECT_EQ(DarkRows(image, right - 5), major);
            EXPECT_EQ(DarkRows(image, right - 6), std::vector<int>{});
            EXPECT_EQ(DarkRows(image, right - 2), Union(major, minor));
            EXPECT_EQ(DarkRows(image, right - 3), major);
            // Upward one-pixel lines: the row itself, never the one above.
            EXPECT_EQ(DarkRows(image, right + 1), line);
            EXPECT_EQ(DarkRows(image, right + 2), std::vector<int>{});
        }
        ASSERT_FALSE(recorder.texts.empty());
        ExpectLabelsInk(image, recorder.texts, painter);
    }
}

}  // namespace
}  // namespace lumivo
