// A curve panel of the main view at small sizes, laid out and its axes drawn as the view does it, with
// texts measured by a fixed rule: tick labels never overlap, axis titles lie whole inside the panel or
// are left out, and nothing of the axes reaches into the title band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "AxisStrips.h"
#include "CDataAxis.h"
#include "CViewSettings.h"
#include "IAxisPainter.h"
#include "MainViewLayout.h"

namespace lumivo {
namespace {

struct Box {
    int left, top, right, bottom;
    std::string text;
    bool title;
};

// Texts are 0.55 of the font height wide per byte and 1.2 of it high, about what a sans-serif face
// measures; drawn texts are kept as boxes (a text read upward as its turned box).
class MeasuringPainter : public IAxisPainter {
public:
    explicit MeasuringPainter(int titleHeight) : m_titleHeight(titleHeight) {}
    void SelectPen(int, uint32_t) override {}
    void RestorePen() override {}
    void DrawLine(int, int, int, int) override {}
    DeviceSize MeasureText(const std::string& text, const AxisFont& font) override {
        const int h = std::abs(font.height);
        return {static_cast<int>(std::lround(0.55 * h * static_cast<double>(text.size()))),
                static_cast<int>(std::lround(1.2 * h))};
    }
    void DrawText(int x, int y, const std::string& text, const AxisFont& font, uint32_t) override {
        const DeviceSize size = MeasureText(text, font);
        const bool title = font.height == m_titleHeight;
        if (font.orientation == 900)
            boxes.push_back({x, y - size.cx, x + size.cy, y, text, title});
        else
            boxes.push_back({x, y, x + size.cx, y + size.cy, text, title});
    }
    std::vector<Box> boxes;

private:
    int m_titleHeight;
};

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Box& box, const DeviceRect& rect) {
    return box.left >= rect.left && box.top >= rect.top && box.right <= rect.right &&
           box.bottom <= rect.bottom;
}

// The widest tick label of an axis as the view measures it for the y-axis band.
int WidestLabel(const CDataAxis& axis, MeasuringPainter& painter, int height) {
    int widest = 0;
    for (double tick = std::ceil(axis.dMin / axis.MajorTicks) * axis.MajorTicks;
         tick <= axis.dMax + 1e-9 * axis.MajorTicks; tick += axis.MajorTicks) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", axis.decimal, tick);
        widest = std::max(widest, painter.MeasureText(text, AxisFont{"Sans", height, 400, 0}).cx);
    }
    return widest;
}

TEST(PanelAxes, SmallPanelsKeepTheirAxisTextsReadable) {
    const struct {
        int width, height;
        int labelFont, titleFont, headerFont;
        bool xReversed;
        bool titlesShown;  // both axis titles fit
    } cases[] = {
        // The first layout at 1280x800: the view's fonts there, one panel of about 620x255 and the
        // quarters of four.
        {620, 255, 13, 16, 19, false, true},  {620, 255, 13, 16, 19, true, true},
        {310, 127, 13, 16, 19, false, false}, {310, 127, 13, 16, 19, true, false},
        {200, 100, 10, 12, 14, false, false}, {1200, 700, 20, 24, 28, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.xReversed ? " reversed" : ""));
        MeasuringPainter painter(c.titleFont);
        const DeviceRect panel{10, 20, 10 + c.width, 20 + c.height};
        CDataAxis x;
        x.AutoScale(1024, -5e-12, 5e-12, "Time", "s", c.xReversed, false);
        CDataAxis y;
        y.AutoScale(256, 0.0, 1.0, "Distance", "a.u.", false, false);
        const int labelHeight = painter.MeasureText("0.5", AxisFont{"Sans", c.labelFont, 400, 0}).cy;
        const int titleHeight = painter.MeasureText("Xg", AxisFont{"Sans", c.titleFont, 400, 0}).cy;
        const int boldTitleHeight = painter.MeasureText("Xg", AxisFont{"Sans", c.titleFont, 700, 0}).cy;
        const int axisBand = 1 + static_cast<int>(0.04 * std::hypot(c.width, c.height));
        const PanelGeometry g = ComputePanelGeometry(
            panel, axisBand, 15, c.headerFont, true,
            VerticalAxisStripWidth(WidestLabel(y, painter, c.labelFont), boldTitleHeight),
            HorizontalAxisStripHeight(labelHeight, titleHeight), labelHeight);
        ASSERT_TRUE(g.drawn);
        EXPECT_GE(g.plotArea.top, g.titleBand.bottom);

        x.Draw(painter, g.xAxisBand, false, true, false, nullptr, 1, "Sans", nullptr, 0, c.labelFont,
               c.titleFont);
        y.Draw(painter, g.yAxisBand, true, true, false, nullptr, 1, "Sans", nullptr, 0, c.labelFont,
               c.titleFont);

        int titles = 0;
        int labels = 0;
        for (size_t i = 0; i < painter.boxes.size(); ++i) {
            const Box& a = painter.boxes[i];
            SCOPED_TRACE(a.text);
            titles += a.title;
            labels += !a.title;
            // Nothing of the axes reaches into the title band, and titles lie whole inside the panel.
            EXPECT_GE(a.top, g.titleBand.bottom);
            if (a.title) {
                EXPECT_TRUE(Inside(a, panel));
            }
            for (size_t k = i + 1; k < painter.boxes.size(); ++k)
                EXPECT_FALSE(Overlap(a, painter.boxes[k])) << "and " << painter.boxes[k].text;
        }
        // Both axes keep some labels; where there is room both titles are shown.
        EXPECT_GE(labels, 4);
        if (c.titlesShown) {
            EXPECT_EQ(titles, 2);
        }
    }
}

// The four panels of the view as the first layout gives it: the fonts follow the view's size, and
// where a plot would get less than half of its panel, the x axis leaves out its title (its tick
// labels stay) and the plot takes that height.
TEST(PanelAxes, FourPanelsLeaveOutTheXTitleBeforeTheirPlotsGetFlat) {
    const double screen800 = std::hypot(1280.0, 800.0);
    const double screen1080 = std::hypot(1920.0, 1080.0);
    const struct {
        int width, height;
        double desktopDiagonal;
        bool xTitleKept;
        int leastPlotHeight;
    } cases[] = {
        // 1280x800: the view before and after the first layout left it its height.
        {621, 255, screen800, false, 30},
        {621, 336, screen800, false, 60},
        // 1920x1080 and a large window.
        {1256, 509, screen1080, true, 90},
        {1200, 700, screen1080, true, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        CViewSettings settings;
        MainViewLayout layout;
        DeviceRect client{0, 0, c.width, c.height};
        LayoutPanels(client, settings, c.desktopDiagonal, 1.0, layout);
        const int labelFont = settings.textfont_size;
        const int titleFont = settings.axistitlefont_size;
        for (int panel = 0; panel < kPanelCount; ++panel) {
            SCOPED_TRACE("panel " + std::to_string(panel));
            MeasuringPainter painter(titleFont);
            const DeviceRect& rect = layout.panels[static_cast<size_t>(panel)];
            CDataAxis x;
            x.AutoScale(1024, -5e-12, 5e-12, "Time", "s", false, false);
            CDataAxis y;
            y.AutoScale(256, 0.0, 1.0, "Distance", "a.u.", false, false);
            const int labelHeight = painter.MeasureText("0.5", AxisFont{"Sans", labelFont, 400, 0}).cy;
            const int titleHeight = painter.MeasureText("Xg", AxisFont{"Sans", titleFont, 400, 0}).cy;
            const int boldTitleHeight = painter.MeasureText("Xg", AxisFont{"Sans", titleFont, 700, 0}).cy;
            const PanelGeometry g = ComputePanelGeometry(
                rect, layout.axisBand, settings.title_space, settings.titlefont_size, true,
                VerticalAxisStripWidth(WidestLabel(y, painter, labelFont), boldTitleHeight),
                HorizontalAxisStripHeight(labelHeight, titleHeight), labelHeight, titleHeight);
            ASSERT_TRUE(g.drawn);
            EXPECT_EQ(g.xTitleKept, c.xTitleKept);
            EXPECT_GE(g.plotArea.Height(), c.leastPlotHeight);
            // The plot is higher than the x axis's band, and where the title stays, it takes at
            // least half of the panel.
            EXPECT_GT(g.plotArea.Height(), g.xAxisBand.Height());
            if (g.xTitleKept) {
                EXPECT_GE(2 * g.plotArea.Height(), rect.Height());
            }
            EXPECT_EQ(g.plotArea.bottom, g.xAxisBand.top);
            EXPECT_EQ(g.xAxisBand.bottom, rect.bottom);

            x.Draw(painter, g.xAxisBand, false, true, false, nullptr, 1, "Sans", nullptr, 0, labelFont,
                   titleFont);
            int titles = 0;
            int labels = 0;
            for (const Box& box : painter.boxes) {
                SCOPED_TRACE(box.text);
                EXPECT_TRUE(Inside(box, g.xAxisBand));
                titles += box.title;
                labels += !box.title;
            }
            // The tick labels always stay; the title is drawn exactly when the band kept it.
            EXPECT_GE(labels, 3);
            EXPECT_EQ(titles, c.xTitleKept ? 1 : 0);
        }
    }
}

}  // namespace
}  // namespace lumivo
